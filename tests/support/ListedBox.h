// A box that lists lines (platform::ui::listBox), as a test of a road that shows one sees it:
// the counts of lines each road's table runs and the checks of the box it shows.
#pragma once

#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace support {

// A list of `count` lines and the last line of its box; null where the box shows every line.
struct ListedCount
{
    int count;
    const char *more;
};

inline void PrintTo(const ListedCount &c, std::ostream *os)
{
    *os << c.count;
}

// A few lines, as many as a box shows, one more, and the counts that made boxes taller than
// the screen.
inline std::vector<ListedCount> listedCounts()
{
    return {{3, nullptr},
            {10, nullptr},
            {11, "... and 1 more"},
            {60, "... and 50 more"},
            {200, "... and 190 more"}};
}

inline std::string listedCountName(const ::testing::TestParamInfo<ListedCount> &info)
{
    return std::to_string(info.param.count);
}

// The QMessageBox that `box` is, as shown, fits a screen of 1024 x 768 pixels (and the offscreen
// screen's height, where that is smaller; its width is less than a box of lines as long as a
// list box shows), and unfolds the box's details.
inline void expectFitsTheScreen(const platform::ui::ShownBox &box)
{
    const std::unique_ptr<QMessageBox> shown = platform::ui::qtBoxOf(box);
    EXPECT_EQ(shown->detailedText(), box.details);
    shown->show();
    const int room = std::min(768, shown->screen()->availableGeometry().height()), across = 1024;
    EXPECT_LT(shown->frameGeometry().height(), room);
    EXPECT_LT(shown->sizeHint().height(), room);
    EXPECT_LT(shown->frameGeometry().width(), across);
    EXPECT_LT(shown->sizeHint().width(), across);
    shown->hide();
}

// `box` shows `head` and then `lines` whole, without details, or, with `more`, the first ten
// lines and `more`, with every line in its details; and it fits the screen.
inline void expectListedBox(const platform::ui::ShownBox &box, const QStringList &head,
                            const QStringList &lines, const char *more)
{
    if (!more) {
        EXPECT_EQ(box.text, (head + lines).join(u'\n'));
        EXPECT_EQ(box.details, QString());
    } else {
        EXPECT_EQ(box.text, (head + lines.first(10) + QStringList{more}).join(u'\n'));
        EXPECT_EQ(box.details, lines.join(u'\n'));
    }
    expectFitsTheScreen(box);
}

} // namespace support
