// The automation point editor of a type identification.
#include "plantforge/points_auto/TFrmAutoms.h"

#include "plant/PointKinds.h"
#include "platform/core/Error.h"

namespace plantforge {
namespace {

namespace c = plant::code;

// The regulating-step and bitstring-output commands take the double command's formats.
constexpr TFrmAutoms::Row kRows[] = {
    {"M_SP_NA", c::SinglePoint, 1, false, "Single Point", true, true},
    {"M_SP_TA", c::SinglePoint, 2, true, "Single Point with Time Tag", true, true},
    {"M_DP_NA", c::DoublePoint, 3, false, "Double Point", true, true},
    {"M_DP_TA", c::DoublePoint, 4, true, "Double Point with Time Tag", true, true},
    {"M_ST_NA", c::StepPosition, 8, false, "Step Position", false, true},
    {"M_ST_TA", c::StepPosition, 7, true, "Step Position with Time Tag", false, true},
    {"M_BO_NA", c::BitString, 10, false, "Bitstring 32Bits", false, true},
    {"M_BO_TA", c::BitString, 9, true, "Bitstring 32Bits with Time Tag", false, true},
    {"M_IT_NA", c::IntegratedTotal, 12, false, "Integrated Totals", false, false},
    {"M_IT_TA", c::IntegratedTotal, 11, true, "Integrated Totals with Time Tag", false, false},
    {"C_SC_NA", c::SingleCommand, 13, false, "Single Command", false, false},
    {"C_SC_TA", c::SingleCommand, 24, true, "Single Command with Time Tag", false, false},
    {"C_DC_NA", c::DoubleCommand, 14, false, "Double Command", false, false},
    {"C_DC_TA", c::DoubleCommand, 25, true, "Double Command with Time Tag", false, false},
    {"C_RC_NA", c::StepCommand, 14, false, "Step Command", false, false},
    {"C_RC_TA", c::StepCommand, 25, true, "Step Command with Time Tag", false, false},
    {"C_BO_NA", c::BitStringCommand, 14, false, "Output Signal", false, false},
    {"C_BO_TA", c::BitStringCommand, 25, true, "Output Signal with Time Tag", false, false},
};

TFormBaseTsAutom::Shape shapeOf(const TFrmAutoms::Row &row)
{
    const bool monitor = plant::FindPointKind(row.kindCode)->direction == plant::Direction::Monitor;
    return {row.kindCode, plant::Source::Automation, row.timeTagged, monitor};
}

} // namespace

std::span<const TFrmAutoms::Row> TFrmAutoms::Rows()
{
    return kRows;
}

const TFrmAutoms::Row &TFrmAutoms::RowOf(const QString &typeIdent)
{
    // Compared exactly, case and length.
    for (const Row &r : kRows)
        if (typeIdent == QLatin1String(r.typeIdent))
            return r;
    throw platform::Error("no automation point type " + typeIdent.toStdString());
}

TFrmAutoms::TFrmAutoms(platform::db::Connection &db, const QString &typeIdent, QWidget *mdiParent)
    : TFormBaseTsAutom(db, mdiParent, shapeOf(RowOf(typeIdent))), m_row(RowOf(typeIdent))
{
    setObjectName(QStringLiteral("FrmAutoms"));
    setWindowTitle(QLatin1String(m_row.caption));
    SetAddressKind(m_row.addressKind);
    FormCreate();
}

TCentrePanel::DatasetChoice TFrmAutoms::DatasetChoice() const
{
    if (HasDataset() && m_row.priorityDatasets)
        return TCentrePanel::DatasetChoice::BufferedOrPriority;
    return TFormBaseTsAutom::DatasetChoice();
}

QString TFrmAutoms::GetSelectSql() const
{
    return QStringLiteral("SELECT * FROM %1 WHERE WTT = %2 AND TIPOPUNTO = %3")
        .arg(PointTable(), IsTimeTagged() ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(PointSourceCode());
}

void TFrmAutoms::DeleteRows()
{
    CentreRows::DeletePoint(Database(), PointIndex());
    // A load arming whose load number is no longer any point's automation index goes too.
    ExecSql(QStringLiteral("DELETE FROM ARMAMENTI WHERE NOT EXISTS (SELECT * FROM IEC_ADDR_LIST "
                           "WHERE IEC_ADDR_LIST.AUTOM_INDX = ARMAMENTI.OBJ_NUM_CARICO)"));
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(PointTable()),
            {CurrentKeyText().toLongLong()});
}

} // namespace plantforge
