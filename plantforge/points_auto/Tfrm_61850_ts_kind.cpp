// The IEC 61850 status and counter point family.
#include "plantforge/points_auto/Tfrm_61850_ts_kind.h"

#include "plant/PointKinds.h"

#include <QGridLayout>

namespace plantforge {

Tfrm_61850_ts_kind::Tfrm_61850_ts_kind(platform::db::Connection &db, QWidget *mdiParent,
                                       const Row &row, bool timeTagged)
    : TFormBaseTsAutom(db, mdiParent, {row.kindCode, plant::Source::Iec61850, timeTagged, true}),
      m_row(row), m_fcda(db, {row.fcdaType})
{
    setObjectName(QLatin1String(row.objectName) +
                  (timeTagged ? QStringLiteral("_wtt") : QString()));
    setWindowTitle(QLatin1String(timeTagged ? row.captionWtt : row.caption));
    auto *grid = new QGridLayout(OwnArea());
    m_fcda.Build(OwnArea(), grid, 0, true);
    grid->setRowStretch(1, 1);
    SetAddressKind(timeTagged ? row.addressKindWtt : row.addressKind);
    OfferNoAdd();
    FormCreate();
}

QString Tfrm_61850_ts_kind::GetSelectSql() const
{
    // The points of the kind and time tag that an IED's FCDA feeds.
    const QString t = PointTable();
    const QString k = PointKeyField();
    return QStringLiteral("SELECT %1.ID, %1.%2, %1.WTT, %1.TIPOPUNTO, %1.Gruppo, %1.Descrizione, "
                          "%1.TrattStampaLocale, %1.TrattLogLocale, LINE_ID AS ID_LINEA, "
                          "FRONTEND_61850.IED_NAME AS SLAVE_ADDR, EXP_FCDA.VAR_NAME AS POINT_ADDR, "
                          "EXP_FCDA.DATASET AS COMM_ADDR FROM %1, EXP_FCDA, FRONTEND_61850 WHERE "
                          "%1.%2 = EXP_FCDA.ID_TS AND EXP_FCDA.TIPO_PT = %3 AND "
                          "FRONTEND_61850.ID = EXP_FCDA.IED_ID AND EXP_FCDA.CONTRIB = 0 AND "
                          "%1.WTT = %4")
        .arg(t, k)
        .arg(m_row.fcdaType)
        .arg(IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False"));
}

void Tfrm_61850_ts_kind::AfterLoadRecord()
{
    m_fcda.Show(PointIndex());
}

void Tfrm_61850_ts_kind::EnablePointControls(bool enable)
{
    m_fcda.Enable(enable);
}

void Tfrm_61850_ts_kind::DeleteRows()
{
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(PointTable()),
            {CurrentKeyText().toLongLong()});
    // Every FCDA row of the point, whatever its contribution.
    ExecSql(QStringLiteral("DELETE FROM EXP_FCDA WHERE ID_TS = ? AND TIPO_PT = ?"),
            {PointIndex(), m_row.fcdaType});
}

} // namespace plantforge
