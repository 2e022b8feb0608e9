// A plant of the template with one IEC 103 master line (two protection devices, link addresses
// 3 and 5) and one BRIX line, opened in the main window; the editors are opened from their
// menu entries and driven through their controls.
#pragma once

#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>

#include <memory>
#include <string>
#include <vector>

namespace iec103test {

// The 103 line's PROTOCOLS.ID and its entry in the editors' line lists.
inline constexpr int kLine = 10;
inline const QString kLineEntry = QStringLiteral("103 SK (0,3) Line 1");

class Iec103Test : public ::testing::Test
{
protected:
    // `sql` runs on the plant before it is opened (after the lines are made).
    void open(const std::string &sql = {})
    {
        plantforge::SessionValues::reset();
        m_plant = m_tree.makePlant(
            QStringLiteral("p.mdb"),
            "DELETE FROM Equipaggiamento;"
            "INSERT INTO Equipaggiamento (Id_scheda, IndiceSubtelaio, idTipoScheda, PostoCarta) "
            "VALUES (1, 0, 5, 2), (2, 0, 5, 4);"
            "INSERT INTO PROTOCOLS (ID, TYPE) VALUES (10, 17), (11, 4);"
            "INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (10, 1, 0), "
            "(11, 2, 1);"
            "INSERT INTO FRONTEND_103_MST (LINE_ID, LINK_ADDR, COMM_ADDR) VALUES (10, 3, 7), "
            "(10, 5, 9);" +
                sql);
        m_main = std::make_unique<plantforge::TFormMain>(m_tree.options());
        plantforge::registerAllEditors(m_main->editors());
        m_main->show();
        ASSERT_TRUE(m_main->OpenPlant(m_plant));
        plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
        m_main->TimerCheckMenuTimer();
    }
    void TearDown() override
    {
        platform::ui::MessageBoxHook quiet(platform::ui::Answer::Yes);
        m_main.reset();
        plantforge::SessionValues::reset();
    }

    // The editor of menu entry `item`, opened as a click on the entry opens it.
    template <class Form> Form *fromMenu(const char *item)
    {
        m_main->TimerCheckMenuTimer();
        QAction *a = m_main->menuItem(QString::fromLatin1(item));
        EXPECT_NE(a, nullptr) << item;
        if (!a)
            return nullptr;
        EXPECT_TRUE(a->isEnabled()) << item;
        const auto before = m_main->mdiArea()->subWindowList().size();
        a->trigger();
        const auto windows = m_main->mdiArea()->subWindowList();
        EXPECT_EQ(windows.size(), before + 1) << item << " opened no window";
        if (windows.size() != before + 1)
            return nullptr;
        auto *form = qobject_cast<Form *>(windows.constLast()->widget());
        EXPECT_NE(form, nullptr) << item << " opened another form";
        return form;
    }
    // Add on the editor of menu entry `item`; `giAfterAdd` tells whether Add checked
    // "Included in GI".
    template <class Form> Form *added(const char *item)
    {
        Form *f = fromMenu<Form>(item);
        if (!f)
            return nullptr;
        trigger(f, "Add");
        giAfterAdd = child<QCheckBox>(f, "CheckBoxGI")->isChecked();
        return f;
    }
    bool giAfterAdd = false;
    // The object's address on the 103 line: link address 3, common address 7, the type, FUN
    // and INF chosen; centre A treated.
    static void onLine(QWidget *f, const char *typeIdent, const char *fun, const char *inf)
    {
        choose(f, "CBLine", kLineEntry);
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
        setText(f, "EditCommAddr", QStringLiteral("7"));
        choose(f, "ComboBoxTypeIdent", QLatin1String(typeIdent));
        choose(f, "ComboBoxFunType", QLatin1String(fun));
        choose(f, "ComboBoxInfoNumb", QLatin1String(inf));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
    }
    static void showCentre(QWidget *f, int c)
    {
        QTabBar *tabs = centre<QTabBar>(f, "TabControlTreat");
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(c);
    }
    void closeAll()
    {
        platform::ui::MessageBoxHook quiet(platform::ui::Answer::Yes);
        m_main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    platform::db::Connection &db() { return m_main->database(); }
    long long count(const std::string &sql) { return db().scalar(sql).toInt(); }
    std::vector<long long> column(const std::string &sql)
    {
        std::vector<long long> out;
        platform::db::Statement st = db().prepare(sql);
        while (st.step())
            out.push_back(st.column(0).isNull() ? -999 : st.column(0).toInt());
        return out;
    }
    QStringList shown() const { return support::boxTexts(boxes); }

public:
    template <class W> static W *child(QWidget *form, const char *name)
    {
        // The form's own control first: the centre panel may repeat its names.
        W *w = nullptr;
        if (form) {
            const QList<W *> all = form->findChildren<W *>(QLatin1String(name));
            for (W *c : all) {
                bool inPanel = false;
                for (QObject *o = c->parent(); o && o != form; o = o->parent())
                    inPanel = inPanel || o->objectName() == QLatin1String("PanelCentreTreat");
                if (!inPanel) {
                    w = c;
                    break;
                }
            }
            if (!w && !all.isEmpty())
                w = all.first();
        }
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A control of the centre panel, whose names may repeat the form's own.
    template <class W> static W *centre(QWidget *form, const char *name)
    {
        QWidget *panel = child<QWidget>(form, "PanelCentreTreat");
        W *w = panel ? panel->findChild<W *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void trigger(QWidget *form, const char *action)
    {
        QAction *a = form ? form->findChild<QAction *>(QLatin1String(action)) : nullptr;
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    static void setText(QWidget *form, const char *name, const QString &text)
    {
        if (auto *e = child<QLineEdit>(form, name))
            e->setText(text);
    }
    static void choose(QWidget *form, const char *combo, const QString &text)
    {
        QComboBox *c = child<QComboBox>(form, combo);
        ASSERT_NE(c, nullptr);
        ASSERT_GE(c->findText(text), 0) << combo << " has no " << text.toStdString();
        c->setCurrentIndex(c->findText(text));
    }
    // A typed FUN or INF ("Private" checked first).
    static void typeIn(QWidget *form, const char *combo, const QString &text)
    {
        QComboBox *c = child<QComboBox>(form, combo);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isEditable()) << combo << " takes no typed text";
        c->setEditText(text);
    }
    static QStringList items(QWidget *form, const char *combo)
    {
        QStringList out;
        if (QComboBox *c = child<QComboBox>(form, combo))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        return out;
    }

protected:
    platform::ui::MessageBoxHook boxes;

private:
    shelltest::ProgramTree m_tree;
    QString m_plant;
    std::unique_ptr<plantforge::TFormMain> m_main;
};

// Another object table holding the address of the object under test: refused, or not.
struct ClashCase
{
    const char *table;
    bool refused;
};

// The refusal of an object on an address of the 103 line that another object holds.
inline QString clashText(int fun, int inf)
{
    return QStringLiteral("Point is not unique, the combination Line,  Link Address = 3, Common "
                          "Address = 7, Function Type = %1 and Information Number = %2 is already "
                          "used")
        .arg(fun)
        .arg(inf);
}

} // namespace iec103test
