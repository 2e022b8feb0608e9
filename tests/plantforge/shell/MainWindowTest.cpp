// The main window in-process: start-up, login, -plant, File menu and the enabling rules.
#include "ShellFixture.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/MenuTree.h"
#include "plantforge/shell/PlantSession.h"
#include "plantforge/shell/TFormMain.h"
#include "plantforge/shell/TLogin.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using plantforge::TFormMain;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

class FakeEditor : public QWidget
{
public:
    explicit FakeEditor(bool closes = true) : m_closes(closes) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (m_closes)
            event->accept();
        else
            event->ignore();
    }

private:
    bool m_closes;
};

plantforge::EditorFactory fakeEditor(bool closes = true)
{
    return [closes](plantforge::EditorContext &, const QVariant &) -> QWidget * {
        return new FakeEditor(closes);
    };
}

std::unique_ptr<TFormMain> makeMain(const shelltest::ProgramTree &tree,
                                    plantforge::ShellOptions options)
{
    plantforge::SessionValues::reset();
    Q_UNUSED(tree);
    return std::make_unique<TFormMain>(std::move(options));
}

std::unique_ptr<TFormMain> makeMain(const shelltest::ProgramTree &tree)
{
    return makeMain(tree, tree.options());
}

// Runs `drive` on the login dialog once it is shown.
void whenLoginShows(std::function<void(plantforge::TLogin &)> drive)
{
    QTimer::singleShot(0, [drive] {
        auto *login = qobject_cast<plantforge::TLogin *>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr) << "no login dialog";
        drive(*login);
    });
}

