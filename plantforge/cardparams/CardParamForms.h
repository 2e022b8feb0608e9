// The card parameter forms by card type, as the equipment editors open them.
#pragma once

#include <memory>
#include <span>

namespace plantforge {

class CardFormRegistry;

// The form families of the cards that are not communication cards.
enum class CardParamFormKind { Cpu, Diagnostic, Rostig, Velmar, Wistan, Tumbek, FaultRecorder };

// One card type's form, keyed by the catalogue's type.
struct CardParamFormRow
{
    int type;
    CardParamFormKind form;
};

std::span<const CardParamFormRow> CardParamFormRows();

// Every card type that has a parameter form here.
std::shared_ptr<const CardFormRegistry> CardParamForms();

} // namespace plantforge
