// The lookups are read once, when the editor opens.
#include "plantforge/points_cmd/TFormTCTest.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>

namespace plantforge {
namespace {

// Automation single points with an automation index on their first centre.
constexpr char kPointsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLEPOINTINFORMATION AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESPI = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND S.TipoPunto = 10";
// Automation single commands, less those that open, restore or close a logical load.
constexpr char kCommandsSql[] =
    "SELECT A.AUTOM_INDX, S.DESCRIZIONE FROM SINGLECOMMAND AS S, IEC_ADDR_LIST AS A "
    "WHERE S.INDICESC = A.ID_PT AND A.CENTRO = 0 AND A.AUTOM_INDX > 0 AND S.TIPOPUNTO = 10 "
    "AND NOT EXISTS (SELECT * FROM CARICHI_LOGICI WHERE SC_OPEN_LOGICO = A.AUTOM_INDX) "
    "AND NOT EXISTS (SELECT * FROM CARICHI_LOGICI WHERE SC_RESTORE_LOGICO = A.AUTOM_INDX) "
    "AND NOT EXISTS (SELECT * FROM CARICHI_LOGICI WHERE SC_CLOSE_LOGICO = A.AUTOM_INDX)";

} // namespace

TFormTCTest::TFormTCTest(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    setObjectName(QStringLiteral("FormTCTest"));
    setWindowTitle(QStringLiteral("TC Test"));
    auto *outer = new QVBoxLayout(ClientArea());
    const auto side = [this, outer](const char *group, const char *title, const char *labelIdx,
                                    const char *edit, const char *labelDescr,
                                    const char *descr, QLabel *&l1, QLineEdit *&e1, QLabel *&l2,
                                    QLineEdit *&e2) {
        auto *box = makeNamed<QGroupBox>(ClientArea(), QLatin1String(group));
        box->setTitle(QLatin1String(title));
        auto *grid = new QGridLayout(box);
        l1 = makeNamed<QLabel>(box, QLatin1String(labelIdx), QStringLiteral("Automation Index"));
        e1 = makeNamed<QLineEdit>(box, QLatin1String(edit));
        l2 = makeNamed<QLabel>(box, QLatin1String(labelDescr), QStringLiteral("Description"));
        e2 = makeNamed<QLineEdit>(box, QLatin1String(descr));
        e2->setReadOnly(true);
        grid->addWidget(l1, 0, 0);
        grid->addWidget(e1, 0, 1);
        grid->addWidget(l2, 1, 0);
        grid->addWidget(e2, 1, 1);
        outer->addWidget(box);
    };
    side("GroupBoxTC", "Single Command", "LabelAutomIdx", "EditObjNumber", "LabelDescr",
         "EditDescr", LabelAutomIdx, EditObjNumber, LabelDescr, EditDescr);
    side("GroupBoxSP", "Single Point", "LabelAutomIdx1", "EditObjNumber1", "LabelDescr1",
         "EditDescr1", LabelAutomIdx1, EditObjNumber1, LabelDescr1, EditDescr1);
    outer->addStretch(1);

    m_points = readLookup(db, kPointsSql);
    m_commands = readLookup(db, kCommandsSql);
    const auto digits = QRegularExpression(QStringLiteral("[0-9]*"));
    const std::pair<QLineEdit *, std::pair<QLineEdit *, const Lookup *>> pairs[] = {
        {EditObjNumber, {EditDescr, &m_commands}}, {EditObjNumber1, {EditDescr1, &m_points}}};
    for (const auto &[edit, shown] : pairs) {
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
        QLineEdit *descr = shown.first;
        const Lookup *lookup = shown.second;
        connect(edit, &QLineEdit::textChanged, this, [descr, lookup](const QString &text) {
            descr->setText(lookup->descriptions.value(text));
        });
    }

    SetTableName(QStringLiteral("TC_TEST"));
    static constexpr Binding kRows[] = {
        {"EditObjNumber", u"", text("AUTOM_INDEX_TC")},
        {"EditObjNumber1", u"", text("AUTOM_INDEX_SP")},
    };
    BindControls(QStringLiteral("TC_TEST"), kRows);
    EnableControls(false);
}

TFormTCTest::Lookup TFormTCTest::readLookup(platform::db::Connection &db, const char *sql)
{
    Lookup lookup;
    platform::db::Statement st = db.prepare(sql);
    while (st.step()) {
        const long long index = st.column(0).toInt();
        lookup.indexes.insert(index);
        lookup.descriptions.insert(QString::number(index),
                                   QString::fromStdString(st.column(1).toText()));
    }
    return lookup;
}

void TFormTCTest::DeleteRecord()
{
    ExecSql(QStringLiteral("DELETE FROM TC_TEST WHERE ID = ?"), {CurrentKeyText().toLongLong()});
}

void TFormTCTest::EnableControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelAutomIdx, EditObjNumber, LabelDescr,
                                                       LabelAutomIdx1, EditObjNumber1,
                                                       LabelDescr1})
        w->setEnabled(enable);
}

bool TFormTCTest::refuse(QLineEdit *edit, int message)
{
    edit->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool TFormTCTest::Validate()
{
    // Single points first, then single commands.
    const std::pair<QLineEdit *, const Lookup *> checks[] = {{EditObjNumber1, &m_points},
                                                             {EditObjNumber, &m_commands}};
    for (const auto &[edit, lookup] : checks) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            return refuse(edit, 1109);
        // A text that is not all one number names no point, though it may begin with one.
        const std::optional<long long> index = WholeNumber::parse(text);
        if (!index || !lookup->indexes.contains(*index))
            return refuse(edit, 1110);
    }
    return true;
}

} // namespace plantforge
