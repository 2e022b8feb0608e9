// A page laid out from its description: every control at its cell of its own container's
// grid, made in the order given (the tab order), with its caption, state and visibility.
#include "plantforge/framework/GridDesign.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/core/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

using namespace grid;

constexpr const char16_t *kSizes[] = {u"small", u"large"};
constexpr const char16_t *kModes[] = {u"A", u"B", u"C"};
constexpr Item kBox[] = {
    checked(radio("RBOpen", u"Op", {0, 0})),
    radio("RBClose", u"Cl", {0, 1}),
    label("LabelDur", u"Min. (ms)", {1, 0}),
    hidden(spin("EditDurErr", {1, 1}, "Dur", 5)),
};
constexpr Item kLine[] = {radio("RBLeft", u"Left"), check("CBRight", u"Right")};
constexpr Item kPage[] = {
    choice("GroupMode", u"Mode", kModes, 3, {0, 0}),
    combo("ComboSize", kSizes, {0, 1}),
    group("PanelRest", u"Rest State", {1, 0, 1, 2}, kBox),
    hidden(group("PanelOther", u"Rest State", {1, 0, 1, 2}, {})),
    tight(row("PanelLine", {2, 0, 1, 2}, kLine)),
    spin("EditFilt", {3, 1}),
    stretch(4),
};

QString at(QGridLayout *grid, int row, int column)
{
    QLayoutItem *item = grid->itemAtPosition(row, column);
    if (!item)
        return QStringLiteral("-");
    if (item->widget())
        return item->widget()->objectName();
    // A spin is its edit and buttons in a row of their own.
    QStringList parts;
    for (int i = 0; i < item->layout()->count(); ++i)
        if (QWidget *w = item->layout()->itemAt(i)->widget())
            parts << w->objectName();
    return parts.join(QLatin1Char('+'));
}

TEST(GridDesign, ControlsLieAtTheirCellsOfTheirOwnGrids)
{
    QWidget page;
    const GridControls c = layOutGrid(&page, kPage);
    EXPECT_EQ(c.layout, page.layout());
    EXPECT_EQ(at(c.layout, 0, 0), "GroupMode");
    EXPECT_EQ(at(c.layout, 0, 1), "ComboSize");
    EXPECT_EQ(at(c.layout, 2, 0), "PanelLine");
    EXPECT_EQ(at(c.layout, 3, 1), "EditFilt+BtnUpFilt+BtnDwFilt");
    EXPECT_EQ(at(c.layout, 3, 0), "-");
    EXPECT_EQ(c.layout->rowStretch(4), 1);
    EXPECT_EQ(c.layout->rowStretch(3), 0);
    // Two groups share one place: the second is hidden.
    int row = 0, column = 0, rows = 0, columns = 0;
    for (const char *name : {"PanelRest", "PanelOther"}) {
        c.layout->getItemPosition(c.layout->indexOf(c.get<QGroupBox>(name)), &row, &column, &rows,
                                  &columns);
        EXPECT_EQ(std::vector<int>({row, column, rows, columns}), std::vector<int>({1, 0, 1, 2}))
            << name;
    }

    auto *rest = c.get<QGroupBox>("PanelRest");
    EXPECT_EQ(rest->title(), "Rest State");
    auto *inner = qobject_cast<QGridLayout *>(rest->layout());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(at(inner, 0, 0), "RBOpen");
    EXPECT_EQ(at(inner, 0, 1), "RBClose");
    EXPECT_EQ(at(inner, 1, 0), "LabelDur");
    // The spin's buttons take their stem, not the edit's name.
    EXPECT_EQ(at(inner, 1, 1), "EditDurErr+BtnUpDur+BtnDwDur");
    EXPECT_EQ(c.get<QLineEdit>("EditDurErr")->parentWidget(), rest);
    EXPECT_EQ(c.get<QLineEdit>("EditDurErr")->maxLength(), 5);
    EXPECT_EQ(c.spin("EditDurErr").up, c.get<QPushButton>("BtnUpDur"));

    auto *line = c.get<QWidget>("PanelLine");
    auto *side = qobject_cast<QHBoxLayout *>(line->layout());
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->contentsMargins(), QMargins());
    ASSERT_EQ(side->count(), 2);
    EXPECT_EQ(side->itemAt(0)->widget(), c.get<QRadioButton>("RBLeft"));
    EXPECT_EQ(side->itemAt(1)->widget(), c.get<QCheckBox>("CBRight"));
}

TEST(GridDesign, CaptionsStatesAndVisibilityAreTheDescriptions)
{
    QWidget page;
    const GridControls c = layOutGrid(&page, kPage);
    page.show();
    EXPECT_EQ(c.get<QLabel>("LabelDur")->text(), "Min. (ms)");
    EXPECT_EQ(c.get<QRadioButton>("RBOpen")->text(), "Op");
    EXPECT_TRUE(c.get<QRadioButton>("RBOpen")->isChecked());
    EXPECT_FALSE(c.get<QRadioButton>("RBClose")->isChecked());
    EXPECT_EQ(c.get<QCheckBox>("CBRight")->text(), "Right");
    auto *size = c.get<QComboBox>("ComboSize");
    ASSERT_EQ(size->count(), 2);
    EXPECT_EQ(size->itemText(1), "large");
    auto *mode = c.get<RadioGroup>("GroupMode");
    EXPECT_EQ(mode->title(), "Mode");
    ASSERT_NE(mode->Item(2), nullptr);
    EXPECT_EQ(mode->Item(2)->text(), "C");
    for (const char *name : {"EditDurErr", "BtnUpDur", "BtnDwDur", "PanelOther"})
        EXPECT_FALSE(c.get<QWidget>(name)->isVisible()) << name;
    for (const char *name : {"EditFilt", "PanelRest", "RBOpen", "LabelDur"})
        EXPECT_TRUE(c.get<QWidget>(name)->isVisible()) << name;

    // The controls are made in the description's order, which is their tab order.
    QStringList order;
    for (QWidget *w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("GroupMode")))
            order << w->objectName();
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              "ComboSize PanelRest RBOpen RBClose LabelDur EditDurErr BtnUpDur BtnDwDur "
              "PanelOther PanelLine RBLeft CBRight EditFilt BtnUpFilt BtnDwFilt");

    TGestRange *range = c.range("EditFilt", 10, 60, 10);
    EXPECT_EQ(range->parent(), c.get<QLineEdit>("EditFilt"));
    EXPECT_EQ(c.get<QLineEdit>("EditFilt")->text(), "10");
}

TEST(GridDesign, AMissingNameOrAnotherTypeIsAProgrammingError)
{
    QWidget page;
    const GridControls c = layOutGrid(&page, kPage);
    EXPECT_THROW(c.get<QWidget>("EditNone"), platform::Error);
    EXPECT_THROW(c.get<QCheckBox>("RBOpen"), platform::Error);
    EXPECT_THROW(c.spin("ComboSize"), platform::Error);
    QRadioButton *open = nullptr;
    QCheckBox *right = nullptr;
    c.into(open, "RBOpen", right, "CBRight");
    EXPECT_EQ(open->objectName(), "RBOpen");
    EXPECT_EQ(right->objectName(), "CBRight");
}

} // namespace
} // namespace plantforge::test
