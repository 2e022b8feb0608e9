#include "plantforge/iec61850/Tfrm_goose_out.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "plantforge/iec61850/CidFile.h"
#include "plantforge/shell/ExportedEntryPoints.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <set>

namespace plantforge {

namespace {

constexpr int kInsertError = 24;
constexpr int kUpdateError = 25;
constexpr int kGenerateQuestion = 507;
constexpr int kConfRevMissing = 1370;
constexpr int kVlanIdMissing = 1374;
constexpr int kVlanPrioMissing = 1375;
constexpr int kMacInvalid = 1376;
constexpr int kAppIdMissing = 1377;
constexpr int kNameMissing = 1378;
constexpr int kDuplicatedName = 1379;
constexpr int kBlockMissing = 1402;
const char *const kFixedMac[] = {"01", "0C", "CD", "01"};

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

const QStringList &Tfrm_goose_out::ControlBlockNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= 63; ++i)
            n << QStringLiteral("GCB") + QString::number(i);
        n << QStringLiteral("GCBP");
        return n;
    }();
    return names;
}

Tfrm_goose_out::Tfrm_goose_out(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    setObjectName(QStringLiteral("frm_goose_out"));
    setWindowTitle(QStringLiteral("Configuration Goose Output"));
    auto *outer = new QVBoxLayout(ClientArea());
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    const auto label = [this](const char *name, const char *caption) {
        QLabel *l = makeNamed<QLabel>(ClientArea(), QLatin1String(name), QLatin1String(caption));
        m_editing.push_back(l);
        return l;
    };
    const auto textRow = [&](const char *labelName, const char *caption, const char *editName) {
        auto *edit = makeNamed<QLineEdit>(ClientArea(), QLatin1String(editName));
        edit->setMaxLength(64);
        grid->addWidget(label(labelName, caption), row, 0);
        grid->addWidget(edit, row++, 1, 1, 3);
        m_editing.push_back(edit);
        return edit;
    };
    EditName = textRow("LabelName", "Name", "EditName");
    EditDescription = textRow("LabelDescr", "Description", "EditDescription");
    EditAppIdString = textRow("LabelAppIdString", "AppId", "EditAppIdString");
    EditConfRev = textRow("LabelConfRev", "ConfRev", "EditConfRev");
    const auto digits = QRegularExpression(QStringLiteral("[0-9]*"));
    EditConfRev->setValidator(new QRegularExpressionValidator(digits, EditConfRev));

    CBVLAN = makeNamed<QCheckBox>(ClientArea(), QStringLiteral("CBVLAN"), QStringLiteral("V-LAN"));
    m_editing.push_back(CBVLAN);
    grid->addWidget(CBVLAN, row++, 1);
    struct Spin
    {
        const char *label, *caption, *edit, *up, *down;
        int maximum;
        QLineEdit **target;
    };
    const Spin spins[] = {{"LabelVLANID", "VLAN ID", "EditVLANID", "BtnUpVLANID", "BtnDownVLANID", 4094, &EditVLANID},
                          {"LabelVLANPRIO", "VLAN Priority", "EditVLANPRIO", "BtnUpVPRIO", "BtnDownVPRIO", 7,
                           &EditVLANPRIO},
                          {"LabelAPPID", "APPID", "EditAPPID", "BtnUpAPPID", "BtnDownAPPID", 2, &EditAPPID}};
    for (const Spin &s : spins) {
        QLabel *l = label(s.label, s.caption);
        auto *edit = makeNamed<QLineEdit>(ClientArea(), QLatin1String(s.edit));
        edit->setMaxLength(4);
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
        QPushButton *up = makeSpinButton(ClientArea(), QLatin1String(s.up), QStringLiteral("+"));
        QPushButton *down = makeSpinButton(ClientArea(), QLatin1String(s.down), QStringLiteral("-"));
        new TGestRange(edit, up, down, 0, s.maximum, 1, 1);
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(up, row, 2);
        grid->addWidget(down, row++, 3);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, up, down})
            m_editing.push_back(w);
        *s.target = edit;
        if (s.target == &EditAPPID) {
            for (QWidget *w : std::initializer_list<QWidget *>{l, edit, up, down})
                w->setVisible(false); // the APPID parameter is never edited here
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{l, edit, up, down})
                m_vlan.push_back(w);
        }
    }

    auto *network = makeNamed<QGroupBox>(ClientArea(), QStringLiteral("GroupBoxNetwork"));
    network->setTitle(QStringLiteral("Network"));
    auto *mac = new QHBoxLayout(network);
    auto *macLabel = makeNamed<QLabel>(network, QStringLiteral("LabelMacAddress"), QStringLiteral("MAC Address"));
    m_editing.push_back(macLabel);
    mac->addWidget(macLabel);
    const auto hexDigits = QRegularExpression(QStringLiteral("[0-9a-fA-F]*"));
    for (int i = 0; i < 6; ++i) {
        auto *edit = makeNamed<QLineEdit>(network, QStringLiteral("EditMAC") + QString::number(i + 1));
        edit->setMaxLength(2);
        edit->setValidator(new QRegularExpressionValidator(hexDigits, edit));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 8);
        if (i < 4) {
            edit->setText(QLatin1String(kFixedMac[i]));
            edit->setEnabled(false);
        } else {
            m_editing.push_back(edit);
        }
        EditMAC[std::size_t(i)] = edit;
        mac->addWidget(edit);
    }
    mac->addStretch();
    outer->addWidget(network);

    auto *blockRow = new QHBoxLayout;
    blockRow->addWidget(label("LabelGCB", "Goose Control Block"));
    ComboBoxGCB = makeNamed<QComboBox>(ClientArea(), QStringLiteral("ComboBoxGCB"));
    m_editing.push_back(ComboBoxGCB);
    blockRow->addWidget(ComboBoxGCB);
    blockRow->addStretch();
    // Always usable, also with no record shown (EnableControls leaves it alone).
    BtnGenCid = makeNamed<QPushButton>(ClientArea(), QStringLiteral("BtnGenCid"), QStringLiteral("Gen. CID"));
    blockRow->addWidget(BtnGenCid);
    outer->addLayout(blockRow);
    outer->addStretch(1);

    connect(CBVLAN, &QCheckBox::toggled, this, &Tfrm_goose_out::showVlan);
    connect(BtnGenCid, &QPushButton::clicked, this, [this] { BtnGenCidClick(); });

    const QString table = QStringLiteral("GOOSE_OUT_61850");
    SetTableName(table);
    using Form = Tfrm_goose_out;
    static constexpr Binding kRows[] = {
        {"EditName", u"", text("NAME", 64)},
        {"EditDescription", u"", text("DESCRIZIONE", 64)},
        {"EditConfRev", u"", withDefault(text("CONFREV", 64), "1")},
        {"EditAppIdString", u"", text("STR_APPID", 64)},
        // Ticking V-LAN alone gives nothing to save.
        {"CBVLAN", u"", untracked(withDefault(yesNo("VLAN"), "false"))},
        {"EditVLANID", u"", keepingLast(withDefault(range("VLANID"), "0"))},
        {"EditVLANPRIO", u"", keepingLast(withDefault(range("VLANPRIO"), "4"))},
        {"EditAPPID", u"", keepingLast(withDefault(range("APPID"), "0"))},
        {nullptr, u"", member<&Form::GetMac, &Form::SetMac>("MACADDRESS")},
        {nullptr, u"", member<&Form::GetBlock, &Form::SetBlock>("GOOSECONTROLBLOCK")},
    };
    BindControls(table, kRows);
    for (QWidget *w : {static_cast<QWidget *>(EditMAC[4]), static_cast<QWidget *>(EditMAC[5]),
                       static_cast<QWidget *>(ComboBoxGCB)})
        WatchForChanges(w);
    showVlan();
    EnableControls(false);
}

