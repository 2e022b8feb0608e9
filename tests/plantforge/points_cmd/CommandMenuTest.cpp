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
    SessionValues::reset();
    platform::ui::MessageBoxHook boxes;
    auto main = std::make_unique<TFormMain>(tree.options());
    registerLocalCommandEditors(main->editors());
    main->show();
    SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    ASSERT_TRUE(main->OpenPlant(plant));
    main->TimerCheckMenuTimer();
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

} // namespace
} // namespace plantforge
