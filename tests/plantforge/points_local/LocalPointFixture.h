// A private copy of the template per test, cards added by SQL, and helpers that drive an
// editor through its controls.
#pragma once

#include "support/QtPrinters.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <vector>


namespace plantforge::test {

// Table rows print as their names.
template <class Case> auto PrintTo(const Case &c, std::ostream *os) -> decltype(c.name, void())
{
    *os << c.name;
}

class LocalPointTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        SessionValues::reset();
        SessionValues::setProtocolVersion(2);
        SessionValues::setCentreMask(0);
        m_plant = std::make_unique<support::TemplateCopy>();
        m_path = m_plant->path().string();
        m_db = &m_plant->db();
        db().execute("DELETE FROM Equipaggiamento");
        plant(2, 0);
    }
    void TearDown() override
    {
        for (QPointer<QWidget> &w : m_forms) {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        SessionValues::reset();
    }

    platform::db::Connection &db() { return *m_db; }
    const std::string &path() const { return m_path; }
    long long count(const std::string &sql) { return db().scalar(sql).toInt(); }
    long long value(const std::string &sql) { return db().scalar(sql).toInt(); }

    // PROTVERS and Tipo_Identificazione of the plant, and the session's copy of the first.
    void plant(int protVers, int identification)
    {
        db().execute("UPDATE PARAMETRI_GENERALI SET ProtVers = ?, Tipo_Identificazione = ?",
                     {protVers, identification});
        SessionValues::setProtocolVersion(protVers);
    }
    long long card(int type, int subrack, int slot, int cell = 0)
    {
        db().execute("INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, idTipoScheda, "
                     "PostoCarta) VALUES (?,?,?,?)",
                     {cell, subrack, type, slot});
        return db().lastInsertId();
    }

    // Shows the editor (its first load runs) and keeps it for the tear-down.
    template <class Form> Form *open()
    {
        auto *form = new Form(db());
        m_forms.emplace_back(form);
        form->show();
        return form;
    }

    // The first column of every row; a null reads as -999.
    std::vector<long long> column(const std::string &sql)
    {
        std::vector<long long> out;
        platform::db::Statement st = db().prepare(sql);
        while (st.step())
            out.push_back(st.column(0).isNull() ? -999 : st.column(0).toInt());
        return out;
    }
    // `n` numbers counting up from `from`.
    static std::vector<long long> run(long long from, long long n)
    {
        std::vector<long long> out;
        for (long long i = 0; i < n; ++i)
            out.push_back(from + i);
        return out;
    }
    // The texts of the message boxes shown so far.
    QStringList shown() const { return support::boxTexts(boxes); }

    // Keeps a form made elsewhere for the tear-down.
    void keep(QWidget *form) { m_forms.emplace_back(form); }

    template <class W> static W *child(QWidget *form, const char *name)
    {
        W *w = form->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void trigger(QWidget *form, const char *action)
    {
        QAction *a = form->findChild<QAction *>(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    static void setText(QWidget *form, const char *name, const QString &text)
    {
        child<QLineEdit>(form, name)->setText(text);
    }
    static void check(QWidget *form, const char *name, bool on = true)
    {
        child<QAbstractButton>(form, name)->setChecked(on);
    }
    static void chooseCard(QWidget *form, int comboIndex)
    {
        child<QComboBox>(form, "ComboBoxSk")->setCurrentIndex(comboIndex);
    }
    static void showTab(QWidget *form, int centre)
    {
        child<QTabBar>(form, "TabControlTreat")->setCurrentIndex(centre);
    }

    // Opens the picker with "Select Position", clicks `position` and answers "Ok".
    // Returns the picker's state as seen while it was open.
    struct PickerSeen
    {
        QString className;
        bool shown = false;
        bool occupied = false;
    };
    static PickerSeen pick(QWidget *form, int position, bool ok = true)
    {
        auto seen = std::make_shared<PickerSeen>();
        QTimer::singleShot(0, [seen, position, ok] {
            auto *picker = qobject_cast<Tfrm_base_punti *>(QApplication::activeModalWidget());
            if (!picker)
                return;
            seen->shown = true;
            seen->className = picker->objectName();
            seen->occupied = picker->IsOccupied(position);
            const QPoint o = picker->CellOrigin(position);
            picker->PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
            if (ok)
                picker->accept();
            else
                picker->reject();
        });
        child<QAbstractButton>(form, "ButtonSelPos")->click();
        // Without a picker the timer runs now and finds nothing.
        QApplication::processEvents();
        return *seen;
    }

    platform::ui::MessageBoxHook boxes;

private:
    std::unique_ptr<support::TemplateCopy> m_plant;
    std::string m_path;
    platform::db::Connection *m_db = nullptr;
    std::vector<QPointer<QWidget>> m_forms;
};

} // namespace plantforge::test
