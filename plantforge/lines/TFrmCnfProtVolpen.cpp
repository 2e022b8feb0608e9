// The Volpen line form. The alarm point stays pending in its frame until the save, which
// writes the binding, the point and the row's link to it in one transaction.
#include "plantforge/lines/TFrmCnfProtVolpen.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameDataProc.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/lines/TFrameBindElkan.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace plantforge {

namespace {
constexpr const char *kParmsVolpen = "PARMS_VOLPEN";
constexpr int kVolpenCard = 19;
constexpr int kAlarmPointOwner = 8;

const LineRowForm::Field kFieldsVolpen[] = {
    {{"EditPollCyc", u"Polling Cycle (ms)", range("TMO_POLL")}, "500"},
    {{"EditNRetry", u"Number of Retry", range("TMO_SEND")}, "1"},
    {{"EditNoAddr", u"Node Address", range("VOLPEN_ADDR")}, "1"},
    {{"EditSenSeqTout", u"Send Seq. Tout", range("SEND_SEQ_TOUT")}, "30"},
};
} // namespace

TFrmCnfProtVolpen::TFrmCnfProtVolpen(platform::db::Connection &db, QWidget *parent)
    : LineRowForm(db, "FrmCnfProtVolpen", QStringLiteral("Protocol Volpen Parameters"),
                  QLatin1String(kParmsVolpen), parent)
{
    QWidget *area = ClientArea();
    // The line on the left, its alarm point on the right, so both fit a small screen.
    auto *columns = new QHBoxLayout(area);
    auto *outer = new QVBoxLayout;
    columns->addLayout(outer);
    FrameBindElkan = new TFrameBindElkan(Database(), area);
    outer->addWidget(FrameBindElkan);
    auto *rows = new QFormLayout;
    m_pollCyc = addSpin(area, rows, "EditPollCyc", QStringLiteral("Polling Cycle (ms)"), 500, 5000,
                        500, 4);
    m_nRetry = addSpin(area, rows, "EditNRetry", QStringLiteral("Number of Retry"), 1, 10, 1, 4);
    m_noAddr = addSpin(area, rows, "EditNoAddr", QStringLiteral("Node Address"), 1, 255, 1, 4);
    m_senSeqTout =
        addSpin(area, rows, "EditSenSeqTout", QStringLiteral("Send Seq. Tout"), 1, 255, 1, 4);
    outer->addLayout(rows);
    CkbPresAlarm =
        makeNamed<QCheckBox>(area, QStringLiteral("CkbPresAlarm"), QStringLiteral("Alarm Present"));
    outer->addWidget(CkbPresAlarm);
    FrameDataProc1 = new TFrameDataProc(Database(), area);
    FrameDataProc1->setObjectName(QStringLiteral("FrameDataProc1"));
    FrameDataProc1->OnPointChanged = [this](TFrameDataProc *) {
        if (!IsFilling())
            SetModified();
    };
    outer->addStretch();
    columns->addWidget(FrameDataProc1, 1);
    BindFields(kFieldsVolpen);
    connect(CkbPresAlarm, &QCheckBox::toggled, this, &TFrmCnfProtVolpen::CkbPresAlarmClick);
}

void TFrmCnfProtVolpen::BeforeLoadLine(bool hasRow)
{
    FrameBindElkan->CheckBoxBackup()->setVisible(false);
    QComboBox *baud = FrameBindElkan->ComboBoxBaud();
    baud->clear();
    baud->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("110"),
                    QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("300"),
                    QStringLiteral("400"), QStringLiteral("600"), QStringLiteral("1200"),
                    QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600")});
    baud->setCurrentIndex(baud->findText(QStringLiteral("9600")));
    QComboBox *parity = FrameBindElkan->ComboBoxParity();
    parity->setCurrentIndex(parity->findText(QStringLiteral("ODD")));
    FrameBindElkan->LoadBinding(LineId(), {kVolpenCard}, false);
    if (!hasRow)
        Database().execute("INSERT INTO PARMS_VOLPEN (ID_PROT, TMO_POLL, TMO_SEND, VOLPEN_ADDR, "
                           "SEND_SEQ_TOUT, ID_PT) VALUES (?, 500, 1, 1, 30, 0)",
                           {LineId()});
}

void TFrmCnfProtVolpen::AfterLoadLine(bool)
{
    CkbPresAlarm->setChecked(false);
    m_alarmPoint = 0;
    const long long rowId =
        Database().scalar("SELECT ID_PT FROM PARMS_VOLPEN WHERE ID_PROT = ?", {LineId()}).toInt();
    if (rowId == 0)
        return;
    platform::db::Statement st =
        Database().prepare("SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE ID = ?");
    st.bind(1, rowId);
    if (st.step()) {
        m_alarmPoint = static_cast<int>(st.column(0).toInt());
        if (!FrameDataProc1->LoadPoint(m_alarmPoint))
            m_alarmPoint = 0;
    }
    // A link to a point that is gone gets a new pending point.
    CkbPresAlarm->setChecked(true);
}

void TFrmCnfProtVolpen::CkbPresAlarmClick()
{
    const bool on = CkbPresAlarm->isChecked();
    if (!on && m_alarmPoint != 0) {
        m_alarmPoint = 0;
        FrameDataProc1->MarkCurrentPointDeleted();
    } else if (on && m_alarmPoint == 0) {
        m_alarmPoint = FrameDataProc1->NewPoint(QStringLiteral("SINGLEPOINTINFORMATION"), false,
                                                kAlarmPointOwner, QString());
        FrameDataProc1->LoadPoint(m_alarmPoint);
    }
    if (!IsFilling())
        SetModified();
}

bool TFrmCnfProtVolpen::Validate()
{
    if (!spinsValid({m_pollCyc, m_nRetry, m_noAddr, m_senSeqTout}))
        return false;
    if (CkbPresAlarm->isChecked()) {
        if (!FrameDataProc1->ValidateCurrentPoint())
            return false;
        FrameDataProc1->StoreCurrentPoint();
    }
    return true;
}

void TFrmCnfProtVolpen::AfterSave()
{
    FrameBindElkan->SaveBinding(LineId());
    FrameDataProc1->WritePendingPoints();
    // The point's row ID exists only once the point is written.
    long long rowId = 0;
    if (CkbPresAlarm->isChecked())
        rowId = Database()
                    .scalar("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?",
                            {m_alarmPoint})
                    .toInt();
    ExecSql(QStringLiteral("UPDATE PARMS_VOLPEN SET ID_PT = ? WHERE ID_PROT = ?"),
            {rowId, LineId()});
}

void TFrmCnfProtVolpen::AfterCommit()
{
    FrameDataProc1->ForgetWrittenPoints();
    LineRowForm::AfterCommit();
}

} // namespace plantforge