void clickChild(QWidget &parent, const char *name)
{
    auto *button = parent.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void setText(QWidget &parent, const char *name, const QString &text)
{
    auto *edit = parent.findChild<QLineEdit *>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

TEST(Startup, WithoutArgumentsShowsTheLoginAndCancelEndsTheProgram)
{
    shelltest::ProgramTree tree;
    auto main = makeMain(tree);
    bool shown = false;
    whenLoginShows([&](plantforge::TLogin &login) {
        shown = true;
        EXPECT_EQ(login.windowTitle(), QStringLiteral("Login"));
        EXPECT_EQ(login.findChild<QLineEdit *>(QStringLiteral("EditUser"))->text(),
                  QStringLiteral("user"));
        clickChild(login, "BtnCancel");
    });
    EXPECT_FALSE(main->FormCreate({QStringLiteral("plantforge")}));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(main->PlantOpen());
}

struct LoginCase
{
    const char *name;
    const char *user;
    const char *password;
    bool accepted;
    const char *message; // box shown instead, when not accepted
};

const LoginCase kLogins[] = {
    {"UserWithEmptyPassword", "user", "", true, nullptr},
    {"SuperuserWithEmptyPassword", "superuser", "", true, nullptr},
    {"WrongPassword", "user", "secret", false, "Bad password"},
    {"CapitalisedUser", "User", "", false, "Unkwnown user"},
    {"AllCapitals", "SUPERUSER", "", false, "Unkwnown user"},
    {"OtherName", "admin", "", false, "Unkwnown user"},
};

class Login : public testing::TestWithParam<LoginCase>
{
};

TEST_P(Login, AcceptsTheTwoUsersWithTheirPasswordOnly)
{
    const LoginCase &c = GetParam();
    shelltest::ProgramTree tree;
    auto main = makeMain(tree);
    MessageBoxHook hook;
    whenLoginShows([&](plantforge::TLogin &login) {
        setText(login, "EditUser", QString::fromLatin1(c.user));
        setText(login, "Pw", QString::fromLatin1(c.password));
        clickChild(login, "Btnok");
        if (login.isVisible()) // a refused login stays open: leave it
            clickChild(login, "BtnCancel");
    });
    EXPECT_EQ(main->FormCreate({QStringLiteral("plantforge")}), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(hook.boxes().empty());
        EXPECT_EQ(plantforge::SessionValues::currentUserName(), QString::fromLatin1(c.user));
    } else {
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(hook.boxes()[0].icon, platform::ui::Icon::Error);
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, Login, testing::ValuesIn(kLogins),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Startup, SuperuserShortcutOfTheHiddenPanel)
{
    shelltest::ProgramTree tree;
    auto main = makeMain(tree);
    whenLoginShows([](plantforge::TLogin &login) {
        QWidget *panel = login.findChild<QWidget *>(QStringLiteral("PanelFake"));
        ASSERT_NE(panel, nullptr);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &dbl);
    });
    EXPECT_TRUE(main->FormCreate({QStringLiteral("plantforge")}));
    EXPECT_EQ(plantforge::SessionValues::currentUserName(), QStringLiteral("superuser"));
}

TEST(Startup, PlantSwitchOpensAsSuperuserWithoutLoginAndHidesFileEntries)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    // A login dialog would block here; none may be shown.
    ASSERT_TRUE(main->FormCreate({QStringLiteral("plantforge"), QStringLiteral("-plant"), plant}));
    EXPECT_TRUE(main->PlantOpen());
    EXPECT_EQ(main->PlantPath(), plant);
    EXPECT_EQ(plantforge::SessionValues::currentUserName(), QStringLiteral("superuser"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("plantforge_shell_tests - ") + plant);
    for (const char *hidden : {"MnuOpen", "MnuNewPlant", "MnuClose", "SaveAs1", "DeletePlant", "N1",
                               "ModifyPassword1", "Download1", "Linkwatch1"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(main->menuItem(QString::fromLatin1(hidden))->isVisible());
    }
    for (const char *shown : {"Exit1", "Find1", "File1", "Services1"}) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(main->menuItem(QString::fromLatin1(shown))->isVisible());
    }
}

TEST(Startup, LaterPlantSwitchWinsAndAFailedOpenRunsOnWithoutPlant)
{
    shelltest::ProgramTree tree;
    const QString a = tree.makePlant(QStringLiteral("a.mdb"));
    const QString b = tree.makePlant(QStringLiteral("b.mdb"));
    const QString old =
        tree.makePlant(QStringLiteral("old.mdb"), "UPDATE CNFRTU_DB_VERS SET MIN = 11");
    {
        auto main = makeMain(tree);
        ASSERT_TRUE(main->FormCreate(
            {QStringLiteral("x"), QStringLiteral("-plant"), a, QStringLiteral("-plant"), b}));
        EXPECT_EQ(main->PlantPath(), b);
    }
    MessageBoxHook hook;
    auto main = makeMain(tree);
    ASSERT_TRUE(main->FormCreate({QStringLiteral("x"), QStringLiteral("-plant"), old}));
    EXPECT_FALSE(main->PlantOpen());
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, QStringLiteral("Bad database version.\nConvert plant first"));
    EXPECT_TRUE(main->menuItem(QStringLiteral("Exit1"))->isVisible());
}

TEST(Startup, ScdSwitchOnlySetsTheArchiveForTheHub)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    ASSERT_TRUE(main->FormCreate({QStringLiteral("x"), QStringLiteral("-scdrep"),
                                  QStringLiteral("/s/ieds.tgz"), QStringLiteral("-plant"), plant}));
    EXPECT_EQ(plantforge::SessionValues::scdRepositoryPath(), QStringLiteral("/s/ieds.tgz"));
    EXPECT_TRUE(main->PlantOpen());
    EXPECT_FALSE(main->editorActive());
}

TEST(Startup, CtrlThenEnterInTheUserFieldLogsInAsSuperuser)
{
    shelltest::ProgramTree tree;
    auto main = makeMain(tree);
    whenLoginShows([](plantforge::TLogin &login) {
        auto *user = login.findChild<QLineEdit *>(QStringLiteral("EditUser"));
        QTest::keyClick(user, Qt::Key_Control);
        QTest::keyClick(user, Qt::Key_Return);
    });
    EXPECT_TRUE(main->FormCreate({QStringLiteral("plantforge")}));
    EXPECT_EQ(plantforge::SessionValues::currentUserName(), QStringLiteral("superuser"));
}

TEST(Startup, PlantSwitchInLastPlaceIsIgnored)
{
    shelltest::ProgramTree tree;
    auto main = makeMain(tree);
    bool shown = false;
    whenLoginShows([&](plantforge::TLogin &login) {
        shown = true;
        clickChild(login, "BtnCancel");
    });
    EXPECT_FALSE(main->FormCreate({QStringLiteral("plantforge"), QStringLiteral("-plant")}));
    EXPECT_TRUE(shown);
}

