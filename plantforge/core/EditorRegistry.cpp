// Menu item name -> editor factory.
#include "plantforge/core/EditorRegistry.h"

#include <algorithm>

namespace plantforge {

void EditorRegistry::add(const QString &itemName, EditorFactory factory)
{
    m_factories.insert(itemName, std::move(factory));
}

bool EditorRegistry::has(const QString &itemName) const
{
    return m_factories.contains(itemName);
}

const EditorFactory *EditorRegistry::find(const QString &itemName) const
{
    const auto it = m_factories.constFind(itemName);
    return it == m_factories.cend() ? nullptr : &it.value();
}

std::vector<QString> EditorRegistry::names() const
{
    std::vector<QString> result(m_factories.keyBegin(), m_factories.keyEnd());
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace plantforge
