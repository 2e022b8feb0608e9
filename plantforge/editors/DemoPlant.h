// The demo plant of `make run` and of the whole-road test: a main rack with two input cards,
// single and double points on them and an analog card with a measured value, equipped through the editors' own
// controls as an engineer would.
#pragma once

namespace platform::db {
class Connection;
}

namespace plantforge {

// What the demo plant holds, for those who check it.
struct DemoPlantLayout
{
    static constexpr int kCardSlots[] = {3, 4}; // main rack, card type 3
    static constexpr int kCardType = 3;
    static constexpr int kSinglePoints[][2] = {{5, 100}, {6, 101}}; // (input, index), card 1
    static constexpr int kDoublePoint[2] = {10, 200};               // first input, index, card 2
    static constexpr int kAnalogCardSlot = 5; // main rack, card type 6
    static constexpr int kAnalogCardType = 6;
    static constexpr int kMeasuredValue[2] = {20, 800}; // input, IEC index, analog card
};

// Equips the open plant db (a fresh copy of the template) through the rack editor and the
// point editors; needs a QApplication. Throws platform::Error when an editor refuses a step.
void EquipDemoPlant(platform::db::Connection &db);

} // namespace plantforge
