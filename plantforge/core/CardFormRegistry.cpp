// Card type -> parameter form factory.
#include "plantforge/core/CardFormRegistry.h"

namespace plantforge {

void CardFormRegistry::add(int cardType, CardFormFactory factory)
{
    m_factories.insert(cardType, std::move(factory));
}

const CardFormFactory *CardFormRegistry::find(int cardType) const
{
    auto it = m_factories.constFind(cardType);
    return it == m_factories.constEnd() ? nullptr : &it.value();
}

} // namespace plantforge
