// The LAN points editor.
#include "plantforge/points_auto/TTCnfPointsLan.h"

#include "plant/PointKinds.h"
#include "plantforge/core/SessionValues.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace plantforge {
namespace {

namespace k = plant::code;

// clang-format off
constexpr TTCnfPointsLan::Row kRows[] = {
//   type text   kind                 wtt    saved query       caption                              datasets
    {"M_SP_NA", k::SinglePoint,     false, "QUERY_LAN_M_SP", "Single Point",                       true},
    {"M_SP_TA", k::SinglePoint,     true,  "QUERY_LAN_M_SP", "Single Point with Time Tag",         true},
    {"M_DP_NA", k::DoublePoint,     false, "QUERY_LAN_M_DP", "Double Point",                       true},
    {"M_DP_TA", k::DoublePoint,     true,  "QUERY_LAN_M_DP", "Double Point with Time Tag",         true},
    {"M_ST_NA", k::StepPosition,    false, "QUERY_LAN_M_ST", "Step Position",                      true},
    {"M_ST_TA", k::StepPosition,    true,  "QUERY_LAN_M_ST", "Step Position with Time Tag",        true},
    {"M_BO_NA", k::BitString,       false, "QUERY_LAN_M_BO", "Bitstring 32Bits",                   true},
    {"M_BO_TA", k::BitString,       true,  "QUERY_LAN_M_BO", "Bitstring 32Bits with Time Tag",     true},
    {"M_IT_NA", k::IntegratedTotal, false, "QUERY_LAN_M_IT", "Integrated Totals",                  false},
    {"M_IT_TA", k::IntegratedTotal, true,  "QUERY_LAN_M_IT", "Integrated Totals with Time Tag",    false},
};
// clang-format on

// The form's own captions where the record editor's differ.
struct Caption
{
    const char *name;
    const char *text;
};
constexpr Caption kActionCaptions[] = {{"Add", "&Add"}, {"Delete", "&Delete"}, {"Apply", "&Apply"}};
constexpr Caption kButtonCaptions[] = {
    {"ButtonOk", "&Ok"},
    {"ButtonCancel", "&Cancel"},
    {"CBLocLog", "Local Logging"},
    {"CBLocPrint", "Local Printing"},
};

const TTCnfPointsLan::Row &rowOf(const QString &typeText)
{
    if (const TTCnfPointsLan::Row *row = TTCnfPointsLan::FindRow(typeText))
        return *row;
    throw platform::Error("no LAN point type " + typeText.toStdString());
}

} // namespace

const TTCnfPointsLan::Row *TTCnfPointsLan::FindRow(const QString &typeText)
{
    for (const Row &row : kRows)
        if (typeText == QLatin1String(row.typeText))
            return &row;
    return nullptr;
}

TTCnfPointsLan::TTCnfPointsLan(platform::db::Connection &db, const QString &typeText,
                               QWidget *mdiParent)
    : TTCnfPointsLan(db, rowOf(typeText), mdiParent)
{}

TTCnfPointsLan::TTCnfPointsLan(platform::db::Connection &db, const Row &row, QWidget *mdiParent)
    : TFormBaseTsLan(db, mdiParent, row.kind, row.timeTagged), m_row(row)
{
    setObjectName(QStringLiteral("TCnfPointsLan"));
    setWindowTitle(QString::fromLatin1(row.caption));
    for (const Caption &c : kActionCaptions) {
        // The tool buttons show the icon text, which would drop the '&'.
        QAction *a = findChild<QAction *>(QLatin1String(c.name));
        a->setText(QLatin1String(c.text));
        a->setIconText(QLatin1String(c.text));
    }
    for (const Caption &c : kButtonCaptions)
        findChild<QAbstractButton *>(QLatin1String(c.name))->setText(QLatin1String(c.text));
    SetNewRecordNumbered(false);
    FormCreate();
    using Form = TFormBaseTsLan;
    static constexpr Binding kLanWtt[] = {
        {nullptr, u"", member<&Form::GetWttText, &Form::SetWttText>("LAN_WTT")},
    };
    BindControls(RowTable(), kLanWtt);
    if (row.datasets) {
        BindDataSetFields();
        ShowDataSetPanel(true);
    }
}

QString TTCnfPointsLan::GetSelectSql() const
{
    return QStringLiteral("SELECT * FROM ") + RowTable() +
           (m_row.timeTagged ? QStringLiteral(" WHERE WTT <> 0") : QStringLiteral(" WHERE WTT = 0"));
}

bool TTCnfPointsLan::ValidateHeader()
{
    // The group may be left empty; otherwise 1 to 16.
    const QString text = EditGroup->text().trimmed();
    if (!text.isEmpty() && !Number(text, 1, 16)) {
        ErrorBox(1010);
        return false;
    }
    return true;
}

int TTCnfPointsLan::NextIecAddress(int centre) const
{
    if (CurrentProtocolVersion() != 1)
        return TFormBaseTsLan::NextIecAddress(centre);
    // The centre's address of the newest point without time tag of the table, whichever
    // variant the form edits, once the table holds a point of that variant. Table and column
    // names are the kind's constants.
    const std::string table = PointTable().toStdString();
    const std::string sql =
        "SELECT MAX(B.IEC_ADDR) FROM IEC_ADDR_LIST AS B WHERE B.ID_PT = (SELECT MAX(P." +
        PointKeyField().toStdString() + ") FROM " + table +
        " AS P WHERE P.WTT = 0) AND B.CENTRO = ? AND EXISTS (SELECT * FROM " + table +
        " AS A WHERE " + (IsTimeTagged() ? "A.WTT <> 0" : "A.WTT = 0") + ")";
    const platform::db::Value highest = Database().scalar(sql, {centre});
    return highest.isNull() ? 1 : int(highest.toInt() + 1);
}

void TTCnfPointsLan::DeleteCentreRows(long long pointIndex)
{
    Database().execute("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO IN (0, 1, 2)",
                       {pointIndex});
}

void TTCnfPointsLan::ReportMainWriteError(const platform::DbError &)
{
    ErrorBox(1018);
}

} // namespace plantforge
