// The serial monitor kinds made of their row.
#include "plantforge/points_field/Tfrm_ser_ts_kind.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QGridLayout>

namespace plantforge {

Tfrm_ser_ts_kind::Tfrm_ser_ts_kind(platform::db::Connection &db, QWidget *mdiParent, const Row &row,
                                   bool timeTagged)
    : TFormBaseTsSer(db, mdiParent, row.kind, timeTagged, TCentrePanel::Treatment::Signal),
      m_row(row)
{
    setObjectName(QLatin1String(row.objectName) +
                  (timeTagged ? QStringLiteral("_wtt") : QString()));
    setWindowTitle(QLatin1String(timeTagged ? row.captionWtt : row.caption));
    auto *grid = new QGridLayout(KindArea());
    BevelSp = makeNamed<QFrame>(KindArea(), "BevelSp");
    BevelSp->setFrameShape(QFrame::StyledPanel);
    new QGridLayout(BevelSp);
    grid->addWidget(BevelSp, 0, 0);
    grid->setRowStretch(1, 1);
    CentrePanel->IecAddrEdit()->SetPointKind(PointKindTable::IecTypeOfKind(row.kind, timeTagged));
}

void Tfrm_ser_ts_kind::CreateKind()
{
    FormCreate();
    if (m_row.bothDatasetKinds)
        CentrePanel->SetDatasetChoice(TCentrePanel::DatasetChoice::BufferedOrUnbuffered);
}

bool Tfrm_ser_ts_kind::RefusePexoltAddress()
{
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1091),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

QString Tfrm_ser_ts_kind::GetSelectSql() const
{
    QString filter = WttFilter();
    if (!OwnFilter().isEmpty())
        filter += QStringLiteral(" AND ") + OwnFilter();
    return JoinedSelect({QStringLiteral("ID"), PointIndexField(), QStringLiteral("WTT"),
                         QStringLiteral("Gruppo"), QStringLiteral("Descrizione"),
                         QStringLiteral("TrattStampaLocale"), QStringLiteral("TrattLogLocale"),
                         QStringLiteral("TipoPunto")},
                        QStringList{QStringLiteral("ID_LINEA"), QStringLiteral("SLAVE_ADDR"),
                                    QStringLiteral("POINT_ADDR"), QStringLiteral("COMM_ADDR")} +
                            OwnMappingColumns(),
                        filter);
}

bool Tfrm_ser_ts_kind::AcceptsLineType(int type) const
{
    return type >= 0 && type < 32 && (m_row.lineTypes >> type & 1u) != 0;
}

} // namespace plantforge
