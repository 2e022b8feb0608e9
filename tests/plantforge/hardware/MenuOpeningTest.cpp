// The hardware editors as the main window opens them from their menu items.
#include "support/ModalHelper.h"
#include "support/TemplateCopy.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/hardware/HardwareEditors.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "plantforge/shell/ShellOptions.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <memory>

namespace hardwaretest {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

class HardwareMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir root(m_dir.path());
        for (const char *sub : {"bin", "Template", "ImpiantiRTU", "Temp", "settings"})
            root.mkpath(QString::fromLatin1(sub));
        qputenv("VRNO_SETTINGS_DIR", root.filePath(QStringLiteral("settings")).toLocal8Bit());
        m_plant = root.filePath(QStringLiteral("ImpiantiRTU/a.mdb"));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(support::templatePath().string()), m_plant));
        QFile::setPermissions(m_plant, QFile::ReadOwner | QFile::WriteOwner);
        plantforge::ShellOptions o;
        o.folders = plantforge::ProgramFolders(root.filePath(QStringLiteral("bin")));
        o.sharedBlockName.clear();
        o.passwordIterations = 1000;
        o.traceHooks.beep = [] {};
        o.traceHooks.terminate = [] { ADD_FAILURE() << "the program would have ended"; };
        m_main = std::make_unique<plantforge::TFormMain>(std::move(o));
        plantforge::registerHardwareEditors(m_main->editors());
    }
    void TearDown() override
    {
        MessageBoxHook hook(Answer::Yes);
        m_main.reset();
    }
    void setRtuType(int type)
    {
        auto db = platform::db::Connection::open(m_plant.toStdString());
        db.execute("UPDATE Parametri_Generali SET Rtu_type = ?", {type});
    }
    QString openedChild(const char *item)
    {
        if (!m_main->OpenEditorForm(QString::fromLatin1(item)))
            return {};
        const auto windows = m_main->mdiArea()->subWindowList();
        return windows.isEmpty() ? QString() : windows.constLast()->widget()->objectName();
    }

    QTemporaryDir m_dir;
    QString m_plant;
    std::unique_ptr<plantforge::TFormMain> m_main;
};

TEST_F(HardwareMenuTest, EquipmentOpensTheOverviewOfANormalRtu)
{
    setRtuType(1);
    ASSERT_TRUE(m_main->OpenPlant(m_plant));
    EXPECT_EQ(openedChild("Equipment"), QStringLiteral("TFrmEquipPrimo"));
}

TEST_F(HardwareMenuTest, EquipmentOpensTheSmallRtuEditorModally)
{
    setRtuType(2);
    ASSERT_TRUE(m_main->OpenPlant(m_plant));
    bool shown = false;
    support::whenModal<plantforge::TFrmEquipRtuSmall>([&](plantforge::TFrmEquipRtuSmall &d) {
        shown = true;
        d.accept();
    });
    m_main->OpenEditorForm(QStringLiteral("Equipment"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_main->mdiArea()->subWindowList().isEmpty());
}

TEST_F(HardwareMenuTest, PowerConsumptionOpensTheReport)
{
    ASSERT_TRUE(m_main->OpenPlant(m_plant));
    EXPECT_EQ(openedChild("PowerConsumption1"), QStringLiteral("TFrmConsumo"));
}

} // namespace
} // namespace hardwaretest
