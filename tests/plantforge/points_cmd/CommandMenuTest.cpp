// The command editors behind "Control Direction" > "To Local" and "ZEKB" > "TC test": each
// entry is enabled on an open plant and opens its editor; a command made through the menu
// lands in its rows.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/points_cmd/LocalCommandEditors.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

namespace plantforge {
namespace {

template <class W> W *child(QWidget *form, const char *name)
{
    W *w = form->findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void act(QWidget *form, const char *name)
{
    QAction *a = form->findChild<QAction *>(QLatin1String(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}

// Clicks `position` in the picker that "Select Position" opens.
void pickPosition(QWidget *form, int position)
{
    QTimer::singleShot(0, [position] {
        auto *picker = qobject_cast<Tfrm_base_punti *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        const QPoint o = picker->CellOrigin(position);
        picker->PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        picker->accept();
    });
    child<QAbstractButton>(form, "ButtonSelPos")->click();
    QApplication::processEvents();
}

// The main window with the command editors, the plant open and its menus set, as a
// superuser finds it; null when the plant does not open.
std::unique_ptr<TFormMain> openedMain(shelltest::ProgramTree &tree, const QString &plant)
{
    SessionValues::reset();
    auto main = std::make_unique<TFormMain>(tree.options());
    registerLocalCommandEditors(main->editors());
    main->show();
    SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    if (!main->OpenPlant(plant))
        return nullptr;
    main->TimerCheckMenuTimer();
    return main;
}

struct EntryCase
{
    const char *item, *form, *caption;
};

const EntryCase kEntries[] = {
    {"Normal1", "frm_tc_single_1cnt", "1 Contact Single Command - Single Command"},
    {"WithTimeTag1", "frm_tc_single_1cnt_wtt",
     "1 Contact Single Command - Single Command With Time Tag"},
    {"Normal2", "frm_tc_single_2cnt", "2 Contact Single Command - Single Command"},
    {"WithTimeTag2", "frm_tc_single_2cnt_wtt",
     "2 Contact Single Command - Single Command With Time Tag"},
    {"Normal3", "frm_tc_single_cont", "Single Command - Single Command Continous"},
    {"WithTimeTag3", "frm_tc_single_cont_wtt",
     "Single Command - Single Command Continous With Time Tag"},
    {"Normal4", "frm_tc_double", "1 Contact Double Command - Double Command"},
    {"WithTimeTag4", "frm_tc_double_wtt", "1 Contact Double Command - Double Command With Time Tag"},
    {"Normal5", "frm_tc_double2cnt", "2 Contacts Double Command"},
    {"WithTimeTag5", "frm_tc_double2cnt_wtt", "2 Contacts Double Command With Time Tag"},
    {"Normal6", "frm_reg_stepcmd", "Step Command - Regulation Step Command"},
    {"WithTimeTag6", "frm_reg_stepcmd_wtt", "Step Command - Regulation Step Command With Time Tag"},
    {"LocalDigSetPoint", "frm_dig_setpnt", "Digital Setpoint - Setpoint Command"},
    {"LocalUpDwSetPoint", "frm_tc_up_dw", "Up/Down Setpoint - Setpoint Command"},
    {"LocalAnaSetPoint", "frm_ana_setpnt", "Analog Setpoint - Setpoint Command"},
    {"MultipleAnalogSetpoint1", "FormAnalogSetPointMulti",
     "Multiple Analog Setpoint - Setpoint Command"},
    {"Normal13", "frm_tc_bit_str", "Output Signal - 32 Bit Bitstring"},
    {"WithTimeTag13", "frm_tc_bit_str_wtt", "Output Signal - 32 Bit Bitstring WTT"},
    {"TCtest1", "FormTCTest", "TC Test"},
};

TEST(CommandMenu, EveryEntryOpensItsEditorAndACommandLandsInItsRows)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(
        QStringLiteral("a.mdb"),
        "DELETE FROM Equipaggiamento;"
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (7, 0, 1, 8, 3);"
        // The ZEKB entries show on plants of that kind.
        "UPDATE PARAMETRI_GENERALI SET ProtVers = 1, Tipo_Identificazione = 0, ZEKA_TYPE = 1;");
    platform::ui::MessageBoxHook boxes;
    const std::unique_ptr<TFormMain> main = openedMain(tree, plant);
    ASSERT_NE(main, nullptr);
    emit main->submenu(QStringLiteral("ZEKB1"))->aboutToShow();

    for (const EntryCase &e : kEntries) {
        SCOPED_TRACE(e.item);
        QAction *item = main->menuItem(QLatin1String(e.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        const auto windows = main->mdiArea()->subWindowList();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows.first()->widget()->objectName(), QLatin1String(e.form));
        EXPECT_EQ(windows.first()->widget()->windowTitle(), QLatin1String(e.caption));
        if (QLatin1String(e.item) == QLatin1String("Normal1")) {
            QWidget *f = windows.first()->widget();
            act(f, "Add");
            QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("close feeder 3"));
            child<QComboBox>(f, "ComboBoxSk")->setCurrentIndex(0);
            pickPosition(f, 9);
            QLineEdit *address = child<QLineEdit>(f, "EditStructAddr");
            QTest::keyClick(address, Qt::Key_Home);
            QTest::keyClicks(address, QStringLiteral("00000310"));
            act(f, "Apply");
            EXPECT_TRUE(boxes.boxes().empty());
        }
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto db = platform::db::Connection::open(plant.toStdString());
    const auto n = [&](const std::string &sql) { return db.scalar(sql).toInt(); };
    EXPECT_EQ(n("SELECT COUNT(*) FROM SINGLECOMMAND WHERE Descrizione = 'close feeder 3' AND "
                "WTT = 0 AND TIPOPUNTO = 0 AND Modalita = 0 AND AsduType = -1"),
              1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM TELECOMANDOSINGOLO1CONTATTO AS D, SINGLECOMMAND AS S, "
                "OCCUPAZIONEPOSIZIONEPUNTI AS O WHERE D.INDICESC = S.ID AND "
                "O.ID_OCCUPAZIONE = D.ID_OCCUPAZIONE AND O.ID_SCHEDA = 7 AND O.POSIZIONE = 9"),
              1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLECOMMAND AS S WHERE "
                "L.ID_PT = S.INDICESC AND L.IEC_ADDR = 310 AND L.TIPO_PT = 13"),
              6);
}

// Every editor with an ending block, opened from its menu entry: a trigger level typed or
// pasted that is no whole number of the column is refused on its edit and nothing is written.
// The edits of the two-contact single command and of the double commands take digits only, so
// there a paste of anything else is refused by the edit itself and the level stays empty.
struct EndingEntry
{
    const char *item;
    int position;
    bool digitsOnly, onAndOff;
};

const EndingEntry kEndingEntries[] = {
    {"Normal1", 1, false, false}, {"WithTimeTag1", 1, false, false},
    {"Normal2", 1, true, false},  {"WithTimeTag2", 1, true, false},
    {"Normal3", 3, false, false}, {"WithTimeTag3", 3, false, false},
    {"Normal4", 2, true, true},   {"WithTimeTag4", 2, true, true},
    {"Normal5", 2, true, true},   {"WithTimeTag5", 2, true, true},
    {"Normal6", 2, false, true},  {"WithTimeTag6", 2, false, true},
};

void chooseByKeys(QComboBox *combo, int item)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

TEST(CommandMenu, AnEndingLevelThatIsNoWholeNumberIsRefusedInEveryEditorWithAnEndingBlock)
{
    shelltest::ProgramTree tree;
    // A Velmar card for the one-contact and step commands, a Velmar pair for the two-contact
    // ones and a Yorvel card for the continuous command.
    const QString plant = tree.makePlant(
        QStringLiteral("a.mdb"),
        "DELETE FROM Equipaggiamento;"
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (7, 0, 1, 8, 3), (8, 0, 1, 16, 4), (9, 0, 1, 26, 5);"
        "UPDATE PARAMETRI_GENERALI SET ProtVers = 1, Tipo_Identificazione = 0;");
    platform::ui::MessageBoxHook boxes;
    const std::unique_ptr<TFormMain> main = openedMain(tree, plant);
    ASSERT_NE(main, nullptr);
    auto db = platform::db::Connection::open(plant.toStdString());
    const char *const tables[] = {"SINGLECOMMAND",   "DOUBLECOMMAND", "REGULATINGSTEPCOMMAND",
                                  "TELECOMANDOSTEP", "IEC_ADDR_LIST", "OCCUPAZIONEPOSIZIONEPUNTI"};
    const auto rows = [&] {
        std::vector<long long> n;
        for (const char *table : tables)
            n.push_back(db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt());
        return n;
    };
    const std::vector<long long> before = rows();
    const QChar nul(u'\0');
    for (const EndingEntry &e : kEndingEntries) {
        for (const bool off :
             e.onAndOff ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
            SCOPED_TRACE(std::string(e.item) + (off ? " Off" : " On"));
            QAction *item = main->menuItem(QLatin1String(e.item));
            ASSERT_NE(item, nullptr);
            item->trigger();
            const auto windows = main->mdiArea()->subWindowList();
            ASSERT_EQ(windows.size(), 1);
            QWidget *f = windows.first()->widget();
            act(f, "Add");
            QTest::keyClicks(child<QPlainTextEdit>(f, "MemoDescr"), QStringLiteral("feeder"));
            child<QComboBox>(f, "ComboBoxSk")->setCurrentIndex(0);
            pickPosition(f, e.position);
            QLineEdit *address = child<QLineEdit>(f, "EditStructAddr");
            QTest::keyClick(address, Qt::Key_Home);
            QTest::keyClicks(address, QStringLiteral("00000310"));
            child<QCheckBox>(f, off ? "CheckBoxTriggerOff" : "CheckBoxTrigger")->click();
            QTest::keyClicks(child<QLineEdit>(f, off          ? "EditAutomEndOff"
                                                 : e.onAndOff ? "EditAutomEndOn"
                                                              : "EditAutomEnd"),
                             QStringLiteral("12"));
            chooseByKeys(child<QComboBox>(f, off ? "ComboBoxAsduTypeOff" : "ComboBoxAsduType"), 4);
            QLineEdit *level = child<QLineEdit>(f, off ? "EditTriggerOff" : "EditTrigger");
            ASSERT_TRUE(level->isVisible());
            const struct
            {
                const char *name;
                QString text;
                bool typed;
            } inputs[] = {
                {"TypedLetter", QStringLiteral("1a"), true},
                {"TypedPastTheColumn", QStringLiteral("99999999999"), true},
                {"PastedNulAfterANumber", QStringLiteral("350") + nul + QStringLiteral("ab"),
                 false},
            };
            for (const auto &in : inputs) {
                if (e.digitsOnly && in.name == std::string("TypedLetter"))
                    continue; // the filter leaves "1", a level
                SCOPED_TRACE(in.name);
                boxes.clear();
                level->setFocus();
                level->selectAll();
                QTest::keyClick(level, Qt::Key_Backspace);
                if (in.typed) {
                    QTest::keyClicks(level, in.text);
                } else {
                    QGuiApplication::clipboard()->setText(in.text);
                    level->paste();
                }
                child<QPlainTextEdit>(f, "MemoDescr")->setFocus();
                act(f, "Apply");
                const bool keptOut = e.digitsOnly && !in.typed;
                EXPECT_EQ(level->text(), keptOut ? QString() : in.text);
                ASSERT_EQ(boxes.boxes().size(), 1u);
                EXPECT_EQ(boxes.boxes()[0].text,
                          keptOut
                              ? QStringLiteral("Trigger Level not defined")
                              : QStringLiteral("'%1' is not a valid integer value").arg(in.text));
                if (!keptOut) {
                    EXPECT_EQ(f->focusWidget(), level);
                }
            }
            boxes.setAnswer(platform::ui::Answer::Yes);
            main->mdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(rows(), before);
}

} // namespace
} // namespace plantforge
