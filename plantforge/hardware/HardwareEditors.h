// Registers the equipment editors and the power report under their menu items.
#pragma once

#include <memory>

namespace plantforge {

class CardFormRegistry;
class EditorRegistry;

// "Equipment" opens the racks overview (or the small-RTU editor), "PowerConsumption1" the power
// report. The card editors open parameter forms from `cardForms` (none when it is empty).
void registerHardwareEditors(EditorRegistry &registry,
                             std::shared_ptr<const CardFormRegistry> cardForms = {});

} // namespace plantforge
