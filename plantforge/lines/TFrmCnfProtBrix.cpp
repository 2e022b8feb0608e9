// The BRIX line form: one class for the three line types, which differ in caption, backup
// port and whether the line polls or answers at a local address.
#include "plantforge/lines/TFrmCnfProtBrix.h"

#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/TFrameBindElkan.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plantforge {

namespace {
constexpr const char *kParmsBrix = "PARMS_BRIX";
constexpr int kSerialCard = 5;

const LineRowForm::Field kFieldsBrix[] = {
    {{"EditPollCycle", u"Polling Cycle (ms)", range("POLL_CYC")}, "1000"},
};

void showRow(QFormLayout *rows, QWidget *field, bool shown)
{
    rows->setRowVisible(field, shown);
}
} // namespace

TFrmCnfProtBrix::TFrmCnfProtBrix(platform::db::Connection &db, QWidget *parent)
    : LineRowForm(db, "FrmCnfProtBrix", QStringLiteral("Protocol Brix Parameters"),
                  QLatin1String(kParmsBrix), parent)
{
    QWidget *area = ClientArea();
    auto *outer = new QVBoxLayout(area);
    FrameBindElkan = new TFrameBindElkan(Database(), area);
    outer->addWidget(FrameBindElkan);
    auto *rows = new QFormLayout;
    rows->setObjectName(QStringLiteral("BrixRows"));
    m_pollCycle = addSpin(area, rows, "EditPollCycle", QStringLiteral("Polling Cycle (ms)"), 300,
                          2000, 100, 4);
    m_addr = addSpin(area, rows, "EditAddr", QStringLiteral("Local Address"), 32, 63, 1);
    findChild<QLabel *>(QStringLiteral("LabelEditAddr"))->setObjectName(QStringLiteral("LabelLocAddr"));
    outer->addLayout(rows);
    outer->addStretch();
    BindFields(kFieldsBrix);
    // Only a slave line has a local address; the masters store 0.
    static constexpr LineRowForm::Field kLocal[] = {
        {{"EditAddr", u"Local Address",
          untracked(onlyWhile<&TFrmCnfProtBrix::IsSlaveLine>(range("LOC_ADDR"), "0"))},
         "32"}};
    BindFields(kLocal);
}

void TFrmCnfProtBrix::BeforeLoadLine(bool hasRow)
{
    const int type = LineType();
    QCheckBox *backup = FrameBindElkan->CheckBoxBackup();
    backup->setVisible(true);
    QComboBox *baud = FrameBindElkan->ComboBoxBaud();
    baud->setCurrentIndex(baud->findText(type == kBraxMaster ? QStringLiteral("9600")
                                                             : QStringLiteral("19200")));
    QComboBox *parity = FrameBindElkan->ComboBoxParity();
    parity->setCurrentIndex(parity->findText(QStringLiteral("EVEN")));
    FrameBindElkan->LoadBinding(LineId(), {kSerialCard}, false);
    auto *rows = findChild<QFormLayout *>(QStringLiteral("BrixRows"));
    auto *poll = findChild<QWidget *>(QStringLiteral("EditPollCycleBox"));
    auto *addr = findChild<QWidget *>(QStringLiteral("EditAddrBox"));
    showRow(rows, addr, type == kBrixSlave);
    showRow(rows, poll, type != kBrixSlave);
    if (type == kBraxMaster) {
        backup->setVisible(false);
        setWindowTitle(QStringLiteral("Protocol Brax Master"));
    } else if (type == kBrixSlave) {
        backup->setVisible(false);
        setWindowTitle(QStringLiteral("Protocol Brix Slave"));
    }
    if (!hasRow)
        Database().execute("INSERT INTO PARMS_BRIX (ID_PROT, POLL_CYC) VALUES (?, 1000)",
                           {LineId()});
}

bool TFrmCnfProtBrix::Validate()
{
    return LineType() == kBrixSlave ? spinsValid({m_addr}) : spinsValid({m_pollCycle});
}

void TFrmCnfProtBrix::AfterSave()
{
    // Refuses a line without card or port before writing anything of the binding; the
    // transaction then takes back the row as well.
    FrameBindElkan->SaveBinding(LineId());
}

} // namespace plantforge
