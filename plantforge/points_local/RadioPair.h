// Two radio buttons bound to one column: the first button's code, the second's, or neither.
#pragma once

#include <QString>

#include <utility>

class QRadioButton;

namespace plantforge {

class RadioPair
{
public:
    RadioPair(QRadioButton *first, QRadioButton *second, QString firstCode, QString secondCode)
        : m_first(first), m_second(second), m_firstCode(std::move(firstCode)),
          m_secondCode(std::move(secondCode))
    {}

    // The second button's code while it is checked, else the first's.
    QString Get() const;
    // Checks the button of `code`; any other text leaves both unchecked.
    void Set(const QString &code) const;

private:
    QRadioButton *m_first;
    QRadioButton *m_second;
    QString m_firstCode;
    QString m_secondCode;
};

} // namespace plantforge
