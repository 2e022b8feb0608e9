// The card parameter forms by card type, as the equipment editors open them.
#pragma once

#include <memory>

namespace plantforge {

class CardFormRegistry;

// Every card type that has a parameter form here.
std::shared_ptr<const CardFormRegistry> CardParamForms();

} // namespace plantforge
