// A new plant's datasets through the main window: "Plant" -> "Create DataSet" -> "Buffered"
// renumbers the plant's first buffered dataset, with the load-shedding points that name it, adds
// one, and cannot delete the one the points name.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/editors/RegisterEditors.h"
#include "plantforge/iec61850/TFormBaseDataSet.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

namespace {

TEST(DataSetRoad, TheBufferedEditorOfANewPlantCarriesItsPointsAlong)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.plant(QStringLiteral("new.mdb"));
    plantforge::ShellOptions options = tree.options();
    options.dialogs.newPlant = [&](const QString &, const QString &) { return plant; };
    options.dialogs.creationChoices = []() -> std::optional<plantforge::PlantChoices> {
        return plantforge::PlantChoices{false, false, false};
    };
    plantforge::SessionValues::reset();
    auto main = std::make_unique<plantforge::TFormMain>(std::move(options));
    plantforge::registerAllEditors(main->editors());
    main->show();
    main->menuItem(QStringLiteral("MnuNewPlant"))->trigger();
    ASSERT_TRUE(main->PlantOpen());
    auto db = platform::db::Connection::open(plant.toStdString());
    const auto one = [&](const std::string &sql) { return db.scalar(sql).toText(); };
    const std::string named4 = one("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE DATASET_ID = 4");
    ASSERT_NE(named4, "0") << "plant creation puts its load-shedding points on dataset 4";

    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    main->TimerCheckMenuTimer();
    QAction *item = main->menuItem(QStringLiteral("Buffered1"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    auto *form = main->findChild<plantforge::TFormBuffered *>();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->EditDataIndx->text(), QStringLiteral("1"));
    const auto click = [form](const char *name) { form->findChild<QToolButton *>(QLatin1String(name))->click(); };

    form->EditDataIndx->setText(QStringLiteral("3"));
    click("ButtonApply");
    EXPECT_EQ(one("SELECT GROUP_CONCAT(ID || ':' || TYPE || '/' || INDX) FROM (SELECT * FROM DATASET_LIST ORDER BY ID)"),
              "5:2/1,6:3/1,10:1/3");
    EXPECT_EQ(one("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE DATASET_ID = 10"), named4);
    EXPECT_EQ(one("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE DATASET_ID = 4"), "0");

    click("ButtonAdd");
    EXPECT_EQ(form->EditDataIndx->text(), QStringLiteral("4"));
    click("ButtonApply");
    EXPECT_EQ(one("SELECT ID || ':' || INDX || '/' || DATASETTIME FROM DATASET_LIST WHERE TYPE = 1 ORDER BY ID DESC"),
              "13:4/-1");

    click("Button2"); // back to the first, the one the points name
    ASSERT_EQ(form->CurrentKeyText(), QStringLiteral("10"));
    {
        platform::ui::MessageBoxHook boxes;
        click("ButtonDel");
        EXPECT_EQ(support::boxTexts(boxes),
                  QStringList{QStringLiteral("DataSet used by %1 point rows: it cannot be deleted")
                                  .arg(QString::fromStdString(named4))});
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM DATASET_LIST WHERE ID = 10"), "1");
    main->ClosePlant();
    plantforge::SessionValues::reset();
}

} // namespace
