// The automation entries of "ZEKB" and "Plant": each follows its bit of ZEKA_TYPE and opens
// its editor; a multicast row made through the menu lands in its table.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/automation/AutomationEditors.h"
#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <memory>

namespace plantforge {
namespace {

struct EntryCase
{
    const char *item, *form, *caption;
    int zekaBit; // -1: a plant menu item
};

const EntryCase kEntries[] = {
    {"LogicheAnd1", "FormLogicheAnd", "Logiche And", 0},
    {"LogiceSRR1", "FormLogicheSrr", "SRR Logics", 0},
    {"TestCommand1", "FormTestCommand", "Multicast", 0},
    {"CarichiLogici1", "FormCaricoLogico", "Carichi Logici", 1},
    {"Armamenti1", "FormArmamentiNew",
     " Associazione Carico <-> Bistring attivazione dinamica armamenti", 1},
    {"AnomaliaRete", "FormAnomaliaRete", "Anomalia Rete", 1},
    {"BooleanExpressions1", "FormBoolExpr", "Automation Boolean Expressions", -1},
};

class AutomationMenu : public testing::TestWithParam<int>
{
};

TEST_P(AutomationMenu, EntriesFollowTheirBitAndOpenTheirEditors)
{
    const int zeka = GetParam();
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(
        QStringLiteral("a.mdb"),
        "UPDATE PARAMETRI_GENERALI SET ProtVers = 2, Tipo_Identificazione = 0, ZEKA_TYPE = " +
            std::to_string(zeka) +
            ";"
            "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, TIPOPUNTO, DESCRIZIONE) VALUES "
            "(900, 10, 'test command received');"
            "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, AUTOM_INDX) VALUES (900, 0, 900, 91);");
    SessionValues::reset();
    platform::ui::MessageBoxHook boxes;
    auto main = std::make_unique<TFormMain>(tree.options());
    registerAutomationEditors(main->editors());
    main->show();
    SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    ASSERT_TRUE(main->OpenPlant(plant));
    main->TimerCheckMenuTimer();
    emit main->submenu(QStringLiteral("ZEKB1"))->aboutToShow();

    for (const EntryCase &e : kEntries) {
        SCOPED_TRACE(e.item);
        QAction *item = main->menuItem(QLatin1String(e.item));
        ASSERT_NE(item, nullptr);
        const bool enabled = e.zekaBit < 0 || (zeka & (1 << e.zekaBit)) != 0;
        EXPECT_EQ(item->isEnabled(), enabled);
        if (!enabled)
            continue;
        item->trigger();
        const auto windows = main->mdiArea()->subWindowList();
        ASSERT_EQ(windows.size(), 1);
        QWidget *f = windows.first()->widget();
        EXPECT_EQ(f->objectName(), QLatin1String(e.form));
        EXPECT_EQ(f->windowTitle(), QLatin1String(e.caption));
        if (QLatin1String(e.item) == QLatin1String("TestCommand1")) {
            f->findChild<QAction *>(QStringLiteral("Add"))->trigger();
            for (const auto &[name, text] : {std::pair{"EditObjNumber1", "91"},
                                             std::pair{"EditIOAMulticast", "4001"},
                                             std::pair{"EditCAMulticast", "3"}})
                QTest::keyClicks(f->findChild<QLineEdit *>(QLatin1String(name)),
                                 QLatin1String(text));
            EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("EditDescr1"))->text(),
                      QStringLiteral("test command received"));
            f->findChild<QAction *>(QStringLiteral("Apply"))->trigger();
            EXPECT_TRUE(boxes.boxes().empty());
        }
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (zeka & 1) {
        auto db = platform::db::Connection::open(plant.toStdString());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MULTICAST WHERE AUTOM_INDEX = 91 AND "
                            "IOA = 4001 AND CA = 3")
                      .toInt(),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(ZekaTypes, AutomationMenu, testing::Values(1, 2, 3));

} // namespace
} // namespace plantforge
