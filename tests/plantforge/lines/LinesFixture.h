// A private copy of the template per test, rows added by SQL, and typing as an engineer does:
// key by key into whichever control has the focus.
#pragma once

#include "plantforge/core/SessionValues.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace linestest {

class LinesFixture : public testing::Test
{
public:
    void SetUp() override
    {
        plantforge::SessionValues::reset();
        m_plant = std::make_unique<support::TemplateCopy>();
        db().execute("DELETE FROM Equipaggiamento");
    }
    void TearDown() override { plantforge::SessionValues::reset(); }

    platform::db::Connection &db() { return m_plant->db(); }
    long long count(const std::string &sql) { return db().scalar(sql).toInt(); }
    std::string text(const std::string &sql) { return db().scalar(sql).toText(); }
    long long card(int type, int rack, int slot)
    {
        db().execute("INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, idTipoScheda, "
                     "PostoCarta) VALUES (1, ?, ?, ?)",
                     {rack, type, slot});
        return db().lastInsertId();
    }
    long long line(int type)
    {
        db().execute("INSERT INTO PROTOCOLS (TYPE) VALUES (?)", {type});
        return db().lastInsertId();
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> out;
        for (const auto &b : boxes.boxes())
            out.push_back(b.text.toStdString());
        return out;
    }

    platform::ui::MessageBoxHook boxes;

private:
    std::unique_ptr<support::TemplateCopy> m_plant;
};

// Shows `w` as the active window, so focus moves as it does for the engineer.
inline void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    w->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(w->window());
}

// Each key goes to the control that has the focus when it is pressed.
inline void typeKeys(const QString &keys)
{
    for (QChar c : keys) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no control has the focus";
        if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, QString(c));
    }
}

// Clicks into the first octet of `frame` and types `keys` there and onwards.
inline void typeIp(plantforge::TFrameEditIp *frame, const QString &keys)
{
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 4; ++i)
        frame->Edit(i)->clear();
    frame->Edit(0)->setFocus(Qt::MouseFocusReason);
    typeKeys(keys);
}

template <typename T> T *find(QWidget *form, const QString &name)
{
    T *w = form->findChild<T *>(name);
    if (!w)
        ADD_FAILURE() << "no control " << name.toStdString();
    return w;
}

inline void click(QWidget *form, const QString &name)
{
    if (auto *b = find<QAbstractButton>(form, name))
        b->click();
}

} // namespace linestest
