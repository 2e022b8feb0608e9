// The arming editor: its reactions to the load, its checks in the order of the edits.
#include "plantforge/automation/TFormArmamentiNew.h"

#include "plantforge/automation/SaveFailed.h"
#include "plantforge/automation/TFormArmamenti.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace plantforge {

namespace {

constexpr Binding kRows[] = {
    {"EditBitStr1", u"", text("OBJ_NUM_BITSTRING")},
    {"EditCmd1", u"", text("OBJ_NUM_CARICO")},
    {"EditAlarm1", u"", text("OBJ_NUM_SP_ARMATO")},
    {"EditAlarmTF", u"", text("OBJ_NUM_SP_TESTFRAME")},
    {"EditAlarmMCast", u"", text("OBJ_NUM_SP_MULTICAST")},
    {"EditAlarmCmdAp", u"", text("OBJ_NUM_SP_CMD_OP")},
    {"EditAlarmCmdSbl", u"", text("OBJ_NUM_SP_CMD_SB")},
    {"EditCmdSbl", u"", text("OBJ_NUM_SC_SBLOCCO")},
};

// The columns of the state points.
constexpr std::initializer_list<const char *> kStateColumns = {
    "OBJ_NUM_SP_ARMATO", "OBJ_NUM_SP_TESTFRAME", "OBJ_NUM_SP_MULTICAST", "OBJ_NUM_SP_CMD_OP",
    "OBJ_NUM_SP_CMD_SB"};

} // namespace

