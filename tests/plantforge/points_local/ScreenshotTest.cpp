// The single point editor on a small screen, as the offscreen platform draws it, for review.
#include "support/Screenshot.h"
#include "LocalPointFixture.h"
#include "plantforge/points_local/Tform_ts_semplice.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace plantforge::test {
namespace {

using Screenshot = LocalPointTest;

// Whatever the editor's height, Ok, Apply, Cancel and the record bar stay on screen.
TEST_F(Screenshot, SinglePointEditorFitsASmallScreen)
{
    card(3, 1, 3);
    auto *f = open<Tform_ts_semplice>();
    trigger(f, "Add");
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("breaker"));
    // Everything fits, so the client area scrolls nothing.
    auto *scroll = child<QScrollArea>(f, "ScrollClientArea");
    bool vertical = true, horizontal = true;
    const support::Shot shot = support::grabInScreen(
        f, QStringLiteral("single-point-editor-1024x600"), {1024, 600}, [&] {
            vertical = scroll->verticalScrollBar()->isVisible();
            horizontal = scroll->horizontalScrollBar()->isVisible();
        });
    ASSERT_FALSE(shot.path.isEmpty());
    EXPECT_FALSE(vertical) << scroll->widget()->minimumSizeHint().height();
    EXPECT_FALSE(horizontal) << scroll->widget()->minimumSizeHint().width();
    for (const char *name : {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonNext"}) {
        SCOPED_TRACE(name);
        auto *button = child<QAbstractButton>(f, name);
        const QRect at(button->mapTo(f, QPoint()), button->size());
        EXPECT_TRUE(shot.visible.contains(at)) << at.y() << " of " << shot.visible.height();
    }
}

} // namespace
} // namespace plantforge::test
