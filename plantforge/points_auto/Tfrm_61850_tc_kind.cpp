// The IEC 61850 command family.
#include "plantforge/points_auto/Tfrm_61850_tc_kind.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"

#include <QCheckBox>
#include <QGridLayout>

namespace plantforge {
namespace {

const Binding kSbo[] = {{"CheckBoxSBO", u"", withDefault(check("SBO"), "0")}};

} // namespace

Tfrm_61850_tc_kind::Tfrm_61850_tc_kind(platform::db::Connection &db, QWidget *mdiParent,
                                       const Row &row)
    : TFormBaseTsAutom(db, mdiParent, {row.kindCode, plant::Source::Iec61850, true, false}),
      m_row(row), m_fcda(db, {row.fcdaType})
{
    setObjectName(QLatin1String(row.objectName));
    setWindowTitle(QLatin1String(row.caption));
    m_grid = new QGridLayout(OwnArea());
    m_fcda.Build(OwnArea(), m_grid, 0, false);
    CheckBoxSBO = makeNamed<QCheckBox>(OwnArea(), "CheckBoxSBO", QStringLiteral("SBO"));
    CheckBoxSBO->setEnabled(false);
    m_grid->addWidget(CheckBoxSBO, 1, 0);
    m_grid->setRowStretch(10, 1);
    SetAddressKind(row.addressKind);
    OfferNoAdd();
    FormCreate();
    BindControls(QStringLiteral("EXP_FCDA"), kSbo);
}

QString Tfrm_61850_tc_kind::GetSelectSql() const
{
    // Every column the form binds; the join with the kind's FCDA rows selects the commands.
    const QString t = PointTable();
    QStringList own;
    for (const QString &c : OwnColumns())
        own << t + u'.' + c + QStringLiteral(", ");
    return QStringLiteral("SELECT %1.ID, %1.%2, %1.TIPOPUNTO, %1.Descrizione, %1.TrattStampaLocale, "
                          "%1.TrattLogLocale, %1.Modalita, %1.ZONA, %3EXP_FCDA.SBO, "
                          "LINE_ID AS ID_LINEA, FRONTEND_61850.IED_NAME AS SLAVE_ADDR, "
                          "EXP_FCDA.VAR_NAME AS POINT_ADDR, EXP_FCDA.DATASET AS COMM_ADDR "
                          "FROM %1, EXP_FCDA, FRONTEND_61850 WHERE %1.%2 = EXP_FCDA.ID_TS AND "
                          "FRONTEND_61850.ID = EXP_FCDA.IED_ID AND EXP_FCDA.TIPO_PT = %4 AND "
                          "EXP_FCDA.CONTRIB = 0")
        .arg(t, PointKeyField(), own.join(QString()))
        .arg(m_row.fcdaType);
}

void Tfrm_61850_tc_kind::AfterLoadRecord()
{
    m_fcda.Show(PointIndex());
}

void Tfrm_61850_tc_kind::EnablePointControls(bool enable)
{
    m_fcda.Enable(enable);
    CheckBoxSBO->setEnabled(enable);
}

void Tfrm_61850_tc_kind::DeleteRows()
{
    ExecSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(PointTable(), PointKeyField()),
            {CurrentKeyText().toLongLong()});
    // Every FCDA row of the command, whatever its contribution.
    ExecSql(QStringLiteral("DELETE FROM EXP_FCDA WHERE ID_TS = ? AND TIPO_PT = ?"),
            {PointIndex(), m_row.fcdaType});
}

} // namespace plantforge
