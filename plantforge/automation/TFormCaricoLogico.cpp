// The logical-load editor: candidate points read once, the pages built from one table, the
// checks in the order of the pages and the arming rows kept in step.
#include "plantforge/automation/TFormCaricoLogico.h"

#include "plantforge/automation/SaveFailed.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <set>

namespace plantforge {

namespace {

using Kind = TFormCaricoLogico::Kind;

struct Page
{
    const char *caption;
    const char *logicalEdit, *logicalDescription, *logicalColumn;
    const char *prefix; // of the physical columns, suffixed _01.._16
    Kind kind;
    const char *logicalLabel, *physicalLabel;
};

// In the order of the pages; the physical edits are numbered on across the pages.
constexpr Page kPageRows[TFormCaricoLogico::kPages] = {
    {"DP Stato", "EditDpLogico", "EditDescrDpLog", "DP_LOGICO", "DP", Kind::DoublePoint,
     "DP Logico", "DP Fisici"},
    {"SC Apertura", "EditScOpenLog", "EditDescrOpenLog", "SC_OPEN_LOGICO", "SC_OPEN",
     Kind::SingleCommand, "SC Logico", "SC Fisici"},
    {"SC Sblocco", "EditScRestoreLog", "EditDescrScRestoreLog", "SC_RESTORE_LOGICO", "SC_RESTORE",
     Kind::SingleCommand, "SC Logico", "SC Fisici"},
    {"SC Chiusura", "EditScCloseLog", "EditDescrScCloseLog", "SC_CLOSE_LOGICO", "SC_CLOSE",
     Kind::SingleCommand, "SC Logico", "SC Fisici"},
    {"ME Potenza", "EditMePwLog", "EditDescrMePwLog", "ME_PW_LOGICO", "ME_PW", Kind::Measure,
     "ME Logico", "ME Fisici"},
    {"DP Stato Blocco", "EditDpBloccoLogico", "EditDescrDpBloccoLog", "DP_BLOCCO", "DP_BLOCCO",
     Kind::DoublePoint, "DP Logico", "DP Fisici"},
};
constexpr int kOpenPage = 1, kRestorePage = 2, kClosePage = 3, kMeasurePage = 4,
              kBlockPage = 5;

// Double points and measures with their source; the page's set follows from it.
constexpr char kDoublePointsSql[] =
    "SELECT A.AUTOM_INDX, D.DESCRIZIONE, D.TIPOPUNTO FROM DOUBLEPOINTINFORMATION AS D, "
    "IEC_ADDR_LIST AS A WHERE D.INDICEDPI = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";
constexpr char kMeasuresSql[] =
    "SELECT A.AUTOM_INDX, M.DESCRIZIONE, M.TIPOPUNTO FROM MEASUREDNORMALIZEDVALUE AS M, "
    "IEC_ADDR_LIST AS A WHERE M.INDICEMNV = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";
// Automation single commands that no test command, and no arming row without a logical load
// behind it, uses already.
constexpr char kAutomationCommandsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLECOMMAND AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESC = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND S.TIPOPUNTO = 10 "
    "AND A.AUTOM_INDX NOT IN (SELECT AUTOM_INDEX_TC FROM TC_TEST WHERE AUTOM_INDEX_TC IS NOT NULL) "
    "AND (A.AUTOM_INDX NOT IN (SELECT OBJ_NUM_SC_SBLOCCO FROM ARMAMENTI "
    "WHERE OBJ_NUM_SC_SBLOCCO IS NOT NULL) OR A.AUTOM_INDX IN (SELECT SC_RESTORE_LOGICO FROM "
    "CARICHI_LOGICI WHERE SC_RESTORE_LOGICO IS NOT NULL)) "
    "AND (A.AUTOM_INDX NOT IN (SELECT OBJ_NUM_CARICO FROM ARMAMENTI "
    "WHERE OBJ_NUM_CARICO IS NOT NULL) OR A.AUTOM_INDX IN (SELECT SC_OPEN_LOGICO FROM "
    "CARICHI_LOGICI WHERE SC_OPEN_LOGICO IS NOT NULL))";
// Single-contact commands wired to a card of type 26, with the card's slot.
constexpr char kCardCommandsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE, E.POSTOCARTA FROM IEC_ADDR_LIST AS A, SINGLECOMMAND AS S, "
    "TELECOMANDOSINGOLO1CONTATTO AS T, OCCUPAZIONEPOSIZIONEPUNTI AS O, EQUIPAGGIAMENTO AS E "
    "WHERE A.ID_PT = S.INDICESC AND S.ID = T.INDICESC AND T.ID_OCCUPAZIONE = O.ID_OCCUPAZIONE "
    "AND O.ID_SCHEDA = E.ID_SCHEDA AND E.IDTIPOSCHEDA = 26 AND A.CENTRO = 0 AND A.AUTOM_INDX > 0";

QString text(const platform::db::Value &v)
{
    return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

} // namespace

TFormCaricoLogico::TFormCaricoLogico(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    setObjectName(QStringLiteral("FormCaricoLogico"));
    setWindowTitle(QStringLiteral("Carichi Logici"));
    readCandidates();
    auto *outer = new QVBoxLayout(ClientArea());
    m_pages = makeNamed<QTabWidget>(ClientArea(), "PageControlCarichi");
    outer->addWidget(m_pages);
    for (int page = 0; page < kPages; ++page)
        buildPage(page);
    // Its edits stay bound and are saved as the row holds them; the engineer cannot reach them.
    m_pages->setTabVisible(kClosePage, false);

    SetTableName(QStringLiteral("CARICHI_LOGICI"));
    std::vector<QByteArray> names;
    std::vector<Binding> rows;
    names.reserve(2 * (kPages + m_physical.size()));
    const auto bind = [this, &names, &rows](QLineEdit *edit, const QByteArray &column) {
        // A plant of an older layout lacks the physical state, blocking and power columns:
        // their edits stay off rather than lose what would be typed.
        if (!Database().hasColumn("CARICHI_LOGICI", column.toStdString())) {
            m_unbound.insert(edit);
            return;
        }
        names.push_back(edit->objectName().toLatin1());
        const char *control = names.back().constData();
        names.push_back(column);
        rows.push_back({control, u"", text(names.back().constData())});
    };
    for (int page = 0; page < kPages; ++page)
        bind(m_logical[page].edit, kPageRows[page].logicalColumn);
    for (std::size_t p = 0; p < m_physical.size(); ++p) {
        const Page &row = kPageRows[m_physical[p].page];
        bind(m_physical[p].edit,
             QByteArray(row.prefix) + '_' + QByteArray::number(int(p % kPhysicalLoads) + 1)
                                               .rightJustified(2, '0'));
    }
    BindControls(QStringLiteral("CARICHI_LOGICI"), rows);
    EnableControls(false);
}

void TFormCaricoLogico::readCandidates()
{
    const auto bySource = [this](const char *sql, AutomationPoints &physical,
                                 AutomationPoints &automation) {
        platform::db::Statement st = Database().prepare(sql);
        while (st.step()) {
            const long long index = st.column(0).toInt();
            const QString description = text(st.column(1));
            m_described.describe(index, description);
            const long long source = st.column(2).isNull() ? -1 : st.column(2).toInt();
            if (source == 0 || source == 3 || source == 20)
                physical.add(index, description);
            else if (source == 10)
                automation.add(index, description);
        }
    };
    bySource(kDoublePointsSql, m_physicalDp, m_automationDp);
    {
        platform::db::Statement st = Database().prepare(kAutomationCommandsSql);
        while (st.step()) {
            m_automationSc.add(st.column(0).toInt(), text(st.column(1)));
            m_described.describe(st.column(0).toInt(), text(st.column(1)));
        }
    }
    {
        platform::db::Statement st = Database().prepare(kCardCommandsSql);
        while (st.step()) {
            const long long index = st.column(0).toInt();
            m_physicalSc.add(index, text(st.column(1)));
            m_described.describe(index, text(st.column(1)));
            m_cardSlot[index] = st.column(2).toInt();
        }
    }
    bySource(kMeasuresSql, m_physicalMe, m_automationMe);
}

void TFormCaricoLogico::buildPage(int page)
{
    const Page &row = kPageRows[page];
    auto *sheet = makeNamed<QWidget>(m_pages, QStringLiteral("TabSheet%1").arg(page + 1));
    m_pages->addTab(sheet, QLatin1String(row.caption));
    auto *grid = new QGridLayout(sheet);
    const QString n = QString::number(page + 1);
    const auto label = [this, sheet](const QString &name, const QString &caption) {
        auto *l = makeNamed<QLabel>(sheet, name, caption);
        m_labels.push_back(l);
        return l;
    };
    grid->addWidget(label(QStringLiteral("LabelAutomIdx") + n, QStringLiteral("Automation Index")),
                    0, 1);
    grid->addWidget(label(QStringLiteral("LabelDescr") + n, QStringLiteral("Description")), 0, 2);
    grid->addWidget(label(QStringLiteral("LabelLogico") + n, QLatin1String(row.logicalLabel)), 1,
                    0);
    auto *logical = makeNamed<QLineEdit>(sheet, QLatin1String(row.logicalEdit));
    auto *logicalDescr = makeNamed<QLineEdit>(sheet, QLatin1String(row.logicalDescription));
    grid->addWidget(logical, 1, 1);
    grid->addWidget(logicalDescr, 1, 2);
    const AutomationPoints *automation = row.kind == Kind::DoublePoint     ? &m_automationDp
                                         : row.kind == Kind::SingleCommand ? &m_automationSc
                                                                           : &m_automationMe;
    m_logical[page] = {logical, logicalDescr, automation, page};
    grid->addWidget(label(QStringLiteral("LabelFisici") + n, QLatin1String(row.physicalLabel)),
                    2, 0);
    // The physical loads in two blocks side by side, 01 to 08 and 09 to 16, so the page is no
    // taller than a small screen.
    constexpr int kLoadsPerBlock = kPhysicalLoads / 2;
    for (int k = 0; k < kPhysicalLoads; ++k) {
        const QString number = QString::number(int(m_physical.size()) + 1);
        const int at = k % kLoadsPerBlock + 3;
        const int column = k / kLoadsPerBlock * 3;
        grid->addWidget(label(QStringLiteral("LabelLoad%1_%2").arg(n).arg(k + 1),
                              QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'))),
                        at, column);
        auto *edit = makeNamed<QLineEdit>(sheet, QStringLiteral("EditObjNumber") + number);
        auto *descr = makeNamed<QLineEdit>(sheet, QStringLiteral("EditDescr") + number);
        grid->addWidget(edit, at, column + 1);
        grid->addWidget(descr, at, column + 2);
        m_physical.push_back({edit, descr, row.kind, page});
    }
    std::vector<QLineEdit *> edits = {logical};
    for (int k = 0; k < kPhysicalLoads; ++k)
        edits.push_back(m_physical[m_physical.size() - kPhysicalLoads + k].edit);
    logicalDescr->setReadOnly(true);
    logicalDescr->setMaxLength(34);
    for (QLineEdit *edit : edits) {
        acceptDigitsOnly(edit);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { refreshDescriptions(edit); });
    }
    for (int k = 0; k < kPhysicalLoads; ++k) {
        QLineEdit *descr = m_physical[m_physical.size() - kPhysicalLoads + k].description;
        descr->setReadOnly(true);
        descr->setMaxLength(34);
    }
}

const AutomationPoints &TFormCaricoLogico::physicalOf(Kind kind) const
{
    return kind == Kind::DoublePoint     ? m_physicalDp
           : kind == Kind::SingleCommand ? m_physicalSc
                                         : m_physicalMe;
}

void TFormCaricoLogico::refreshDescriptions(QLineEdit *changed)
{
    if (!IsFilling())
        SetModified();
    const auto describe = [this](QLineEdit *edit, QLineEdit *descr, const AutomationPoints &set) {
        const std::optional<long long> n = WholeNumber::parse(edit->text());
        descr->setText(n && set.contains(*n) ? m_described.descriptionOfNumber(edit->text())
                                             : QString());
    };
    for (const Physical &p : m_physical)
        if (p.edit == changed)
            describe(p.edit, p.description, physicalOf(p.kind));
    for (const Logical &l : m_logical)
        describe(l.edit, l.description, *l.points);
}

void TFormCaricoLogico::EnableControls(bool enable)
{
    for (const Physical &p : m_physical)
        p.edit->setEnabled(enable && !m_unbound.count(p.edit));
    for (QWidget *l : m_labels)
        l->setEnabled(enable);
    for (const Logical &l : m_logical)
        l.edit->setEnabled(enable && !m_unbound.count(l.edit));
}

void TFormCaricoLogico::ReportMainWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormCaricoLogico::ReportDetailWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

bool TFormCaricoLogico::refuse(int page, QLineEdit *edit, int message)
{
    m_pages->setCurrentIndex(page);
    edit->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

long long TFormCaricoLogico::storedOpenCommand()
{
    if (CurrentKeyText().isEmpty())
        return 0;
    const platform::db::Value v =
        Database().scalar("SELECT SC_OPEN_LOGICO FROM CARICHI_LOGICI WHERE ID = ?",
                          {CurrentKeyText().toLongLong()});
    return v.isNull() ? 0 : v.toInt();
}

std::vector<long long> TFormCaricoLogico::otherLoadsCommands()
{
    std::vector<long long> out;
    platform::db::Statement st = Database().prepare(
        "SELECT SC_OPEN_LOGICO, SC_RESTORE_LOGICO, SC_CLOSE_LOGICO FROM CARICHI_LOGICI "
        "WHERE ID <> ?");
    st.bindAll({CurrentKeyText().isEmpty() ? -1 : CurrentKeyText().toLongLong()});
    while (st.step())
        for (int i = 0; i < 3; ++i)
            if (!st.column(i).isNull())
                out.push_back(st.column(i).toInt());
    return out;
}

bool TFormCaricoLogico::Validate()
{
    std::array<int, kPhysicalLoads> filled{};
    std::set<long long> met;
    std::map<int, long long> slotOfPage;
    for (std::size_t p = 0; p < m_physical.size(); ++p) {
        const Physical &e = m_physical[p];
        if (e.edit->text().isEmpty())
            continue;
        if (e.page != kClosePage)
            ++filled[p % kPhysicalLoads];
        const std::optional<long long> n = WholeNumber::parse(e.edit->text());
        if (!n || !physicalOf(e.kind).contains(*n))
            return refuse(e.page, e.edit, 1110);
        if (e.kind == Kind::SingleCommand) {
            // Every command of a page sits on the same card, compared by slot.
            const long long slot = m_cardSlot.at(*n);
            const auto [at, first] = slotOfPage.try_emplace(e.page, slot);
            if (!first && at->second != slot)
                return refuse(e.page, e.edit, 1117);
        }
        if (!met.insert(*n).second)
            return refuse(e.page, e.edit, 1111);
    }
    for (int k = 0; k < kPhysicalLoads; ++k) {
        if (filled[k] != 0 && filled[k] != 5) {
            platform::ui::messageBox(this, QStringLiteral("ERROR"),
                                     LoadMessage(1116).replace(QStringLiteral("%d"),
                                                               QString::number(k + 1)),
                                     platform::ui::Icon::Error, platform::ui::Buttons::Ok);
            return false;
        }
    }
    const auto logical = [this](int page) -> std::optional<long long> {
        const Logical &l = m_logical[page];
        if (l.edit->text().isEmpty()) {
            refuse(page, l.edit, 1109);
            return std::nullopt;
        }
        const std::optional<long long> n = WholeNumber::parse(l.edit->text());
        if (!n || !l.points->contains(*n)) {
            refuse(page, l.edit, 1110);
            return std::nullopt;
        }
        return n;
    };
    const std::optional<long long> state = logical(0);
    if (!state)
        return false;
    const std::optional<long long> block = logical(kBlockPage);
    if (!block)
        return false;
    if (*block == *state)
        return refuse(kBlockPage, m_logical[kBlockPage].edit, 1111);
    const std::vector<long long> others = otherLoadsCommands();
    const auto usedElsewhere = [&others](long long n) {
        return std::find(others.begin(), others.end(), n) != others.end();
    };
    const std::optional<long long> open = logical(kOpenPage);
    if (!open)
        return false;
    if (usedElsewhere(*open))
        return refuse(kOpenPage, m_logical[kOpenPage].edit, 1111);
    const std::optional<long long> restore = logical(kRestorePage);
    if (!restore)
        return false;
    if (usedElsewhere(*restore) || *restore == *open)
        return refuse(kRestorePage, m_logical[kRestorePage].edit, 1111);
    if (!logical(kMeasurePage))
        return false;
    m_oldOpen = storedOpenCommand();
    return true;
}

void TFormCaricoLogico::AfterSave()
{
    const long long open = WholeNumber::parse(m_logical[kOpenPage].edit->text()).value_or(0);
    const long long restore =
        WholeNumber::parse(m_logical[kRestorePage].edit->text()).value_or(0);
    if (m_oldOpen > 0 && m_oldOpen != open)
        ExecSql(QStringLiteral("DELETE FROM ARMAMENTI WHERE OBJ_NUM_CARICO = ?"), {m_oldOpen});
    // The load's first arming row follows its release command.
    ExecSql(QStringLiteral("UPDATE ARMAMENTI SET OBJ_NUM_SC_SBLOCCO = ? WHERE ID = (SELECT ID "
                           "FROM ARMAMENTI WHERE OBJ_NUM_CARICO = ? ORDER BY ID LIMIT 1)"),
            {restore, open});
}

void TFormCaricoLogico::DeleteRecord()
{
    platform::db::Transaction transaction(Database());
    const long long open = storedOpenCommand();
    if (open > 0)
        ExecSql(QStringLiteral("DELETE FROM ARMAMENTI WHERE OBJ_NUM_CARICO = ?"), {open});
    ExecSql(QStringLiteral("DELETE FROM CARICHI_LOGICI WHERE ID = ?"),
            {CurrentKeyText().toLongLong()});
    transaction.commit();
}

} // namespace plantforge
