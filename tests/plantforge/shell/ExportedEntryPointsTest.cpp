// The library entry points a host program calls.
#include "ShellFixture.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/shell/ExportedEntryPoints.h"
#include "plantforge/shell/TFormMain.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTimer>

namespace {

class EntryPoints : public testing::Test
{
protected:
    void SetUp() override
    {
        plantforge::SessionValues::reset();
        plantforge::ShellOptions options = tree.options();
        options.dialogs.creationChoices = [] {
            return std::optional<plantforge::PlantChoices>(plantforge::PlantChoices{});
        };
        plantforge::setHostedShellOptions(options);
        _CfgDllInit(nullptr);
        ASSERT_NE(plantforge::hostedMainWindow(), nullptr);
    }
    void TearDown() override { plantforge::releaseHostedMainWindow(); }

    shelltest::ProgramTree tree;
};

TEST_F(EntryPoints, InitCreatesOneInvisibleMainWindow)
{
    plantforge::TFormMain *first = plantforge::hostedMainWindow();
    _CfgDllInit(nullptr);
    EXPECT_EQ(plantforge::hostedMainWindow(), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(_GetMainMenuPtr(), first->menuBar());
    EXPECT_EQ(plantforge::SessionValues::cidTemplatePath(),
              tree.path(QStringLiteral("Template/template_goose.cid")));
}

TEST_F(EntryPoints, CreatePlantCreatesAndClosesIt)
{
    const QString plant = tree.plant(QStringLiteral("host.mdb"));
    EXPECT_TRUE(_CreatePlant(tree.templatePath().toLocal8Bit().constData(),
                             plant.toLocal8Bit().constData(), ""));
    EXPECT_FALSE(plantforge::hostedMainWindow()->PlantOpen());
    EXPECT_EQ(shelltest::count(plant, "SELECT count(*) FROM SINGLEPOINTINFORMATION"), 64);
}

TEST_F(EntryPoints, EditActionRunsTheItemOnThePlantUntilItsEditorCloses)
{
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    plantforge::TFormMain *main = plantforge::hostedMainWindow();
    bool plantWasOpen = false;
    bool shownAsWindow = false;
    main->editors().add(QStringLiteral("Communications1"),
                        [&](plantforge::EditorContext &, const QVariant &) -> QWidget * {
                            plantWasOpen = main->PlantOpen();
                            auto *editor = new QWidget;
                            // The user sees the editor and closes it with its window frame;
                            // an editor that never shows so is closed after a while.
                            auto *watch = new QTimer(editor);
                            watch->setInterval(0);
                            QObject::connect(
                                watch, &QTimer::timeout, editor,
                                [editor, watch, &shownAsWindow, tries = 100]() mutable {
                                    shownAsWindow = editor->isVisible() && editor->isWindow();
                                    if (shownAsWindow || --tries == 0) {
                                        watch->stop();
                                        editor->close();
                                    }
                                });
                            watch->start();
                            return editor;
                        });
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    EXPECT_EQ(_EditAction(plant.toLocal8Bit().constData(), "/x/ieds.tgz", "Communications1"), 0);
    EXPECT_TRUE(plantWasOpen);
    EXPECT_TRUE(shownAsWindow);
    EXPECT_EQ(plantforge::SessionValues::scdRepositoryPath(), QStringLiteral("/x/ieds.tgz"));
    EXPECT_FALSE(main->PlantOpen());
    EXPECT_FALSE(main->editorActive());

    plantforge::SessionValues::setScdRepositoryPath(QString());
    EXPECT_EQ(_EditAction(plant.toLocal8Bit().constData(), "/y.tgz", "NoSuchItem"), 0);
    EXPECT_TRUE(plantforge::SessionValues::scdRepositoryPath().isEmpty());
}

TEST_F(EntryPoints, GenerateCidNeedsTheIedNamesAndAGenerator)
{
    const QString named = tree.makePlant(
        QStringLiteral("n.mdb"), "UPDATE PARAMETRI_GENERALI SET IED_NAME = 'RTU', AP_NAME = 'S1'");
    const QString unnamed =
        tree.makePlant(QStringLiteral("u.mdb"), "UPDATE PARAMETRI_GENERALI SET IED_NAME = NULL");
    EXPECT_FALSE(_GenerateCid(named.toLocal8Bit().constData(), "/tmp/x.cid", false));
    int calls = 0;
    plantforge::setCidGenerator([&](plantforge::TFormMain &m, const QString &cid) {
        ++calls;
        EXPECT_TRUE(m.PlantOpen());
        EXPECT_EQ(cid, QStringLiteral("/tmp/x.cid"));
        return true;
    });
    EXPECT_TRUE(_GenerateCid(named.toLocal8Bit().constData(), "/tmp/x.cid", false));
    EXPECT_FALSE(_GenerateCid(unnamed.toLocal8Bit().constData(), "/tmp/x.cid", false));
    plantforge::setCidGenerator({});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(plantforge::hostedMainWindow()->PlantOpen());
}

} // namespace
