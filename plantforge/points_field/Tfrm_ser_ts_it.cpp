// The serial integrated-total editor.
#include "plantforge/points_field/Tfrm_ser_ts_it.h"

#include "plantforge/framework/NamedControl.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace plantforge {
namespace {

constexpr int kFreezeTimes[] = {0, 1, 5, 10, 15, 30, 60};
const Binding kFreeze[] = {
    {"ComboBoxTmoFreeze", u"", withDefault(code("FREEZE_TIME", kFreezeTimes), "1")},
};

} // namespace

Tfrm_ser_ts_it::Tfrm_ser_ts_it(platform::db::Connection &db, QWidget *mdiParent, bool timeTagged)
    : Tfrm_ser_ts_kind(db, mdiParent, kRow, timeTagged)
{
    buildFreeze();
    CreateKind();
    BindControls(MappingTable(), kFreeze);
}

Tfrm_ser_ts_it::Tfrm_ser_ts_it(platform::db::Connection &db, QWidget *mdiParent, const Row &row)
    : Tfrm_ser_ts_kind(db, mdiParent, row, true)
{
    buildFreeze();
}

void Tfrm_ser_ts_it::buildFreeze()
{
    PanelFreeze = makeNamed<QWidget>(BevelSp, "PanelFreeze");
    auto *grid = new QGridLayout(PanelFreeze);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelFreeze = makeNamed<QLabel>(PanelFreeze, "LabelFreeze", QStringLiteral("Freeze Time"));
    ComboBoxTmoFreeze = makeNamed<QComboBox>(PanelFreeze, "ComboBoxTmoFreeze");
    for (int t : kFreezeTimes)
        ComboBoxTmoFreeze->addItem(QString::number(t));
    grid->addWidget(LabelFreeze, 0, 0);
    grid->addWidget(ComboBoxTmoFreeze, 0, 1);
    static_cast<QGridLayout *>(BevelSp->layout())->addWidget(PanelFreeze, 0, 0);
    ComboBoxTmoFreeze->setEnabled(false);
    LabelFreeze->setEnabled(false);
}

QString Tfrm_ser_ts_it::OwnFilter() const
{
    // The time-tagged totals with a counter name are IEC 1107 counters.
    return IsTimeTagged() ? QStringLiteral("BRIX_M_IT.COUNTER_ID IS NULL") : QString();
}

void Tfrm_ser_ts_it::EnableKindControls(bool enable)
{
    ComboBoxTmoFreeze->setEnabled(enable);
    LabelFreeze->setEnabled(enable);
}

} // namespace plantforge
