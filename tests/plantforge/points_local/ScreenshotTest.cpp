// The single point editor on a small screen, as the offscreen platform draws it, for review.
#include "support/Screenshot.h"
#include "LocalPointFixture.h"
#include "plantforge/points_local/Tfrm_telemis_ana.h"
#include "plantforge/points_local/Tform_ts_integr_totals.h"
#include "plantforge/points_local/Tform_ts_semplice.h"
#include "plantforge/points_local/Tform_ts_step_ana.h"
#include "plantforge/points_local/Tfrm_telemis_digit.h"
#include "plantforge/points_local/Tfrm_ts_bitstr.h"
#include "plantforge/points_local/Tfrm_sp_rce.h"
#include "plantforge/points_local/Tfrm_ts_step_dig.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <functional>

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
    const support::ScrolledShot shot =
        support::grabScrolledInScreen(f, QStringLiteral("single-point-editor-1024x600"), scroll);
    ASSERT_FALSE(shot.path.isEmpty());
    EXPECT_FALSE(shot.vertical) << scroll->widget()->minimumSizeHint().height();
    EXPECT_FALSE(shot.horizontal) << scroll->widget()->minimumSizeHint().width();
    for (const char *name : {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonNext"}) {
        SCOPED_TRACE(name);
        auto *button = child<QAbstractButton>(f, name);
        const QRect at(button->mapTo(f, QPoint()), button->size());
        EXPECT_TRUE(shot.visible.contains(at)) << at.y() << " of " << shot.visible.height();
    }
}

struct EditorCase
{
    const char *name;
    int cardType;
    std::function<QWidget *(platform::db::Connection &)> make;
    const char *page; // the kind's page shown in the picture, or nullptr
};

template <class Form> QWidget *makeForm(platform::db::Connection &db)
{
    return new Form(db);
}

const EditorCase kEditors[] = {
    {"analog-measure-editor", 6, &makeForm<Tfrm_telemis_ana>, "PageControl"},
    {"digital-measure-editor", 3, &makeForm<Tfrm_telemis_digit>, "PageControl"},
    {"bitstring-editor", 3, &makeForm<Tfrm_ts_bitstr>, nullptr},
    {"integrated-totals-editor", 3, &makeForm<Tform_ts_integr_totals>, nullptr},
    {"analog-step-position-editor", 6, &makeForm<Tform_ts_step_ana>, nullptr},
    {"digital-step-position-editor", 3, &makeForm<Tfrm_ts_step_dig>, nullptr},
    {"rce-single-point-editor", 3, &makeForm<Tfrm_sp_rce>, nullptr},
};

class EditorScreenshot : public LocalPointTest, public testing::WithParamInterface<EditorCase>
{
};

// Each editor's pages fit a 1024x600 screen whole: its client area needs no scroll bar.
TEST_P(EditorScreenshot, FitsASmallScreenWithoutScrolling)
{
    const EditorCase &c = GetParam();
    card(c.cardType, 1, 3);
    QWidget *f = c.make(db());
    keep(f);
    f->show();
    trigger(f, "Add");
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("tap changer 1"));
    auto *scroll = child<QScrollArea>(f, "ScrollClientArea");
    ASSERT_NE(scroll, nullptr);
    for (int page = 0; page < (c.page ? 2 : 1); ++page) {
        SCOPED_TRACE(page);
        if (c.page)
            child<QTabWidget>(f, c.page)->setCurrentIndex(page);
        const support::ScrolledShot shot = support::grabScrolledInScreen(
            f, QStringLiteral("%1-%2-1024x600").arg(QLatin1String(c.name)).arg(page + 1), scroll);
        ASSERT_FALSE(shot.path.isEmpty());
        EXPECT_FALSE(shot.vertical);
        EXPECT_FALSE(shot.horizontal);
        auto *ok = child<QAbstractButton>(f, "ButtonOk");
        EXPECT_TRUE(shot.visible.contains(QRect(ok->mapTo(f, QPoint()), ok->size())));
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorScreenshot, testing::ValuesIn(kEditors),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             std::erase(n, '-');
                             return n;
                         });

} // namespace
} // namespace plantforge::test
