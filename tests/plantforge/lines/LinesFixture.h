// A private copy of the template per test, rows added by SQL, and typing as an engineer does:
// key by key into whichever control has the focus.
#pragma once

#include "plantforge/core/SessionValues.h"
#include "plantforge/lines/LineFormDialog.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/LineForms.h"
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
    // The window of a line of `type` as the hub makes it: from the registered line forms.
    std::unique_ptr<plantforge::LineFormDialog> lineWindow(int type)
    {
        plantforge::LineFormRegistry forms;
        plantforge::registerLineForms(forms);
        const plantforge::LineFormFactory *factory = forms.find(type);
        if (!factory) {
            ADD_FAILURE() << "no line form for type " << type;
            return nullptr;
        }
        m_host.type = type;
        std::unique_ptr<plantforge::LineForm> made((*factory)(db(), m_host, nullptr));
        auto *window = qobject_cast<plantforge::LineFormDialog *>(made.get());
        if (!window) {
            ADD_FAILURE() << "the form of type " << type << " has another window";
            return nullptr;
        }
        (void)made.release();
        return std::unique_ptr<plantforge::LineFormDialog>(window);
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
    // The hub's side, as a form sees it; what a form keeps back is not needed here.
    struct Host : plantforge::LineFormHost
    {
        int type = 0;
        int CurrentLineType() const override { return type; }
        void KeepBackMeasurement(long long) override {}
    };
    std::unique_ptr<support::TemplateCopy> m_plant;
    Host m_host;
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
