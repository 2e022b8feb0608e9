// The tallest command form on a small screen, as the offscreen platform draws it.
#include "support/Screenshot.h"
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_tc_double2cnt.h"

namespace plantforge::test {
namespace {

using CommandScreen = CommandTest;

// The four-contact double command, the tallest of the forms, with both blocks in use.
TEST_F(CommandScreen, TheDoubleCommandFitsASmallScreen)
{
    card(16, 0, 3);
    auto *f = open<Tfrm_tc_double2cnt>();
    trigger(f, "Add");
    click(f, "CheckBoxTrigger");
    click(f, "CheckBoxTriggerOff");
    chooseItem(f, "ComboBoxAsduType", 4);
    const support::Shot shot =
        support::grabInScreen(f, QStringLiteral("double-command-editor-1024x600"));
    ASSERT_FALSE(shot.path.isEmpty());
    for (const char *name : {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonSelPos",
                             "EditTrigger", "RadioGroupThreshold", "RadioGroupTriggerOff",
                             "EditLong1", "CBModality", "CBLocPrint"}) {
        SCOPED_TRACE(name);
        auto *w = child<QWidget>(f, name);
        const QRect at(w->mapTo(f, QPoint()), w->size());
        EXPECT_TRUE(shot.visible.contains(at))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
            << shot.visible.width() << "x" << shot.visible.height();
    }
}

} // namespace
} // namespace plantforge::test