Tfrm_goose_out::~Tfrm_goose_out() = default;

void Tfrm_goose_out::showVlan()
{
    for (QWidget *w : m_vlan)
        w->setVisible(CBVLAN->isChecked());
}

void Tfrm_goose_out::EnableControls(bool enable)
{
    for (QWidget *w : m_editing)
        w->setEnabled(enable);
}

void Tfrm_goose_out::ReportMainWriteError(const platform::DbError &)
{
    // The block has no detail rows: its own row failed, on an insert or an update.
    ShowErrorMessage(CurrentKeyText().isEmpty() ? kInsertError : kUpdateError, this);
}

void Tfrm_goose_out::ReportDetailWriteError(const platform::DbError &error)
{
    ReportMainWriteError(error);
}

void Tfrm_goose_out::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    const std::string block = Database()
                                  .scalar("SELECT GOOSECONTROLBLOCK FROM GOOSE_OUT_61850 WHERE ID = ?", {key})
                                  .toText();
    // No arming row keeps naming the deleted block, by its id or by its name.
    ExecSql(QStringLiteral("UPDATE ARMAMENTI SET GOOSE_ID = 0 WHERE GOOSE_ID = ?"), {key});
    if (!block.empty() &&
        Database().scalar("SELECT COUNT(*) FROM GOOSE_OUT_61850 WHERE GOOSECONTROLBLOCK = ? AND ID <> ?",
                          {block, key})
                .toInt() == 0)
        ExecSql(QStringLiteral("UPDATE ARMAMENTI SET GOOSE_CONTROL_BLOCK = NULL, ABIL_GOOSE = 0 "
                               "WHERE GOOSE_CONTROL_BLOCK = ?"),
                {block});
    ExecSql(QStringLiteral("DELETE FROM GOOSE_OUT_61850 WHERE ID = ?"), {key});
}

QString Tfrm_goose_out::GetMac()
{
    bool ok5 = false, ok6 = false;
    const int b5 = EditMAC[4]->text().toInt(&ok5, 16), b6 = EditMAC[5]->text().toInt(&ok6, 16);
    return QStringLiteral("01-0C-CD-01-") + hex2(ok5 ? b5 : 0) + u'-' + hex2(ok6 ? b6 : 0);
}