TFormArmamentiNew::TFormArmamentiNew(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent), m_candidates(ArmingCandidates::read(db))
{
    setObjectName(QStringLiteral("FormArmamentiNew"));
    setWindowTitle(QStringLiteral(" Associazione Carico <-> Bistring attivazione dinamica armamenti"));
    auto *outer = new QVBoxLayout(ClientArea());
    auto *top = new QGridLayout;
    outer->addLayout(top);
    auto *diagnostics = makeNamed<QGroupBox>(ClientArea(), "GroupBoxDiag");
    diagnostics->setTitle(QStringLiteral("Diagnostiche Armamento"));
    auto *diag = new QGridLayout(diagnostics);
    outer->addWidget(diagnostics);
    struct EditRow
    {
        const char *label, *caption, *edit;
        int description;
        Kind kind;
        bool inDiagnostics;
    };
    const EditRow rows[] = {
        {"LabelBitStr", "Bit String", "EditBitStr1", 1, Kind::Bitstring, false},
        {"LabelCmd", "Carico Corrispondente", "EditCmd1", 2, Kind::Load, false},
        {"LabelAlarm", "SP Carico Armato", "EditAlarm1", 3, Kind::ArmedState, true},
        {"LabelAlarmTF", "SP Allarme Test Frame", "EditAlarmTF", 4, Kind::OtherState, true},
        {"LabelAlarmMCast", "SP Ricezione Multicast", "EditAlarmMCast", 5, Kind::OtherState,
         true},
        {"LabelAlarmCmdAp", "SP Ricezione Comando Apertura", "EditAlarmCmdAp", 6,
         Kind::OtherState, true},
        {"LabelAlarmCmdSbl", "SP Ricezione Comando Sblocco", "EditAlarmCmdSbl", 7,
         Kind::OtherState, true},
        {"LabelCmdSbl", "Comando Sblocco", "EditCmdSbl", 8, Kind::Release, true},
    };
    int topRow = 1, diagRow = 1;
    for (QGridLayout *g : {top, diag}) {
        QWidget *parent = g == top ? ClientArea() : diagnostics;
        const QString suffix = g == top ? QStringLiteral("1") : QStringLiteral("2");
        auto *aut = makeNamed<QLabel>(parent, QStringLiteral("LabelAutInd") + suffix,
                                      QStringLiteral("Aut. Ind."));
        auto *desc = makeNamed<QLabel>(parent, QStringLiteral("LabelDesc") + suffix,
                                       QStringLiteral("Desc."));
        g->addWidget(aut, 0, 1);
        g->addWidget(desc, 0, 2);
        m_enabled.insert(m_enabled.end(), {aut, desc});
    }
    for (const EditRow &r : rows) {
        QWidget *parent = r.inDiagnostics ? static_cast<QWidget *>(diagnostics) : ClientArea();
        QGridLayout *g = r.inDiagnostics ? diag : top;
        int &at = r.inDiagnostics ? diagRow : topRow;
        auto *label = makeNamed<QLabel>(parent, QLatin1String(r.label), QLatin1String(r.caption));
        auto *edit = makeNamed<QLineEdit>(parent, QLatin1String(r.edit));
        auto *descr =
            makeNamed<QLineEdit>(parent, QStringLiteral("EditDescr%1").arg(r.description));
        descr->setReadOnly(true);
        descr->setMaxLength(34);
        acceptDigitsOnly(edit);
        g->addWidget(label, at, 0);
        g->addWidget(edit, at, 1);
        g->addWidget(descr, at, 2);
        ++at;
        m_rows.push_back({edit, descr, r.kind});
        // The caption stays as it is: only the edits and the column headings follow a record.
        m_enabled.insert(m_enabled.end(), {edit, descr});
    }
    EditBitStr1 = m_rows[0].edit;
    EditCmd1 = m_rows[1].edit;
    EditAlarm1 = m_rows[2].edit;
    EditAlarmTF = m_rows[3].edit;
    EditAlarmMCast = m_rows[4].edit;
    EditAlarmCmdAp = m_rows[5].edit;
    EditAlarmCmdSbl = m_rows[6].edit;
    EditCmdSbl = m_rows[7].edit;
    EditDescr2 = m_rows[1].description;
    EditDescr6 = m_rows[5].description;
    EditDescr7 = m_rows[6].description;
    EditDescr8 = m_rows[7].description;
    BtnResume = makeNamed<QPushButton>(ClientArea(), "BtnResume", QStringLiteral("Resume"));
    outer->addWidget(BtnResume, 0, Qt::AlignLeft);
    outer->addStretch(1);

    const auto describe = [](QLineEdit *descr, const AutomationPoints *points) {
        return [descr, points](const QString &t) { descr->setText(points->descriptionOfNumber(t)); };
    };
    connect(EditBitStr1, &QLineEdit::textChanged, this,
            describe(m_rows[0].description, &m_candidates.bitstrings));
    for (int i : {2, 3, 4})
        connect(m_rows[i].edit, &QLineEdit::textChanged, this,
                describe(m_rows[i].description, &m_candidates.states));
    connect(EditCmd1, &QLineEdit::textChanged, this, [this] { EditCmd1Change(); });
    connect(EditCmdSbl, &QLineEdit::textChanged, this, [this] { EditCmdSblChange(); });
    connect(EditAlarmCmdAp, &QLineEdit::textChanged, this,
            [this] { commandReceptionChange(EditAlarmCmdAp, EditDescr6); });
    connect(EditAlarmCmdSbl, &QLineEdit::textChanged, this,
            [this] { commandReceptionChange(EditAlarmCmdSbl, EditDescr7); });
    EditCmdSbl->setReadOnly(true);
    connect(BtnResume, &QPushButton::clicked, this, &TFormArmamentiNew::BtnResumeClick);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // The summary shows the stored rows: it opens only while nothing is left unsaved.
    connect(Timer1, &QTimer::timeout, this, [this] {
        auto *apply = findChild<QAction *>(QStringLiteral("Apply"));
        BtnResume->setEnabled(!apply || !apply->isEnabled());
    });
    Timer1->start();

    SetTableName(QStringLiteral("ARMAMENTI"));
    BindControls(QStringLiteral("ARMAMENTI"), kRows);
    EnableControls(false);
}

void TFormArmamentiNew::BtnResumeClick()
{
    TFormArmamenti summary(Database(), this);
    summary.exec();
}

// --- reactions --------------------------------------------------------------------------------

void TFormArmamentiNew::lockRelease(const QString &release)
{
    EditCmdSbl->setText(release);
    EditCmdSbl->setReadOnly(true);
    EditDescr8->setText(m_candidates.logicalReleases.descriptionOfNumber(release));
}

void TFormArmamentiNew::EditCmd1Change()
{
    const FlagScope reacting(m_reacting);
    const QString load = EditCmd1->text();
    EditDescr2->setText(m_candidates.loads.descriptionOfNumber(load));
    if (!load.isEmpty()) {
        EditAlarmCmdAp->setReadOnly(false);
        EditAlarmCmdSbl->setReadOnly(false);
        const auto logical = m_candidates.logicalLoad.find(load);
        if (logical != m_candidates.logicalLoad.end()) {
            lockRelease(logical.value());
        } else {
            EditCmdSbl->clear();
            EditCmdSbl->setReadOnly(false);
        }
        return;
    }
    EditCmdSbl->clear();
    EditCmdSbl->setReadOnly(true);
    for (QLineEdit *e : {EditAlarmCmdAp, EditAlarmCmdSbl}) {
        e->clear();
        e->setReadOnly(true);
    }
    for (QLineEdit *d : {EditDescr6, EditDescr7, EditDescr8})
        d->clear();
}