TEST(Startup, WritesTheStartupTraceRecord)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    {
        auto main = makeMain(tree);
        main->FormCreate({QStringLiteral("x"), QStringLiteral("-plant"), plant});
    }
    QFile log(tree.path(QStringLiteral("bin/CfgVOLQ.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains(" %WAR% TRACE -  [PRC: 9999] \r\nExecuting DaskVRNO-RTU Software - "
                              "Product Code 418.903.725-B2-KX - Version 1.12.00 \r\n"));
    EXPECT_TRUE(
        text.contains(" %WAR% TRACE -  [PRC: 9999] \r\n-plant switch " + plant.toUtf8() + "\r\n"));
}

// ---- menu enabling --------------------------------------------------------------------------

struct EnableCase
{
    const char *name;
    bool plantOpen, editorOpen, superuser;
    std::vector<std::pair<const char *, bool>> expected;
};

const EnableCase kEnableCases[] = {
    {"NoPlantNoEditor",
     false,
     false,
     true,
     {{"File1", true},
      {"Plant1", false},
      {"MonitorDirection1", false},
      {"ControlDirection1", false},
      {"Services1", true},
      {"Help1", true},
      {"MnuOpen", true},
      {"MnuNewPlant", true},
      {"DeletePlant", true},
      {"Exit1", true},
      {"MnuClose", false},
      {"SaveAs1", false},
      {"Find1", false},
      {"PlantDoc", false},
      {"PowerConsumption1", false},
      {"ToolButtonNew", true},
      {"ToolButtonOpen", true},
      {"ToolButtonSave", false},
      {"ModifyPassword1", true},
      {"Download1", true},
      {"Linkwatch1", true}}},
    {"PlantOpenSuperuser",
     true,
     false,
     true,
     {{"File1", true},
      {"Plant1", true},
      {"MonitorDirection1", true},
      {"ControlDirection1", true},
      {"Services1", true},
      {"MnuOpen", false},
      {"MnuNewPlant", false},
      {"DeletePlant", false},
      {"MnuClose", true},
      {"SaveAs1", true},
      {"Find1", true},
      {"ToolButtonNew", false},
      {"ToolButtonOpen", false},
      {"ToolButtonSave", true},
      {"General", true},
      {"Communications1", true},
      {"Identification", true}}},
    {"PlantOpenUser",
     true,
     false,
     false,
     {{"Plant1", true},
      {"General", false},
      {"Communications1", false},
      {"Identification", true},
      {"MnuClose", true}}},
    {"EditorOpen",
     true,
     true,
     true,
     {{"File1", false},
      {"Plant1", false},
      {"MonitorDirection1", false},
      {"ControlDirection1", false},
      {"Services1", false},
      {"Help1", true},
      {"ToolButtonNew", false},
      {"ToolButtonOpen", false},
      {"ToolButtonSave", false},
      {"MnuClose", true},
      {"Find1", true}}},
};

class MenuEnabling : public testing::TestWithParam<EnableCase>
{
};

