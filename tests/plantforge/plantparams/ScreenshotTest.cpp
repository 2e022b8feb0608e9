// The general parameters and the zones on a small screen, as the offscreen platform draws them.
#include "support/Screenshot.h"
#include "CellParmFixture.h"

#include "plantforge/plantparams/TFrmCnfZone.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace plantparamstest;

namespace {

using Screenshot = CellParm;

// Ok and Cancel of a form stay on screen.
void expectButtonsShown(QWidget *form, const QRect &visible)
{
    for (const char *name : {"ButtonOk", "ButtonCancel"}) {
        SCOPED_TRACE(name);
        auto *button = find<QAbstractButton>(form, name);
        ASSERT_NE(button, nullptr);
        const QRect at(button->mapTo(form, QPoint()), button->size());
        EXPECT_TRUE(visible.contains(at)) << at.y() << " of " << visible.height();
    }
}

TEST_F(Screenshot, GeneralParametersFitASmallScreen)
{
    // Every page fits, the tallest included, so the form scrolls nothing on any of them.
    const char *pages[] = {"general-parameters-1024x600", "general-parameters-time-sync-1024x600",
                           "general-parameters-multicast-1024x600"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(pages[page]);
        auto form = open();
        auto *tabs = find<QTabWidget>(form.get(), "PageControlGeneral");
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(page);
        if (page == 1) // the source with the most settings
            click(form.get(), "RadioButtonPTPv2");
        auto *scroll = find<QScrollArea>(form.get(), "ScrollClientArea");
        ASSERT_NE(scroll, nullptr);
        const support::ScrolledShot shot =
            support::grabScrolledInScreen(form.get(), QString::fromLatin1(pages[page]), scroll);
        ASSERT_FALSE(shot.path.isEmpty());
        EXPECT_FALSE(shot.vertical) << scroll->widget()->minimumSizeHint().height();
        EXPECT_FALSE(shot.horizontal) << scroll->widget()->minimumSizeHint().width();
        expectButtonsShown(form.get(), shot.visible);
    }
}

TEST_F(Screenshot, ZonesShowEveryRowAndWholeHeaders)
{
    db().execute("INSERT INTO ZONE (ZONA, ID_TC, ID_TS) VALUES (4, 700, 800)");
    plantforge::TFrmCnfZone form(db());
    // Everything fits, so the form scrolls nothing.
    auto *scroll = find<QScrollArea>(&form, "ScrollClientArea");
    ASSERT_NE(scroll, nullptr);
    const support::ScrolledShot shot =
        support::grabScrolledInScreen(&form, QStringLiteral("zones-1024x600"), scroll);
    EXPECT_FALSE(shot.vertical) << scroll->widget()->minimumSizeHint().height();
    EXPECT_FALSE(shot.horizontal) << scroll->widget()->minimumSizeHint().width();
    ASSERT_FALSE(shot.path.isEmpty());
    expectButtonsShown(&form, shot.visible);
    auto *grid = find<QTableWidget>(&form, "DrawGridZone");
    // All 16 rows on screen at once, and each header as wide as its caption.
    EXPECT_GE(grid->viewport()->height(), 16 * grid->rowHeight(0));
    const QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < 2; ++c)
        EXPECT_GE(header->sectionSize(c),
                  header->fontMetrics().horizontalAdvance(grid->horizontalHeaderItem(c)->text()));
}

} // namespace
