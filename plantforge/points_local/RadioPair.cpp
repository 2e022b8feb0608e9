#include "plantforge/points_local/RadioPair.h"

#include <QRadioButton>

namespace plantforge {

QString RadioPair::Get() const
{
    return m_second->isChecked() ? m_secondCode : m_firstCode;
}

void RadioPair::Set(const QString &code) const
{
    // Auto-exclusive buttons cannot both be cleared while exclusion is on.
    m_first->setAutoExclusive(false);
    m_second->setAutoExclusive(false);
    m_first->setChecked(code == m_firstCode);
    m_second->setChecked(code == m_secondCode);
    m_first->setAutoExclusive(true);
    m_second->setAutoExclusive(true);
}

} // namespace plantforge
