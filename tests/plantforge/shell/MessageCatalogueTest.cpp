// Catalogue texts, the error box and the question dialog.
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/TFormQuestion.h"
#include "platform/ui/MessageBoxHook.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace {

using platform::ui::Answer;
using platform::ui::Icon;

struct TextCase
{
    const char *name;
    int number;
    const char *text;
};

const TextCase kTexts[] = {
    {"BadPassword", 46, "Bad password"},
    {"RetypedTypoKept", 47, "Retyped passord not the same"},
    {"UnknownUserTypoKept", 48, "Unkwnown user"},
    {"BadVersionTwoLines", 49, "Bad database version.\nConvert plant first"},
    {"BadProduct", 95, "Bad database or product version"},
    {"RecordModified", 500, "Actual record has been modified but not saved.\nClose the window?"},
    {"DeletePlant", 502, "Are you sure to delete plant?"},
    {"RemoteQuestionEndsWithBreak", 504,
     "Are you sure to delete the remote %s and all the points configured on it?\n"},
    {"QuestionCaption", 601, "Question Dialog"},
    {"ProtocolType17", 2000 + 17, "IEC 870-5-103 Master"},
    {"ProtocolType1", 2001, "IEC 870-5-101 Slave"},
    {"ProtocolType20", 2020, "Modbus QRNS"},
    {"FieldName100", 100, "Point Index"},
    {"FieldName108", 108, "Remote IP"},
    {"LineKind203", 203, "GSM"},
    {"DialKind2103", 2103, "Leased"},
    {"RangeMaximum", 1077, "Value is set to maximum value %f"},
    {"ProfilePointFirst", 10001, "WACT_IA"},
    {"ProfilePointLast", 10139, "LEV_EVENT"},
    {"NoText65", 65, ""},
    {"NoText66", 66, ""},
    {"NeverUsed", 9999, ""},
    {"Negative", -1, ""},
};

class CatalogueText : public testing::TestWithParam<TextCase>
{
};

TEST_P(CatalogueText, LooksUpTheExactText)
{
    EXPECT_EQ(plantforge::LoadMessage(GetParam().number).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueText, testing::ValuesIn(kTexts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Catalogue, HoldsOnlyNumbersOfPlantforgeGroups)
{
    const std::pair<int, int> groups[] = {{1, 95},      {100, 108},   {200, 203},    {500, 507},
                                          {600, 601},   {1000, 1134}, {1200, 1205},  {1352, 1353},
                                          {1370, 1370}, {1374, 1379}, {1381, 1382},  {1392, 1402},
                                          {2001, 2020}, {2100, 2103}, {10001, 10139}};
    const auto numbers = plantforge::MessageCatalogue::numbers();
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    for (int n : numbers) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(std::any_of(std::begin(groups), std::end(groups),
                                [n](auto g) { return g.first <= n && n <= g.second; }));
        EXPECT_NE(n, 65);
        EXPECT_NE(n, 66);
        EXPECT_FALSE(plantforge::LoadMessage(n).isEmpty());
    }
    EXPECT_EQ(std::count_if(numbers.begin(), numbers.end(), [](int n) { return n > 10000; }), 139);
}

TEST(ShowErrorMessage, ShowsTheTextWithErrorIconCaptionedByProgramName)
{
    platform::ui::MessageBoxHook hook;
    plantforge::ShowErrorMessage(95);
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text, QStringLiteral("Bad database or product version"));
    EXPECT_EQ(hook.boxes()[0].icon, Icon::Error);
    EXPECT_EQ(hook.boxes()[0].caption, QStringLiteral("plantforge_shell_tests"));
    EXPECT_EQ(hook.boxes()[0].buttons, platform::ui::Buttons::Ok);
}

TEST(AskQuestion, IsTrueExactlyForYes)
{
    for (Answer answer : {Answer::Yes, Answer::No}) {
        platform::ui::MessageBoxHook hook(answer);
        EXPECT_EQ(plantforge::AskQuestion(502), answer == Answer::Yes);
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].caption, QStringLiteral("Question Dialog"));
        EXPECT_EQ(hook.boxes()[0].text, QStringLiteral("Are you sure to delete plant?"));
        EXPECT_EQ(hook.boxes()[0].buttons, platform::ui::Buttons::YesNo);
    }
}

// Without the hook the question dialog itself is shown; closing it counts as No.
TEST(AskQuestion, ClosingTheDialogIsNo)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<plantforge::TFormQuestion *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        seen = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Question Dialog"));
        auto *label = form->findChild<QWidget *>(QStringLiteral("LabelQuest"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString(),
                  QStringLiteral("Are you sure to delete plant?"));
        form->close();
    });
    EXPECT_FALSE(plantforge::AskQuestion(502));
    EXPECT_TRUE(seen);
}

TEST(AskQuestion, YesButtonOfTheDialogIsYes)
{
    QTimer::singleShot(0, [] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        auto *yes = form->findChild<QAbstractButton *>(QStringLiteral("ButtonOk"));
        ASSERT_NE(yes, nullptr);
        EXPECT_EQ(yes->text(), QStringLiteral("&Yes"));
        yes->click();
    });
    EXPECT_TRUE(plantforge::AskQuestion(500));
}

TEST(SessionValues, SixCentresAndAmendment2BeforeAnyPlant)
{
    plantforge::SessionValues::reset();
    EXPECT_EQ(plantforge::CentreSlotCount(), 6);
    EXPECT_EQ(plantforge::CurrentProtocolVersion(), 2);
}

} // namespace