void TFormArmamentiNew::EditCmdSblChange()
{
    if (m_reacting)
        return;
    const FlagScope reacting(m_reacting);
    const QString load = EditCmd1->text();
    const auto logical = m_candidates.logicalLoad.find(load);
    if (logical != m_candidates.logicalLoad.end()) {
        // A logical load's release command is its own, whatever was written.
        lockRelease(logical.value());
    } else if (!load.isEmpty()) {
        EditDescr8->setText(m_candidates.loads.descriptionOfNumber(EditCmdSbl->text()));
    } else {
        EditCmdSbl->setReadOnly(true);
        EditCmdSbl->clear();
        EditDescr8->clear();
    }
}

void TFormArmamentiNew::commandReceptionChange(QLineEdit *edit, QLineEdit *description)
{
    if (EditCmd1->text().isEmpty()) {
        if (m_reacting)
            return;
        const FlagScope reacting(m_reacting);
        edit->setReadOnly(true);
        edit->clear();
        description->clear();
        return;
    }
    description->setText(m_candidates.states.descriptionOfNumber(edit->text()));
}

// --- framework hooks --------------------------------------------------------------------------

void TFormArmamentiNew::EnableControls(bool enable)
{
    for (QWidget *w : m_enabled)
        w->setEnabled(enable);
}

void TFormArmamentiNew::ReportMainWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormArmamentiNew::ReportDetailWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormArmamentiNew::DeleteRecord()
{
    ExecSql(QStringLiteral("DELETE FROM ARMAMENTI WHERE ID = ?"), {CurrentKeyText().toLongLong()});
}

bool TFormArmamentiNew::refuse(QLineEdit *edit, int message)
{
    edit->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool TFormArmamentiNew::takenElsewhere(long long value, std::initializer_list<const char *> columns)
{
    // Column names are this form's constants; the values go in as parameters.
    std::string sql = "SELECT COUNT(*) FROM ARMAMENTI WHERE ID <> ? AND (";
    std::vector<platform::db::Value> params = {
        CurrentKeyText().isEmpty() ? -1LL : CurrentKeyText().toLongLong()};
    bool first = true;
    for (const char *c : columns) {
        sql += std::string(first ? "" : " OR ") + c + " = ?";
        params.emplace_back(value);
        first = false;
    }
    return Database().scalar(sql + ")", params).toInt() > 0;
}

bool TFormArmamentiNew::Validate()
{
    std::set<long long> states;
    for (const Row &r : m_rows) {
        QLineEdit *e = r.edit;
        if (r.kind == Kind::Release && e->isReadOnly())
            continue;
        if (e->text().isEmpty()) {
            switch (r.kind) {
            case Kind::Bitstring:
                return refuse(e, 1115);
            case Kind::Load:
                return refuse(e, 1114);
            case Kind::ArmedState:
                return refuse(e, 1133);
            case Kind::OtherState:
                continue;
            case Kind::Release:
                if (EditAlarmCmdSbl->text().isEmpty())
                    continue;
                return refuse(e, 1134);
            }
        }
        const std::optional<long long> n = WholeNumber::parse(e->text());
        const bool candidate =
            n && (r.kind == Kind::Bitstring    ? m_candidates.bitstrings.contains(*n)
                  : r.kind == Kind::Load       ? m_candidates.loads.contains(*n)
                  : r.kind == Kind::ArmedState ? m_candidates.states.contains(*n)
                  : r.kind == Kind::OtherState ? m_candidates.timeTaggedStates.contains(*n)
                                               : m_candidates.releases.contains(*n));
        if (!candidate)
            return refuse(e, 1110);
        switch (r.kind) {
        case Kind::Bitstring:
            if (takenElsewhere(*n, {"OBJ_NUM_BITSTRING"}))
                return refuse(e, 1111);
            break;
        case Kind::Load:
        case Kind::Release:
            if (takenElsewhere(*n, {"OBJ_NUM_CARICO", "OBJ_NUM_SC_SBLOCCO"}))
                return refuse(e, 1111);
            break;
        case Kind::ArmedState:
        case Kind::OtherState:
            if (takenElsewhere(*n, kStateColumns) || !states.insert(*n).second)
                return refuse(e, 1111);
            break;
        }
    }
    return true;
}

} // namespace plantforge
