// Structured addresses: formats, parsing, the binder of the two edits and the format dialog.
#include "PlantFixture.h"

#include "plantforge/framework/StructAddr.h"
#include "plantforge/framework/TFormStructAddr.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/PastedNumbers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

struct FormatCase
{
    int code;
    int value;
    const char *text;
};

// 0x123456 and the common address 0x0102 in every format.
const FormatCase kFormats[] = {
    {0, 1193046, "01193046"},      {1, 1193046, "018.13398"},
    {2, 1193046, "04660.086"},     {3, 1193046, "018.052.086"},
    {4, 1193046, "018.03.069.06"}, {5, 1193046, "018.03.04.086"},
    {12, 258, "001.002"},          {8, 258, "00258"},
};

TEST(StructAddr, FormatsAndParsesBackEveryFormat)
{
    for (const FormatCase &c : kFormats) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FormatStructAddr(c.value, c.code), c.text);
        EXPECT_EQ(ParseStructAddr(QString::fromLatin1(c.text), c.code), c.value);
    }
}

TEST(StructAddr, LimitsPartsToTheirWidthAndReadsBlanksAsZeros)
{
    EXPECT_EQ(ParseStructAddr(QStringLiteral("300.001.002"), 3), 255 * 65536 + 256 + 2);
    EXPECT_EQ(ParseStructAddr(QStringLiteral("999.99.999.99"), 4), 0xFFFFFF);
    EXPECT_EQ(ParseStructAddr(QStringLiteral("1  .2  .3  "), 3), 100 * 65536 + 200 * 256 + 255);
    EXPECT_EQ(ParseStructAddr(QStringLiteral("018"), 1), 18 * 65536); // missing part is 0
    EXPECT_EQ(FormatStructAddr(1193046, 7), "01193046");              // unknown code is 24 bits
}

TEST(StructAddr, MasksFollowTheFormat)
{
    EXPECT_EQ(StructAddrMask(1), "999.99999;9;0");
    EXPECT_EQ(StructAddrMask(12), "999.999;9;0");
    EXPECT_EQ(StructAddrMask(9), "99999999;9;0");
}

class StructAddrPlant : public ::testing::Test
{
protected:
    void setFormat(int kind, int code)
    {
        const std::string sql =
            "UPDATE PARAMETRI_GENERALI SET " + StructAddrColumnOf(kind).toStdString() + " = ?";
        plant.db().execute(sql, {code});
    }
    PlantFixture plant;
};

// Every kind reads its own column: its example value round-trips through both edits.
TEST_F(StructAddrPlant, EveryPointKindUsesItsOwnColumn)
{
    for (int kind = kFirstStructAddrKind; kind <= kLastStructAddrKind; ++kind) {
        SCOPED_TRACE(kind);
        const bool common = kind == kCommonAddressKind;
        const FormatCase &c = common ? kFormats[6 + kind % 2] : kFormats[kind % 6];
        for (int other = kFirstStructAddrKind; other <= kLastStructAddrKind; ++other)
            setFormat(other, other == kind ? c.code : (common ? 0 : 12));
        EXPECT_EQ(StructAddrFormatOf(plant.db(), kind), c.code);

        QWidget owner;
        auto *number = new QLineEdit(&owner);
        auto *mask = new QLineEdit(&owner);
        TStructAddrEdit binder(plant.db(), &owner, number, mask);
        binder.SetPointKind(kind);
        number->setText(QString::number(c.value));
        binder.Refresh();
        EXPECT_EQ(mask->text(), c.text);
        mask->clear(); // an empty mask reads as 0
        EXPECT_EQ(number->text(), "0");
        mask->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(number->text(), QString::number(c.value));
    }
}

TEST_F(StructAddrPlant, TypedPartsAreLimitedAndTheMaskRewritten)
{
    setFormat(1, 3);
    QWidget owner;
    auto *number = new QLineEdit(&owner);
    auto *mask = new QLineEdit(&owner);
    TStructAddrEdit binder(plant.db(), &owner, number, mask);
    binder.SetPointKind(1);
    mask->setText(QStringLiteral("300.001.002"));
    EXPECT_EQ(number->text(), QString::number(255 * 65536 + 1 * 256 + 2));
    EXPECT_EQ(mask->text(), "255.001.002");
}

