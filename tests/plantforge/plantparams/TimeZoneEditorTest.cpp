// The time zone column encoding: whole hours with the minutes as two decimal digits.
#include "plantforge/plantparams/TimeZoneEditor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

using plantforge::TimeZoneEditor;

namespace {

TEST(TimeZoneEditor, ReadsTheStoredEncoding)
{
    struct Case
    {
        double stored;
        int minutes;
        const char *shown;
    } const cases[] = {
        {5.30, 330, "+5:30"},  {1.15, 75, "+1:15"},     {5.45, 345, "+5:45"},
        {1.05, 65, "+1:05"},   {-1.30, -90, "-1:30"},   {0.0, 0, "0:00"},
        {12.0, 720, "+12:00"}, {-12.0, -720, "-12:00"}, {13.0, 720, "+12:00"},
        {-0.30, -30, "-0:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(TimeZoneEditor::minutesFromStored(c.stored), c.minutes);
        EXPECT_EQ(TimeZoneEditor::textOf(c.minutes), QString::fromLatin1(c.shown));
    }
}

TEST(TimeZoneEditor, WritesTheStoredEncoding)
{
    struct Case
    {
        int minutes;
        double stored;
    } const cases[] = {{330, 5.30}, {-90, -1.30}, {0, 0.0}, {720, 12.0}, {-720, -12.0}, {30, 0.30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_DOUBLE_EQ(TimeZoneEditor::storedFromMinutes(c.minutes), c.stored);
    }
}

TEST(TimeZoneEditor, ButtonsStepHalfHoursWithinTwelveHours)
{
    QLineEdit edit;
    QPushButton up, down;
    TimeZoneEditor *zone = new TimeZoneEditor(&edit, &up, &down);
    EXPECT_FALSE(edit.isEnabled());
    struct Case
    {
        int from;
        QPushButton *button;
        int to;
    } const cases[] = {
        {720, &up, 720},   {-720, &down, -720}, {300, &up, 330},
        {330, &down, 300}, {345, &up, 360}, // a loaded 5:45 steps onto the half-hour grid
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        zone->setMinutes(c.from);
        c.button->click();
        EXPECT_EQ(zone->minutes(), c.to);
        EXPECT_EQ(edit.text(), TimeZoneEditor::textOf(c.to));
    }
}

} // namespace
