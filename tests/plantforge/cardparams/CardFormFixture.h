// A private template copy per test, a card row with its parameter row, and the equipment
// editor's road to the card's form: open it, act on it inside its modal loop.
#pragma once

#include "support/ModalHelper.h"
#include "support/TemplateCopy.h"

#include "plantforge/cardparams/CardParamForm.h"
#include "plantforge/cardparams/CardParamForms.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/CardFormRegistry.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace cardtest {

class CardFormFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        plantforge::SessionValues::reset();
        m_plant = std::make_unique<support::TemplateCopy>();
        m_forms = plantforge::CardParamForms();
    }
    void TearDown() override { plantforge::SessionValues::reset(); }

    platform::db::Connection &db() { return m_plant->db(); }
    long long count(const std::string &sql, const std::vector<platform::db::Value> &p = {})
    {
        return db().scalar(sql, p).toInt();
    }
    platform::db::Value value(const std::string &sql,
                              const std::vector<platform::db::Value> &p = {})
    {
        return db().scalar(sql, p);
    }

    // A card in the main rack with the parameter row the equipment editor writes for it.
    long long addCard(int slot, int type, const char *paramTable)
    {
        db().execute("INSERT INTO EQUIPAGGIAMENTO (INDICESUBTELAIO, POSTOCARTA, IDTIPOSCHEDA) "
                     "VALUES (0, ?, ?)",
                     {slot, type});
        const long long id = db().lastInsertId();
        if (paramTable)
            db().execute(std::string("INSERT INTO ") + paramTable + " (ID_SCHEDA) VALUES (?)",
                         {id});
        return id;
    }
    long long cpuCard()
    {
        return count("SELECT ID_SCHEDA FROM EQUIPAGGIAMENTO WHERE IDTIPOSCHEDA = 1");
    }

    // Every row of every table, to show that something wrote nothing.
    std::string snapshot()
    {
        std::string all;
        for (const std::string &table : db().tables()) {
            auto st = db().prepare("SELECT * FROM [" + table + "]");
            all += table + ":";
            while (st.step()) {
                for (int i = 0; i < st.columnCount(); ++i)
                    all += st.column(i).toText() + ",";
                all += ";";
            }
            all += "\n";
        }
        return all;
    }

    // Opens the form of the card at main-rack `column` (the CPU at column 7) as the equipment
    // editor's command does, and runs `act` on it inside its modal loop; `act` ends the form.
    // Returns whether a form was shown.
    bool configure(int column, const std::function<void(plantforge::CardParamForm &)> &act)
    {
        plantforge::TFrmEquipSubRid editor(db(), m_forms.get());
        editor.DrawGridClick(column);
        auto *command = editor.findChild<QAction *>(column == 7 ? QStringLiteral("ConfiguraIlvar")
                                                                : QStringLiteral("Configura1"));
        if (!command || !command->isEnabled())
            return false;
        bool shown = false;
        support::whenModal<plantforge::CardParamDialog>([&](plantforge::CardParamDialog &d) {
            shown = true;
            act(*d.form());
            // A form that did not close (a refused Ok) is dropped like the close box does.
            if (d.isVisible())
                d.reject();
        });
        command->trigger();
        return shown;
    }

    std::unique_ptr<support::TemplateCopy> m_plant;
    std::shared_ptr<const plantforge::CardFormRegistry> m_forms;
};

template <typename T> T *find(QWidget *in, const QString &name)
{
    T *w = in->findChild<T *>(name);
    if (!w)
        ADD_FAILURE() << "no control " << name.toStdString();
    return w;
}

// The control `control` of the frame `frame` of a form.
template <typename T> T *inFrame(QWidget *form, const char *frame, const char *control)
{
    QWidget *f = find<QWidget>(form, QLatin1String(frame));
    return f ? find<T>(f, QLatin1String(control)) : nullptr;
}

// On a check box or radio button the press lands on its indicator, which every style hits.
inline void click(QAbstractButton *b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    const bool indicator = b->inherits("QCheckBox") || b->inherits("QRadioButton");
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(8, b->height() / 2) : QPoint());
}

inline void retype(QLineEdit *edit, const QString &text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline void ok(QWidget *form)
{
    click(find<QAbstractButton>(form, QStringLiteral("ButtonOk")));
}
inline void cancel(QWidget *form)
{
    click(find<QAbstractButton>(form, QStringLiteral("ButtonCancel")));
}

} // namespace cardtest