void Tfrm_goose_out::SetMac(const QString &text)
{
    for (int i = 0; i < 4; ++i)
        EditMAC[std::size_t(i)]->setText(QLatin1String(kFixedMac[i]));
    EditMAC[4]->setText(text.mid(12, 2));
    EditMAC[5]->setText(text.mid(15, 2));
}

void Tfrm_goose_out::fillBlocks(bool excludeOthers)
{
    std::set<QString> used;
    if (excludeOthers) {
        auto rows = Database().prepare("SELECT ID, GOOSECONTROLBLOCK FROM GOOSE_OUT_61850");
        const QString key = CurrentKeyText();
        while (rows.step())
            if (key.isEmpty() || QString::number(rows.column(0).toInt()) != key)
                used.insert(QString::fromStdString(rows.column(1).toText()));
    }
    ComboBoxGCB->clear();
    for (const QString &name : ControlBlockNames())
        if (!used.count(name))
            ComboBoxGCB->addItem(name);
    ComboBoxGCB->setCurrentIndex(-1);
}

QString Tfrm_goose_out::GetBlock()
{
    return ComboBoxGCB->currentText();
}

void Tfrm_goose_out::SetBlock(const QString &text)
{
    fillBlocks(!CurrentKeyText().isEmpty());
    ComboBoxGCB->setCurrentIndex(ComboBoxGCB->findText(text));
}

void Tfrm_goose_out::AfterResetControls()
{
    fillBlocks(true);
    ProposeFreeMacAddress();
}

void Tfrm_goose_out::ProposeFreeMacAddress()
{
    for (int i = 0; i < 4; ++i)
        EditMAC[std::size_t(i)]->setText(QLatin1String(kFixedMac[i]));
    std::set<std::string> taken;
    auto rows = Database().prepare("SELECT MACADDRESS FROM GOOSE_OUT_61850");
    while (rows.step())
        taken.insert(rows.column(0).toText());
    for (int high = 0; high < 2; ++high)
        for (int k = 0; k < 256; ++k) {
            const QString mac = QStringLiteral("01-0C-CD-01-") + hex2(high) + u'-' + hex2(k);
            if (!taken.count(mac.toStdString())) {
                EditMAC[4]->setText(hex2(high));
                EditMAC[5]->setText(hex2(k));
                return;
            }
        }
}

bool Tfrm_goose_out::refuse(QWidget *focus, int message)
{
    if (focus)
        focus->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool Tfrm_goose_out::Validate()
{
    if (EditName->text().isEmpty())
        return refuse(EditName, kNameMissing);
    if (EditAppIdString->text().isEmpty())
        return refuse(EditAppIdString, kAppIdMissing);
    if (EditConfRev->text().isEmpty())
        return refuse(EditConfRev, kConfRevMissing);
    if (CBVLAN->isChecked() && EditVLANID->text().isEmpty())
        return refuse(EditVLANID, kVlanIdMissing);
    if (CBVLAN->isChecked() && EditVLANPRIO->text().isEmpty())
        return refuse(EditVLANPRIO, kVlanPrioMissing);
    for (QLineEdit *e : EditMAC)
        if (e->text().isEmpty())
            return refuse(nullptr, kMacInvalid);
    bool ok = false;
    const int b5 = EditMAC[4]->text().toInt(&ok, 16);
    if (!ok || (b5 != 0 && b5 != 1))
        return refuse(EditMAC[4], kMacInvalid);
    if (ComboBoxGCB->currentIndex() < 0)
        return refuse(ComboBoxGCB, kBlockMissing);
    const std::string mac = GetMac().toStdString();
    const std::string name = EditName->text().toStdString();
    auto rows = Database().prepare("SELECT ID, NAME, MACADDRESS FROM GOOSE_OUT_61850");
    const QString key = CurrentKeyText();
    while (rows.step()) {
        if (!key.isEmpty() && QString::number(rows.column(0).toInt()) == key)
            continue;
        if (rows.column(1).toText() == name)
            return refuse(EditName, kDuplicatedName);
        if (rows.column(2).toText() == mac)
            return refuse(EditMAC[5], kMacInvalid);
    }
    return true;
}

bool Tfrm_goose_out::BtnGenCidClick()
{
    QFileDialog dialog(this, QString(), QDir::cleanPath(ProgramFolders::fromApplication().plantFolder()),
                       QStringLiteral("CID Files (*.cid)"));
    dialog.setObjectName(QStringLiteral("SaveDialogIED"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("cid"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return iec61850::GenerateCidFile(Database(), dialog.selectedFiles().first(), this) == 1;
}

void Tfrm_goose_out::closeEvent(QCloseEvent *event)
{
    Tfrm_base_db_table::closeEvent(event);
    if (!event->isAccepted() || !m_saved || m_asked || hostedMainWindow())
        return;
    m_asked = true;
    if (AskQuestion(kGenerateQuestion, this))
        BtnGenCidClick();
}

} // namespace plantforge
