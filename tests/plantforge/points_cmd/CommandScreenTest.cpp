// The tallest command form on a small screen, as the offscreen platform draws it.
#include "support/Screenshot.h"
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_tc_double2cnt.h"

#include <QAbstractScrollArea>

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
    // Every control lies within the screen and within the viewport of any scroll area it sits
    // in, with nothing scrolled away.
    const char *names[] = {"ButtonOk",    "ButtonApply",          "ButtonCancel",
                           "ButtonSelPos", "ComboBoxSk",          "EditTrigger",
                           "RadioGroupThreshold", "RadioGroupTriggerOff", "EditLong1",
                           "CBModality",  "CBLocPrint",           "EditAutomEndOff"};
    std::vector<std::string> hidden;
    const support::Shot shot = support::grabInScreen(
        f, QStringLiteral("double-command-editor-1024x600"), {1024, 600}, [&] {
            for (const char *name : names) {
                auto *w = child<QWidget>(f, name);
                for (QWidget *p = w->parentWidget(); p && p != f; p = p->parentWidget()) {
                    auto *scroll = qobject_cast<QAbstractScrollArea *>(p);
                    if (!scroll)
                        continue;
                    const QRect at(w->mapTo(scroll->viewport(), QPoint()), w->size());
                    if (!scroll->viewport()->rect().contains(at))
                        hidden.push_back(name);
                }
            }
        });
    ASSERT_FALSE(shot.path.isEmpty());
    EXPECT_EQ(hidden, std::vector<std::string>{});
    for (const char *name : names) {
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