TEST_P(MenuEnabling, FollowsPlantEditorAndUserLevel)
{
    const EnableCase &c = GetParam();
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    for (const char *name :
         {"General", "Communications1", "Identification", "Find1", "PlantDoc", "PowerConsumption1"})
        main->editors().add(QString::fromLatin1(name), fakeEditor());
    plantforge::SessionValues::setCurrentUserName(c.superuser ? QStringLiteral("superuser")
                                                              : QStringLiteral("user"));
    if (c.plantOpen) {
        ASSERT_TRUE(main->OpenPlant(plant));
    }
    if (c.editorOpen) {
        ASSERT_TRUE(main->OpenEditorForm(QStringLiteral("Identification")));
    }
    main->TimerCheckMenuTimer();
    for (const auto &[name, enabled] : c.expected) {
        SCOPED_TRACE(name);
        QAction *item = main->menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MenuEnabling, testing::ValuesIn(kEnableCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MainWindow, TimerEnablesTheMenusAgainWithin100msOfClosingTheEditor)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    main->editors().add(QStringLiteral("Identification"), fakeEditor());
    ASSERT_TRUE(main->OpenPlant(plant));
    ASSERT_TRUE(main->OpenEditorForm(QStringLiteral("Identification")));
    QAction *plantMenu = main->menuItem(QStringLiteral("Plant1"));
    EXPECT_FALSE(plantMenu->isEnabled());
    main->mdiArea()->subWindowList().constFirst()->close();
    QSignalSpy spy(plantMenu, &QAction::enabledChanged);
    ASSERT_TRUE(spy.wait(300));
    EXPECT_TRUE(plantMenu->isEnabled());
}

struct ZekbCase
{
    const char *name;
    int zekaType;
    bool gooseOut;
    std::vector<const char *> enabled; // the other ruled entries are disabled
};

const ZekbCase kZekbCases[] = {
    {"Type0", 0, true, {}},
    {"Bit0", 1, false, {"LogiceSRR1", "LogicheAnd1", "TestCommand1", "TCtest1"}},
    {"Bit1WithoutGoose", 2, false, {"Armamenti1", "AnomaliaRete", "CarichiLogici1"}},
    {"Bit1WithGoose",
     2,
     true,
     {"Armamenti1", "AnomaliaRete", "CarichiLogici1", "GooseOut1", "AssociazioneCaricoGoose1"}},
    {"BothWithGoose",
     3,
     true,
     {"Armamenti1", "AnomaliaRete", "CarichiLogici1", "GooseOut1", "AssociazioneCaricoGoose1",
      "LogiceSRR1", "LogicheAnd1", "TestCommand1", "TCtest1"}},
    // Only the low 8 bits count.
    {"HighBitsIgnored", 0x100, true, {}},
};

class ZekbEnabling : public testing::TestWithParam<ZekbCase>
{
};

TEST_P(ZekbEnabling, FollowsZekaTypeBitsAndGooseOut)
{
    const ZekbCase &c = GetParam();
    const char *ruled[] = {"Armamenti1",     "LogiceSRR1",   "LogicheAnd1",
                           "CarichiLogici1", "TestCommand1", "AnomaliaRete",
                           "TCtest1",        "GooseOut1",    "AssociazioneCaricoGoose1"};
    shelltest::ProgramTree tree;
    const QString plant =
        tree.makePlant(QStringLiteral("a.mdb"),
                       "UPDATE PARAMETRI_GENERALI SET ZEKA_TYPE = " + std::to_string(c.zekaType) +
                           ", ENAB_GOOSE_OUT = " + (c.gooseOut ? "-1" : "0"));
    auto main = makeMain(tree);
    for (const char *name : ruled)
        main->editors().add(QString::fromLatin1(name), fakeEditor());
    main->editors().add(QStringLiteral("Normal16"), fakeEditor());
    ASSERT_TRUE(main->OpenPlant(plant));
    emit main->submenu(QStringLiteral("ZEKB1"))->aboutToShow();
    main->TimerCheckMenuTimer(); // the timer leaves the ZEKB entries alone
    for (const char *name : ruled) {
        SCOPED_TRACE(name);
        const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(), [&](const char *e) {
                                  return std::string(e) == name;
                              }) != c.enabled.end();
        EXPECT_EQ(main->menuItem(QString::fromLatin1(name))->isEnabled(), expected);
    }
    EXPECT_TRUE(main->menuItem(QStringLiteral("Normal16"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ZekbEnabling, testing::ValuesIn(kZekbCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Entries whose editors come with later work stay disabled until their editor is registered.
TEST(MainWindow, EntriesWithoutTheirEditorAreDisabled)
{
    const std::vector<std::string> expected = {
        "About1",
        "AddressAlarm1",
        "AnomaliaRete",
        "Armamenti1",
        "AssociazioneCaricoGoose1",
        "Authentication",
        "BONormalAutom",
        "BONormalLan",
        "BONormalSerial",
        "BOWithTimeTagAutom",
        "BOWithTimeTagLan",
        "BOWithTimeTagSerial",
        "BooleanExpressions1",
        "Buffered1",
        "BufferedWithPriority1",
        "CarichiLogici1",
        "Communications1",
        "DPNormalATS",
        "DPNormalAutom",
        "DPNormalLan",
        "DPNormalSerial",
        "DPWithTimeTagATS",
        "DPWithTimeTagAutom",
        "DPWithTimeTagLan",
        "DPWithTimeTagSerial",
        "DoubleCommand1",
        "DoubleCommandATS",
        "EnergyCounterIEC11071",
        "Equipment",
        "FileTransferParams1",
        "Find1",
        "Float1",
        "FloatwithTimeTag1",
        "General",
        "GeneralCommand1",
        "GooseOut1",
        "IECProcedures1",
        "ITNormalAutom",
        "ITNormalLan",
        "ITNormalSerial",
        "ITWithTimeTagAutom",
        "ITWithTimeTagLan",
        "ITWithTimeTagSerial",
        "Identification",
        "Identificationmessage1",
        "LocalAnaSTNormal",
        "LocalAnaSTWtt",
        "LocalAnaSetPoint",
        "LocalBONormal",
        "LocalBOWtt",
        "LocalDPNormal",
        "LocalDPWtt",
        "LocalDigSTNormal",
        "LocalDigSTWtt",
        "LocalDigSetPoint",
        "LocalITNormal",
        "LocalITWtt",
        "LocalMEAnNormal",
        "LocalMEAnWtt",
        "LocalSPDigNormal",
        "LocalSPDigWtt",
        "LocalSPNormal",
        "LocalSPRCE",
        "LocalSPWtt",
        "LocalUpDwSetPoint",
        "LogiceSRR1",
        "LogicheAnd1",
        "MENormalATS",
        "MENormalAutom",
        "MENormalSerial",
        "MEWithTimeTagATS",
        "MEWithTimeTagAutom",
        "MEWithTimeTagLan",
        "MeNormalLan",
        "MeWithTimeTagSerial",
        "MeasurandsI1",
        "MeasurandsII1",
        "MultipleAnalogSetpoint1",
        "Normal1",
        "Normal10",
        "Normal11",
        "Normal12",
        "Normal13",
        "Normal14",
        "Normal15",
        "Normal16",
        "Normal17",
        "Normal18",
        "Normal19",
        "Normal2",
        "Normal3",
        "Normal4",
        "Normal5",
        "Normal6",
        "Normal7",
        "Normal8",
        "Normal9",
        "PROXIERoutingInfo",
        "PlantDoc",
        "PlantZones1",
        "PowerConsumption1",
        "SPNormalATS",
        "SPNormalAutom",
        "SPNormalLan",
        "SPNormalSerial",
        "SPWithTimeTagATS",
        "SPWithTimeTagAutom",
        "SPWithTimeTagLan",
        "SPWithTimeTagSerial",
        "STNormalAutom",
        "STNormalLan",
        "STNormalSerial",
        "STWithTimeTagAutom",
        "STWithTimeTagLan",
        "STWithTimeTagSerial",
        "SetpointATS",
        "SetpointAutom",
        "SetpointCommand1",
        "SetpointSerial",
        "SingleCommand1",
        "SingleCommandATS",
        "StructAddrFormat",
        "TCtest1",
        "TestCommand1",
        "Timetaggedmessage1",
        "Timetaggedmessagewithrelativetime1",
        "Timetaggedmeasurandswithrelativetime1",
        "Unbuffered1",
        "WithTimeTag1",
        "WithTimeTag10",
        "WithTimeTag11",
        "WithTimeTag12",
        "WithTimeTag13",
        "WithTimeTag14",
        "WithTimeTag15",
        "WithTimeTag16",
        "WithTimeTag17",
        "WithTimeTag18",
        "WithTimeTag19",
        "WithTimeTag2",
        "WithTimeTag3",
        "WithTimeTag4",
        "WithTimeTag5",
        "WithTimeTag6",
        "WithTimeTag7",
        "WithTimeTag8",
        "WithTimeTag9",
    };
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    ASSERT_TRUE(main->OpenPlant(plant));
    main->TimerCheckMenuTimer();
    std::vector<std::string> disabled;
    for (const plantforge::MenuEntry &e : plantforge::mainMenuEntries()) {
        if (e.has(plantforge::MenuEntry::Editor) &&
            !main->menuItem(QString::fromLatin1(e.name))->isEnabled())
            disabled.push_back(e.name);
    }
    std::sort(disabled.begin(), disabled.end());
    std::vector<std::string> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(disabled, sortedExpected);
    // What the shell does itself is there from the start.
    for (const char *name :
         {"MnuClose", "SaveAs1", "Exit1", "ModifyPassword1", "Download1", "Linkwatch1"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(main->menuItem(QString::fromLatin1(name))->isEnabled());
    }
}

TEST(MainWindow, MenuCaptionsAndOrder)
{
    shelltest::ProgramTree tree;
    auto main = makeMain(tree);
    QStringList top;
    for (QAction *a : main->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"&File", "Plant", "Monitor Direction", "Control Direction",
                                "Services", "&Help"}));
    QStringList file;
    for (QAction *a : main->submenu(QStringLiteral("File1"))->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{"&Open", "&New", "&Close", "Save As..", "&Delete", "-", "&Exit"}));
    QStringList services;
    for (QAction *a : main->submenu(QStringLiteral("Services1"))->actions())
        if (a->isVisible())
            services << a->text();
    EXPECT_EQ(services, (QStringList{"&Find", "&Power Consumption", "&Modify Password",
                                     "&Download Conf.", "Monitor &RTU"}));
    QStringList toLocal;
    for (QAction *a : main->submenu(QStringLiteral("ToLocal1"))->actions())
        toLocal << a->text();
    EXPECT_EQ(toLocal, (QStringList{"1 Contact Single Command", "2 Contacts Single Command",
                                    "Single Command Continuous", "1 Contact Double Command",
                                    "2 Contacts Double Command", "Step Command", "Up/Down Setpoint",
                                    "Digital Setpoint", "Analog Setpoint",
                                    "Multiple Analog Setpoint", "Output Signal"}));
    EXPECT_TRUE(main->menuItem(QStringLiteral("FromLAN1"))->isVisible());
    for (const char *hidden : {"ZEKB2", "PlantDoc", "FromModbusMarlux1", "ToModbusMarlux1"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(main->menuItem(QString::fromLatin1(hidden))->isVisible());
    }
    EXPECT_EQ(main->menuItem(QStringLiteral("ToolButtonNew"))->toolTip(),
              QStringLiteral("New plant"));
    EXPECT_EQ(main->menuItem(QStringLiteral("ToolButtonOpen"))->toolTip(),
              QStringLiteral("Open Plant"));
    EXPECT_EQ(main->menuItem(QStringLiteral("ToolButtonSave"))->toolTip(),
              QStringLiteral("Save Plant"));
}

TEST(MainWindow, EditorEntriesPassTheirArgument)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    QVariant seen;
    main->editors().add(QStringLiteral("ITNormalAutom"),
                        [&](plantforge::EditorContext &, const QVariant &arg) {
                            seen = arg;
                            return nullptr;
                        });
    main->editors().add(QStringLiteral("WithTimeTag7"),
                        [&](plantforge::EditorContext &, const QVariant &arg) {
                            seen = arg;
                            return nullptr;
                        });
    ASSERT_TRUE(main->OpenPlant(plant));
    main->TimerCheckMenuTimer();
    main->menuItem(QStringLiteral("ITNormalAutom"))->trigger();
    EXPECT_EQ(seen, QVariant(QStringLiteral("M_IT_NA")));
    main->menuItem(QStringLiteral("WithTimeTag7"))->trigger();
    EXPECT_EQ(seen, QVariant(1));
}

// ---- File menu -------------------------------------------------------------------------------

TEST(FileMenu, NewPlantCreatesFromTheTemplateAndCancelCreatesNothing)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.plant(QStringLiteral("new.mdb"));
    plantforge::ShellOptions options = tree.options();
    QString startFolder;
    bool cancel = true;
    options.dialogs.newPlant = [&](const QString &title, const QString &folder) {
        EXPECT_EQ(title, QStringLiteral("Save As..."));
        startFolder = folder;
        return plant;
    };
    options.dialogs.creationChoices = [&]() -> std::optional<plantforge::PlantChoices> {
        if (cancel)
            return std::nullopt;
        return plantforge::PlantChoices{false, false, false};
    };
    auto main = makeMain(tree, options);
    main->menuItem(QStringLiteral("MnuNewPlant"))->trigger();
    EXPECT_FALSE(QFile::exists(plant));
    EXPECT_FALSE(main->PlantOpen());
    EXPECT_EQ(startFolder, tree.path(QStringLiteral("ImpiantiRTU")));

    cancel = false;
    main->menuItem(QStringLiteral("MnuNewPlant"))->trigger();
    EXPECT_TRUE(main->PlantOpen());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("plantforge_shell_tests - ") + plant);
    EXPECT_EQ(plantforge::SessionValues::cidTemplatePath(),
              tree.path(QStringLiteral("Template/template_goose.cid")));
    EXPECT_EQ(main->database().scalar("SELECT Rtu_type FROM PARAMETRI_GENERALI").toInt(), 2);
    EXPECT_EQ(main->database().scalar("SELECT count(*) FROM SINGLEPOINTINFORMATION").toInt(), 64);
}

struct RefusedCase
{
    const char *name;
    std::string sql;
    const char *message;
};

const RefusedCase kRefused[] = {
    {"OtherVersion", "UPDATE CNFRTU_DB_VERS SET MIN = 13",
     "Bad database version.\nConvert plant first"},
    {"OtherProduct", "UPDATE CNFRTU_DB_VERS SET COD_PROD = 'x'", "Bad database or product version"},
    {"NoVersionTable", "DROP TABLE CNFRTU_DB_VERS", "Bad database or product version"},
};

class FileOpenRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(FileOpenRefused, ShowsItsMessageAndLeavesNoPlantOpen)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("p.mdb"), GetParam().sql);
    plantforge::ShellOptions options = tree.options();
    options.dialogs.openPlant = [&](const QString &title, const QString &) {
        EXPECT_EQ(title, QStringLiteral("Open"));
        return plant;
    };
    auto main = makeMain(tree, options);
    MessageBoxHook hook;
    main->menuItem(QStringLiteral("MnuOpen"))->trigger();
    EXPECT_FALSE(main->PlantOpen());
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, QString::fromLatin1(GetParam().message));
    EXPECT_EQ(hook.boxes()[0].caption, QStringLiteral("plantforge_shell_tests"));
}

