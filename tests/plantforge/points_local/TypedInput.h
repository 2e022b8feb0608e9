// Typing into an editor as the engineer does: key by key, into the controls shown.
#pragma once

#include "LocalPointFixture.h"

#include <QLineEdit>
#include <QTest>

namespace plantforge::test {

// Clears the edit with its own keys, then types `text`.
inline void typeKeys(QWidget *form, const char *name, const QString &text)
{
    QLineEdit *e = LocalPointTest::child<QLineEdit>(form, name);
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End);
    while (!e->text().isEmpty() && e->cursorPosition() > 0)
        QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// The IEC index typed into its structured edit in the plain format (eight digits), from the
// first position on.
inline void typeIecIndex(QWidget *form, long long iec)
{
    QLineEdit *e = LocalPointTest::child<QLineEdit>(form, "EditStructAddr");
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClicks(e, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
}

// A new point of `Form`: Add, the card of combo entry `cardIndex`, the input at `position`
// picked, and the IEC index typed; not yet applied.
template <class Form>
Form *newTypedPoint(LocalPointTest &t, int cardIndex, int position, long long iec)
{
    auto *f = t.open<Form>();
    LocalPointTest::trigger(f, "Add");
    LocalPointTest::chooseCard(f, cardIndex);
    LocalPointTest::pick(f, position);
    typeIecIndex(f, iec);
    return f;
}

} // namespace plantforge::test
