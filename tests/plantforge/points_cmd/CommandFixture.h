// The local point fixture with what the command tests add: typing key by key, the kinds'
// facts and row queries.
#pragma once

#include "plantforge/points_local/LocalPointFixture.h"

#include "platform/db/Statement.h"

#include <QTest>

#include <vector>

namespace plantforge::test {

class CommandTest : public LocalPointTest
{
public:
    // Replaces an edit's text the way the engineer does: select, delete, type.
    static void type(QWidget *form, const char *name, const QString &text)
    {
        QLineEdit *e = child<QLineEdit>(form, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // The structured edits take every digit of their mask, from its first position.
    static void typeIec(QWidget *form, long long iec)
    {
        QLineEdit *e = child<QLineEdit>(form, "EditStructAddr");
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, QStringLiteral("%1").arg(iec, 8, 10, QLatin1Char('0')));
    }
    static void typeCommon(QWidget *form, long long common)
    {
        QLineEdit *e = child<QLineEdit>(form, "EditStructComm");
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, QStringLiteral("%1").arg(common, 5, 10, QLatin1Char('0')));
    }
    // Clicks a box as the engineer does (its click handler runs).
    static void click(QWidget *form, const char *name)
    {
        QAbstractButton *b = child<QAbstractButton>(form, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Chooses `item` of a drop-down list with the keyboard, from no item.
    static void chooseItem(QWidget *form, const char *name, int item)
    {
        QComboBox *combo = child<QComboBox>(form, name);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        if (combo->currentIndex() != item)
            ADD_FAILURE() << name << " shows " << combo->currentIndex() << ", not " << item;
    }
    std::vector<long long> column(const std::string &sql)
    {
        std::vector<long long> out;
        platform::db::Statement st = db().prepare(sql);
        while (st.step())
            out.push_back(st.column(0).isNull() ? -999 : st.column(0).toInt());
        return out;
    }
    QStringList boxTexts() const
    {
        QStringList out;
        for (const auto &b : boxes.boxes())
            out << b.text;
        return out;
    }
};

} // namespace plantforge::test