INSTANTIATE_TEST_SUITE_P(FileMenu, FileOpenRefused, testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FileMenu, SaveAsContinuesOnTheCopyAndCloseClosesIt)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    const QString copy = tree.plant(QStringLiteral("copy.mdb"));
    plantforge::ShellOptions options = tree.options();
    options.dialogs.newPlant = [&](const QString &, const QString &) { return copy; };
    auto main = makeMain(tree, options);
    ASSERT_TRUE(main->OpenPlant(plant));
    main->menuItem(QStringLiteral("SaveAs1"))->trigger();
    EXPECT_TRUE(main->PlantOpen());
    EXPECT_EQ(main->PlantPath(), copy);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("plantforge_shell_tests - ") + copy);
    main->menuItem(QStringLiteral("MnuClose"))->trigger();
    EXPECT_FALSE(main->PlantOpen());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("plantforge_shell_tests"));
}

TEST(FileMenu, DeleteAsksAndDeletesOnlyOnYes)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    plantforge::ShellOptions options = tree.options();
    options.dialogs.deletePlant = [&](const QString &title, const QString &) {
        EXPECT_EQ(title, QStringLiteral("Delete"));
        return plant;
    };
    auto main = makeMain(tree, options);
    for (Answer answer : {Answer::No, Answer::Yes}) {
        MessageBoxHook hook(answer);
        main->menuItem(QStringLiteral("DeletePlant"))->trigger();
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].text, QStringLiteral("Are you sure to delete plant?"));
        EXPECT_EQ(QFile::exists(plant), answer == Answer::No);
    }
}

TEST(MainWindow, ExitWhileAnEditorStaysOpenKeepsTheWindow)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    auto main = makeMain(tree);
    main->editors().add(QStringLiteral("Identification"), fakeEditor(false));
    main->editors().add(QStringLiteral("PlantZones1"), fakeEditor(true));
    ASSERT_TRUE(main->OpenPlant(plant));
    main->show();
    ASSERT_TRUE(main->OpenEditorForm(QStringLiteral("Identification")));
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->editorActive());
    EXPECT_TRUE(main->PlantOpen());

    auto other = makeMain(tree);
    other->editors().add(QStringLiteral("PlantZones1"), fakeEditor(true));
    other->show();
    ASSERT_TRUE(other->OpenEditorForm(QStringLiteral("PlantZones1")));
    EXPECT_TRUE(other->close());
    EXPECT_FALSE(other->editorActive());
}

} // namespace
