// The serial command family: modality, zone and the kind's row.
#include "plantforge/points_field/Tfrm_ser_tc.h"

#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace plantforge {
namespace {

// Commands keep the single command's structured address format, whatever their kind.
constexpr int kCommandAddressFormat = 13;

const Binding kModality[] = {
    {"CBModality", u"", withDefault(code("MODALITA"), "0")},
};

} // namespace

Tfrm_ser_tc::Tfrm_ser_tc(platform::db::Connection &db, QWidget *mdiParent, const Row &row,
                         bool timeTagged)
    : TFormBaseTsSer(db, mdiParent, row.kind, timeTagged, TCentrePanel::Treatment::Command),
      m_row(row)
{
    setObjectName(QLatin1String(row.objectName));
    setWindowTitle(QLatin1String(timeTagged ? row.captionWtt : row.caption));
    QWidget *area = KindArea();
    auto *grid = new QGridLayout(area);
    BevelSp = makeNamed<QFrame>(area, "BevelSp");
    BevelSp->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QGridLayout(BevelSp);
    PanelModality = makeNamed<QWidget>(BevelSp, "PanelModality");
    auto *modality = new QGridLayout(PanelModality);
    modality->setContentsMargins(0, 0, 0, 0);
    LabelModality = makeNamed<QLabel>(PanelModality, "LabelModality", QStringLiteral("Modality"));
    CBModality = makeNamed<QComboBox>(PanelModality, "CBModality");
    CBModality->addItems({QStringLiteral("Select Before Operate"), QStringLiteral("Direct Operate"),
                          QStringLiteral("Both")});
    modality->addWidget(LabelModality, 0, 0);
    modality->addWidget(CBModality, 0, 1);
    inner->addWidget(PanelModality, 0, 0);
    LabelWtt =
        makeNamed<QLabel>(BevelSp, "LabelWtt", QLatin1String(row.captionWtt ? row.captionWtt : ""));
    LabelWtt->hide();
    inner->addWidget(LabelWtt, 1, 0);
    inner->setRowStretch(2, 1);
    grid->addWidget(BevelSp, 0, 0);
    LabelModality->setEnabled(false);
    CBModality->setEnabled(false);

    CentrePanel->IecAddrEdit()->SetPointKind(kCommandAddressFormat);
    FormCreate();
    BindControls(PointTable(), kModality);
}

QString Tfrm_ser_tc::GetSelectSql() const
{
    QStringList points = {QStringLiteral("ID"),
                          PointIndexField(),
                          QStringLiteral("Descrizione"),
                          QStringLiteral("TrattStampaLocale"),
                          QStringLiteral("TrattLogLocale"),
                          QStringLiteral("MODALITA"),
                          QStringLiteral("ZONA"),
                          QStringLiteral("TipoPunto")};
    if (m_row.timeTagVariant)
        points << QStringLiteral("WTT");
    return JoinedSelect(points + OwnPointColumns(),
                        QStringList{QStringLiteral("ID_LINEA"), QStringLiteral("SLAVE_ADDR"),
                                    QStringLiteral("POINT_ADDR"), QStringLiteral("COMM_ADDR")} +
                            OwnMappingColumns(),
                        m_row.timeTagVariant ? WttFilter() : QString());
}

bool Tfrm_ser_tc::AcceptsLineType(int type) const
{
    return type >= 0 && type < 32 && (m_row.lineTypes >> type & 1u) != 0;
}

void Tfrm_ser_tc::EnableKindControls(bool enable)
{
    LabelModality->setEnabled(enable);
    CBModality->setEnabled(enable);
}

} // namespace plantforge
