// What the hand-built forms share: a control made under its name (tests and bindings find
// controls by it), and a flag raised while a form fills its own controls.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <utility>

namespace plantforge {

// A control of type W named `name`; a control with a text shows `caption`.
template <class W> W *makeNamed(QWidget *parent, const QString &name, const QString &caption = {})
{
    auto *w = new W(parent);
    w->setObjectName(name);
    if constexpr (requires { w->setText(caption); }) {
        if (!caption.isEmpty())
            w->setText(caption);
    }
    return w;
}

// A "+" or "-" button that steps the value of the edit beside it.
inline QPushButton *makeSpinButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = makeNamed<QPushButton>(parent, name, caption);
    b->setAutoDefault(false);
    b->setFixedWidth(24);
    return b;
}

// Raises `flag` for its lifetime and puts back what it was, so nested fills stay raised.
class FlagScope
{
public:
    explicit FlagScope(bool &flag) : m_flag(flag), m_was(std::exchange(flag, true)) {}
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace plantforge
