// The set-point and bitstring forms on a small screen, as the offscreen platform draws them,
// with every optional group of theirs shown.
#include "support/Screenshot.h"
#include "CommandFixture.h"

#include "plantforge/points_cmd/Tfrm_ana_setpnt.h"
#include "plantforge/points_cmd/Tfrm_dig_setpnt.h"
#include "plantforge/points_cmd/Tfrm_tc_bit_str.h"
#include "plantforge/points_cmd/TFormAnalogSetPointMulti.h"
#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"
#include "plantforge/points_cmd/Tfrm_tc_up_dw.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace plantforge::test {
namespace {

struct ScreenCase
{
    const char *name;
    QWidget *(*open)(CommandTest &);
    int cardType;
    std::vector<const char *> clicks, names;
};

template <class Form> QWidget *opener(CommandTest &t)
{
    return t.open<Form>();
}

const ScreenCase kScreens[] = {
    {"digital-setpoint", opener<Tfrm_dig_setpnt>, 10,
     {"RadioButtonAlarm", "RadioButtonPulse", "CheckBoxLineTmo", "RadioScaled"},
     {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonSelPos", "EditNumBitsBcd", "EditLineTmo",
      "EditMaxVar", "EditPulseDur", "RadioButtonClose", "EditInfRange", "CBModality",
      "CBLocPrint"}},
    {"analog-setpoint", opener<Tfrm_ana_setpnt>, 11,
     {"RadioButtonAlarm", "RadioButtonPulse", "CheckBoxLineTmo", "RadioScaled", "RBRangeC"},
     {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonSelPos", "RGCurr8", "EditLineTmo",
      "EditMaxVar", "EditPulseDur", "EditInfRange", "CBModality", "CBLocPrint"}},
    {"bitstring-output", opener<Tfrm_tc_bit_str>, 10, {"CheckBoxDataVal", "RadioButtonPulse"},
     {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonSelPos", "EditNumBits", "EditPulseDur",
      "RadioButtonClose", "CBLocPrint"}},
    {"continuous-command", opener<Tfrm_tc_single_cont>, 26, {"CheckBoxTrigger"},
     {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonSelPos", "EditStructAddrSP",
      "EditStructCommSP", "EditAutomIndex_SP", "LabelMirrorCent", "EditAutomEnd", "CBModality",
      "CBLocPrint"}},
    {"raise-lower-setpoint", opener<Tfrm_tc_up_dw>, 26, {"RadioScaled"},
     {"ButtonOk", "ButtonApply", "ButtonCancel", "ButtonSelPos", "EditSec", "BtnDwMilli",
      "EditStructAddrAlarmSP", "EditStructCommAlarmSP", "CBDataSetIndxAlarm",
      "EditAutomIndex_SP_Al", "EditStructAddrExeSP", "EditStructCommExeSP", "CBDataSetIndxExe",
      "EditAutomIndex_SP", "EditInfRange", "CBModality", "CBLocPrint"}},
    {"multiple-analog-setpoint", opener<TFormAnalogSetPointMulti>, 11,
     {"RadioButtonAlarm", "RadioButtonPulse", "CheckBoxLineTmo", "RadioScaled", "RBRangeC"},
     {"ButtonOk", "ButtonApply", "ButtonCancel", "ComboBoxSchedeSallem", "PaintBoxPunti",
      "RGCurr8", "EditLineTmo", "EditMaxVar", "EditPulseDur", "EditInfRange", "CBModality",
      "CBLocPrint"}},
};

class SetPointScreen : public CommandTest, public testing::WithParamInterface<ScreenCase>
{
};

TEST_P(SetPointScreen, FitsASmallScreen)
{
    const ScreenCase &c = GetParam();
    card(c.cardType, 0, 3);
    QWidget *f = c.open(*this);
    trigger(f, "Add");
    for (const char *name : c.clicks)
        click(f, name);
    std::vector<std::string> hidden;
    int scrollBars = 0;
    const support::Shot shot = support::grabInScreen(
        f, QLatin1String(c.name) + QStringLiteral("-editor-1024x600"), {1024, 600}, [&] {
            // Neither the MDI area nor anything around the form scrolls.
            for (QWidget *p = f->parentWidget(); p; p = p->parentWidget())
                if (auto *scroll = qobject_cast<QAbstractScrollArea *>(p))
                    scrollBars += scroll->verticalScrollBar()->isVisible() +
                                  scroll->horizontalScrollBar()->isVisible();
            for (const char *name : c.names) {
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
    EXPECT_EQ(scrollBars, 0);
    for (const char *name : c.names) {
        SCOPED_TRACE(name);
        auto *w = child<QWidget>(f, name);
        EXPECT_TRUE(w->isVisibleTo(f));
        const QRect at(w->mapTo(f, QPoint()), w->size());
        EXPECT_TRUE(shot.visible.contains(at))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
            << shot.visible.width() << "x" << shot.visible.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SetPointScreen, testing::ValuesIn(kScreens),
                         [](const auto &info) {
                             std::string n = info.param.name;
                             std::erase(n, '-');
                             return n;
                         });

} // namespace
} // namespace plantforge::test
