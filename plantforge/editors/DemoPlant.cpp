#include "plantforge/editors/DemoPlant.h"

#include "plantforge/hardware/CardTypeTable.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TFrmGruppiHW.h"
#include "plantforge/points_local/Tform_ts_doppio.h"
#include "plantforge/points_local/Tform_ts_semplice.h"
#include "plantforge/points_local/Tfrm_telemis_ana.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>

namespace plantforge {

namespace {

// Every message box an editor shows while the plant is made stops it: nobody is there to
// answer, and the plant would not be the one described.
class Steps
{
public:
    void check(const char *step)
    {
        if (m_boxes.boxes().empty())
            return;
        const std::string text = m_boxes.boxes().front().text.toStdString();
        throw platform::Error(std::string("demo plant, ") + step + ": " + text);
    }

private:
    platform::ui::MessageBoxHook m_boxes;
};

template <class W> W *control(QWidget *form, const char *name)
{
    W *w = form->findChild<W *>(QLatin1String(name));
    if (!w)
        throw platform::Error(std::string("demo plant: the editor has no control ") + name);
    return w;
}

void trigger(QWidget *form, const char *name)
{
    control<QAction>(form, name)->trigger();
}

// Runs act on the next modal dialog of type T, once the event loop shows it.
template <class T, class F> void whenModal(F act)
{
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            act(*dialog);
    });
}

int groupOf(int type)
{
    for (const HardwareGroup &g : HardwareGroups())
        if (g.cardType == type)
            return g.group;
    throw platform::Error("demo plant: no card group offers card type " + std::to_string(type));
}

void insertCard(platform::db::Connection &db, int slot, int type, Steps &steps)
{
    TFrmEquipSubRid rack(db, nullptr);
    rack.DrawGridClick(slot);
    const int group = groupOf(type);
    whenModal<TFrmGruppiHW>([group](TFrmGruppiHW &d) {
        d.SelezSchedaClick(group);
        d.findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
    });
    trigger(&rack, "Inserisci1");
    steps.check("card insertion");
}

// Adds one point on the card at comboIndex of the form's card list, at input position.
template <class Form>
void addPoint(platform::db::Connection &db, int comboIndex, int position, int iecAddress,
              Steps &steps)
{
    auto form = std::make_unique<Form>(db);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    trigger(form.get(), "Add");
    control<QComboBox>(form.get(), "ComboBoxSk")->setCurrentIndex(comboIndex);
    whenModal<Tfrm_base_punti>([position](Tfrm_base_punti &picker) {
        const QPoint o = picker.CellOrigin(position);
        picker.PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        picker.accept();
    });
    control<QAbstractButton>(form.get(), "ButtonSelPos")->click();
    control<QLineEdit>(form.get(), "EditPointIndex")->setText(QString::number(iecAddress));
    control<QAbstractButton>(form.get(), "CBCent")->setChecked(true);
    trigger(form.get(), "Apply");
    steps.check("point");
}

} // namespace

void EquipDemoPlant(platform::db::Connection &db)
{
    Steps steps;
    for (const int slot : DemoPlantLayout::kCardSlots)
        insertCard(db, slot, DemoPlantLayout::kCardType, steps);
    for (const auto &[input, iec] : DemoPlantLayout::kSinglePoints)
        addPoint<Tform_ts_semplice>(db, 0, input, iec, steps);
    addPoint<Tform_ts_doppio>(db, 1, DemoPlantLayout::kDoublePoint[0],
                              DemoPlantLayout::kDoublePoint[1], steps);
    insertCard(db, DemoPlantLayout::kAnalogCardSlot, DemoPlantLayout::kAnalogCardType, steps);
    addPoint<Tfrm_telemis_ana>(db, 0, DemoPlantLayout::kMeasuredValue[0],
                               DemoPlantLayout::kMeasuredValue[1], steps);
}

} // namespace plantforge