TEST_F(StructAddrPlant, SwitchingKindKeepsTheNumberAndRedrawsTheText)
{
    setFormat(1, 1);
    setFormat(2, 3);
    QWidget owner;
    auto *number = new QLineEdit(&owner);
    auto *mask = new QLineEdit(&owner);
    TStructAddrEdit binder(plant.db(), &owner, number, mask);
    binder.SetPointKind(1);
    number->setText(QStringLiteral("1193046"));
    binder.Refresh();
    EXPECT_EQ(mask->text(), "018.13398");
    binder.SetPointKind(2);
    EXPECT_EQ(mask->text(), "018.052.086");
    EXPECT_EQ(number->text(), "1193046");
    number->setText(QStringLiteral("12x"));
    binder.Refresh(); // not a number: nothing changes
    EXPECT_EQ(mask->text(), "018.052.086");
    // Nor is a pasted text that only begins like one.
    for (const auto &[name, text] : support::notWholeNumbers()) {
        SCOPED_TRACE(name);
        number->setText(text);
        binder.Refresh();
        EXPECT_EQ(mask->text(), "018.052.086");
    }
}

TEST_F(StructAddrPlant, FormatDialogWritesItsColumnsAndTheNextSetPointKindUsesThem)
{
    setFormat(1, 0);
    setFormat(27, 8);
    QPointer<TFormStructAddr> dialog = new TFormStructAddr(plant.db());
    EXPECT_EQ(dialog->listOf(1)->currentIndex(), 0);
    EXPECT_EQ(dialog->listOf(27)->currentIndex(), 0); // 8 / 4 - 2
    auto *apply = dialog->findChild<QPushButton *>(QStringLiteral("ButtonApply"));
    EXPECT_FALSE(apply->isEnabled());
    dialog->listOf(1)->setCurrentIndex(4);
    dialog->listOf(27)->setCurrentIndex(1);
    dialog->listOf(16)->setCurrentIndex(-1);
    EXPECT_TRUE(apply->isEnabled());

    QWidget owner;
    auto *number = new QLineEdit(&owner);
    auto *mask = new QLineEdit(&owner);
    TStructAddrEdit binder(plant.db(), &owner, number, mask);
    binder.SetPointKind(1);
    EXPECT_EQ(binder.formatCode(), 0); // nothing written before Apply

    apply->click();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(dialog->IsModified());
    EXPECT_EQ(plant.count("SELECT Struct_Addr_SPN FROM PARAMETRI_GENERALI"), 4);
    EXPECT_EQ(plant.count("SELECT Struct_Addr_CommAdd FROM PARAMETRI_GENERALI"), 12);
    EXPECT_EQ(plant.count("SELECT Struct_Addr_SE FROM PARAMETRI_GENERALI"), -1);
    binder.SetPointKind(1);
    EXPECT_EQ(binder.formatCode(), 4);
    number->setText(QStringLiteral("1193046"));
    binder.Refresh();
    EXPECT_EQ(mask->text(), "018.03.069.06");
    delete dialog.data();
}

TEST_F(StructAddrPlant, FormatDialogAsksBeforeDroppingChanges)
{
    platform::ui::MessageBoxHook boxes(platform::ui::Answer::No);
    QPointer<TFormStructAddr> dialog = new TFormStructAddr(plant.db());
    dialog->show();
    dialog->listOf(3)->setCurrentIndex(2);
    dialog->findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialog.isNull());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Actual record has been modified but not saved.\nClose the window?");
    boxes.setAnswer(platform::ui::Answer::Yes);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(plant.count("SELECT Struct_Addr_DPN FROM PARAMETRI_GENERALI"), 0);
}

} // namespace
} // namespace plantforge::test
