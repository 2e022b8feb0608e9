// The hardware editors as the main window opens them from their menu items.
#include "support/ModalHelper.h"
#include "support/QtPrinters.h"
#include "support/TemplateCopy.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/hardware/HardwareEditors.h"
#include "plantforge/hardware/TFrmEquipRtuSmall.h"
#include "plantforge/shell/ShellOptions.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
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

// The rack views keep the size of their design, inside the main window's client area; the main
// rack's stands 15 pixels below the client area's top.
TEST_F(HardwareMenuTest, RackViewsKeepTheirDesignSizeInsideTheClientArea)
{
    struct Case
    {
        int rtuType;
        const char *button; // of the racks overview; none: Equipment opens the view itself
        const char *view;
        QSize size;
        int top; // below the client area's top; -1: anywhere inside
    };
    const Case cases[] = {
        {1, "BitBtnTelBase", "TFrmEquipSubRid", {659, 490}, 15},
        {1, "BitBtnSub1", "TFrmEquipSubNorm", {691, 490}, -1},
        {2, nullptr, "TFrmEquipRtuSmall", {400, 490}, -1},
    };
    m_main->resize(1280, 800);
    m_main->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        setRtuType(c.rtuType);
        ASSERT_TRUE(m_main->OpenPlant(m_plant));
        QSize size;
        QRect frame;
        support::whenModal<QDialog>([&](QDialog &d) {
            EXPECT_EQ(d.objectName(), QLatin1String(c.view));
            size = d.size();
            frame = d.frameGeometry();
            d.accept();
        });
        if (c.button) {
            ASSERT_EQ(openedChild("Equipment"), QStringLiteral("TFrmEquipPrimo"));
            QWidget *overview = m_main->mdiArea()->subWindowList().constLast()->widget();
            auto *button = overview->findChild<QAbstractButton *>(QLatin1String(c.button));
            ASSERT_NE(button, nullptr);
            button->click();
            m_main->mdiArea()->closeAllSubWindows();
        } else {
            m_main->OpenEditorForm(QStringLiteral("Equipment"));
        }
        EXPECT_EQ(size, c.size);
        QWidget *viewport = m_main->mdiArea()->viewport();
        const QRect client(viewport->mapToGlobal(QPoint()), viewport->size());
        EXPECT_TRUE(client.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                            << "x" << frame.height();
        if (c.top >= 0) {
            EXPECT_EQ(frame.top(), client.top() + c.top);
        }
        m_main->ClosePlant();
    }
}

TEST_F(HardwareMenuTest, PowerConsumptionOpensTheReport)
{
    ASSERT_TRUE(m_main->OpenPlant(m_plant));
    EXPECT_EQ(openedChild("PowerConsumption1"), QStringLiteral("TFrmConsumo"));
}

} // namespace
} // namespace hardwaretest
