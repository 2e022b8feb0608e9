// The structured IEC index and common address of the single point editor, typed key by key
// as the engineer types them, in every address format.
#include "LocalPointFixture.h"

#include "plantforge/points_local/Tform_ts_semplice.h"
#include "platform/db/Statement.h"

#include <QPlainTextEdit>
#include <QTest>

namespace plantforge::test {
namespace {

struct TypingCase
{
    const char *name;
    int iecFormat;
    const char *iecTyped;
    long long iec;
    int commonFormat;
    const char *commonTyped;
    long long common;
};

// 0x123456 = 1193046 split by every format; the common address 0x0102 = 258 and 0xFFFE.
const TypingCase kTyping[] = {
    {"Plain24", 0, "00001300", 1300, 8, "00258", 258},
    {"Plain24Full", 0, "01193046", 1193046, 12, "001.002", 258},
    {"EightSixteen", 1, "018.13398", 1193046, 8, "65534", 65534},
    {"SixteenEight", 2, "04660.086", 1193046, 12, "255.254", 65534},
    {"EightEightEight", 3, "018.052.086", 1193046, 8, "00258", 258},
    {"EightFourEightFour", 4, "018.03.069.06", 1193046, 12, "001.002", 258},
    {"EightFourFourEight", 5, "018.03.04.086", 1193046, 8, "00258", 258},
};

class StructuredAddressTyping : public LocalPointTest
{
protected:
    // Types `text` from the first position on, one key after the other.
    static void type(QLineEdit *edit, const char *text)
    {
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
};

TEST_F(StructuredAddressTyping, EveryFormatSavesWhatWasTypedIntoAllSixCentres)
{
    // Mode 1: centre A's common address is typed and copied to every centre.
    plant(1, 1);
    card(3, 0, 2);
    int position = 0;
    for (const TypingCase &c : kTyping) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM IEC_ADDR_LIST");
        db().execute("UPDATE PARAMETRI_GENERALI SET Struct_Addr_SPN = ?, Struct_Addr_CommAdd = ?",
                     {c.iecFormat, c.commonFormat});
        auto *f = open<Tform_ts_semplice>();
        trigger(f, "Add");
        child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("typed"));
        chooseCard(f, 0);
        pick(f, position++);
        auto *iec = child<QLineEdit>(f, "EditStructAddr");
        auto *common = child<QLineEdit>(f, "EditStructComm");
        ASSERT_TRUE(iec->isEnabled());
        ASSERT_TRUE(common->isEnabled());
        type(iec, c.iecTyped);
        type(common, c.commonTyped);
        EXPECT_EQ(iec->displayText(), QString::fromLatin1(c.iecTyped));
        EXPECT_EQ(common->displayText(), QString::fromLatin1(c.commonTyped));
        EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QString::number(c.iec));
        trigger(f, "Apply");
        EXPECT_TRUE(boxes.boxes().empty());
        boxes.clear();
        const std::string point = "SELECT MAX(INDICESPI) FROM SINGLEPOINTINFORMATION";
        const std::string rows = "FROM IEC_ADDR_LIST WHERE ID_PT = (" + point + ") ORDER BY CENTRO";
        EXPECT_EQ(column("SELECT IEC_ADDR " + rows), std::vector<long long>(6, c.iec));
        EXPECT_EQ(column("SELECT COMM_ADDR " + rows), std::vector<long long>(6, c.common));
        f->close();
    }
}

// Deleting digits leaves zeros in their places, and a typed part wider than its bits shows
// and saves its limit, with the cursor where the engineer types.
TEST_F(StructuredAddressTyping, UnfilledPositionsShowAsZeroAndWidePartsAsTheirLimit)
{
    plant(1, 0);
    card(3, 0, 2);
    db().execute("UPDATE PARAMETRI_GENERALI SET Struct_Addr_SPN = 3");
    auto *f = open<Tform_ts_semplice>();
    trigger(f, "Add");
    auto *iec = child<QLineEdit>(f, "EditStructAddr");
    // Each key shows the limit at once, so a typed 9 never leaves the part above 255.
    type(iec, "999.001.002");
    EXPECT_EQ(iec->displayText(), QStringLiteral("255.001.002"));
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QString::number(255 * 65536 + 258));
    QTest::keyClick(iec, Qt::Key_Home);
    QTest::keyClick(iec, Qt::Key_Delete);
    EXPECT_EQ(iec->displayText(), QStringLiteral("055.001.002"));
    EXPECT_EQ(iec->cursorPosition(), 0);
    QTest::keyClicks(iec, QStringLiteral("1"));
    EXPECT_EQ(iec->displayText(), QStringLiteral("155.001.002"));
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QString::number(155 * 65536 + 258));
}

} // namespace
} // namespace plantforge::test
