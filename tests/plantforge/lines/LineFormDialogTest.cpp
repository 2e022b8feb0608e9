// The one window every line form opens in, as the hub makes it for each line type: named after
// its form, captioned by it, inside a small screen, and framed as that line's window is.
#include "LinesFixture.h"

#include <QDialog>

namespace linestest {
namespace {

class LineWindow : public LinesFixture
{
};

TEST_F(LineWindow, EachLineTypeGetsItsOwnFrameInsideASmallScreen)
{
    struct Case
    {
        int type;
        const char *name;
        bool fixedSize;     // the 104 master's window cannot be dragged larger
        bool fixedSizeHint; // the serial master's title bar offers no resizing
    } cases[] = {
        {1, "FrmCnfProt101Window", false, false},
        {2, "FrmCnfProt104Window", false, false},
        {3, "FrmCnfProt101MstWindow", false, true},
        {4, "FrmCnfProtBrixWindow", false, false},
        {5, "FrmCnfProtBraxWindow", false, false},
        {6, "FrmCnfProtVolpenWindow", false, false},
        {8, "FrmCnfProtBrixWindow", false, false},
        {9, "FrmCnfProtBrixWindow", false, false},
        {14, "FrmCnfProt101MstWindow", false, true},
        {15, "FrmCnfProt104_MstWindow", true, false},
        {16, "FrmCnfProt104_GPRS_PassWindow", false, false},
        {17, "FrmCnfProt101MstWindow", false, true},
    };
    card(18, 0, 2);
    card(27, 0, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<plantforge::LineFormDialog> window = lineWindow(c.type);
        ASSERT_NE(window, nullptr);
        window->LoadProtocol(line(c.type), c.type);
        EXPECT_EQ(window->objectName().toStdString(), c.name);
        QWidget *form = window->form();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->parentWidget(), window.get());
        EXPECT_FALSE(window->windowTitle().isEmpty());
        EXPECT_EQ(window->windowTitle(), form->windowTitle());
        EXPECT_LE(window->width(), 1024);
        EXPECT_LE(window->height(), 600);
        // The window is sized for the form, not left at a default size.
        EXPECT_GE(window->width(), form->minimumSizeHint().width());
        EXPECT_EQ(window->minimumSize() == window->maximumSize(), c.fixedSize);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint),
                  c.fixedSizeHint);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Closed without a save: not accepted.
        window->show();
        form->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
    }
}

} // namespace
} // namespace linestest
