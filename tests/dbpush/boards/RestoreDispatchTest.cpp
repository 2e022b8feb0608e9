// How the rebuild hands blobs to the restores: by the cell record's entries and the blob tags.
#include "RebuildFixture.h"

#include "dbpush/boards/Ipv4Text.h"
#include "image/BrixBlobLayout.h"
#include "image/Iec101BlobLayout.h"
#include "image/MarluxBlobLayout.h"
#include "image/VolpenBlobLayout.h"
#include "support/RowTexts.h"

namespace boards_test {
namespace {

Bytes framed(const Bytes &data)
{
    platform::ByteWriter out;
    out.u16be(static_cast<std::uint16_t>(data.size()));
    out.u16be(0);
    out.bytes(data);
    return out.take();
}

TEST(BoardRestoreDispatch, BlobsThatCannotBeRestoredAreReported)
{
    const Bytes header = hex("56 52 4E 4F 2D 52 54 55 32 34 2E 30 31 01");
    struct Case
    {
        const char *name;
        Bytes area;
        int blob;
        const char *message; // empty: restored silently
        bool lost;           // the plant lacks what the image holds: the rebuild fails
    };
    const Case cases[] = {
        {"unknown tag", framed(cat({header, ascii("ZZZZ", 4)})), 0, "unknown tag", false},
        // Every tag of the card-kind table has its restore: a known tag reaches it.
        {"known tag, body cut short", framed(cat({header, ascii("MODB", 4), zeros(34)})), 0,
         "is damaged and was not restored", true},
        {"Volpen blob cut after its tag", framed(ascii("VOLP", 4)), 0,
         "is damaged and was not restored", true},
        {"blob index past the area", framed(ascii("VOLP", 4)), 3, "which the image lacks", false},
        {"frame longer than the area", hex("00 40 00 00 56 4F"), 0, "which the image lacks", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        addCard(f, 20, 0, 3, 18);
        dbpush::BoardRestoreContext ctx{*f.db};
        dbpush::BoardRestore::RestoreBoards(ctx, cellRecord({{5, 3, c.blob}}), c.area);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(ctx.messages.empty());
            continue;
        }
        ASSERT_EQ(1u, ctx.messages.size());
        EXPECT_NE(std::string::npos, ctx.messages[0].find(c.message)) << ctx.messages[0];
        EXPECT_EQ(ctx.unrestored, c.lost ? ctx.messages : std::vector<std::string>{});
    }
}

// A Volpen line's alarm is the last of its points that exists; one that names no point is
// reported as not restored.
TEST(BoardRestoreDispatch, VolpenAlarmThatNamesNoPointIsReportedAsNotRestored)
{
    BoardFixture f;
    addCard(f, 20, 0, 3, 19);
    f.exec("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (501, 42, 0)");
    image::VolpenBlobFields v;
    v.lines = {{2, 9600, 1, 1, 7, 10, 20, 30}, {0, 1200, 0, 0, 9, 10, 20, 30}};
    v.points = {{2, 42}, {2, 77}, {0, 88}};
    dbpush::BoardRestoreContext ctx{*f.db};
    dbpush::BoardRestore::RestoreBoards(ctx, cellRecord({{5, 3, 0}}),
                                        framed(image::VolpenBlobLayout::Write(v)));
    EXPECT_EQ(count(*f.db, "SELECT COUNT(*) FROM PARMS_VOLPEN"), 2);
    EXPECT_EQ(count(*f.db, "SELECT V.ID_PT FROM PARMS_VOLPEN AS V JOIN PARMS_BIND_Elkan AS B "
                           "ON B.ID_PROT = V.ID_PROT WHERE B.LINE_Elkan = 2"),
              501);
    EXPECT_EQ(count(*f.db, "SELECT V.ID_PT FROM PARMS_VOLPEN AS V JOIN PARMS_BIND_Elkan AS B "
                           "ON B.ID_PROT = V.ID_PROT WHERE B.LINE_Elkan = 0"),
              0);
    ASSERT_EQ(ctx.messages.size(), 2u);
    EXPECT_EQ(ctx.messages[0],
              "alarm point 77 of Volpen line 2 of card 20 is no single point without time tag");
    EXPECT_EQ(ctx.messages[1],
              "alarm point 88 of Volpen line 0 of card 20 is no single point without time tag");
    EXPECT_EQ(ctx.unrestored, ctx.messages);
}

// The tag of a blob sets the type of its card, and of the next slot's for an IEC master card;
// a BRIX blob leaves the type the card rows gave it, the other double cards the next slot's. An
// IEC master's board without a card in the next slot is restored on its first card and
// reported.
TEST(BoardRestoreDispatch, TheBlobsTagSetsTheCardsTypeButBrixKeepsIt)
{
    image::BrixBlobFields brix;
    brix.lines = {{1, 2, 9600}};
    image::Iec101BlobFields master;
    master.doubleCard = true;
    struct Case
    {
        const char *name;
        Bytes data;
        int rowType;
        int secondType; // of a card in slot 4; 0 none
        std::vector<std::string> types; // of the cards afterwards, by slot
        const char *message;            // empty: none
    };
    const Case cases[] = {
        {"BRIX on a card of type 18", image::BrixBlobLayout::Write(brix), 18, 22, {"18", "22"}, ""},
        {"BRIX on a card of type 5", image::BrixBlobLayout::Write(brix), 5, 22, {"5", "22"}, ""},
        {"Volpen", image::VolpenBlobLayout::Write({}), 5, 22, {"19", "22"}, ""},
        {"Volpen with bytes after its points", cat({image::VolpenBlobLayout::Write({}), zeros(3)}),
         5, 22, {"19", "22"}, ""},
        {"Marlux", image::MarluxBlobLayout::Write({}), 18, 3, {"25", "3"}, ""},
        {"Marlux without a second card", image::MarluxBlobLayout::Write({}), 18, 0, {"25"}, ""},
        {"IEC 101 master", image::Iec101BlobLayout::Write(master), 18, 22, {"31", "32"}, ""},
        {"IEC 101 master without its second card", image::Iec101BlobLayout::Write(master), 18,
         0, {"31"},
         "no card in the slot after image position 3 for the second half of its board"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        addCard(f, 20, 0, 3, c.rowType);
        if (c.secondType)
            addCard(f, 21, 0, 4, c.secondType);
        dbpush::BoardRestoreContext ctx{*f.db};
        dbpush::BoardRestore::RestoreBoards(ctx, cellRecord({{5, 3, 0}}), framed(c.data));
        EXPECT_EQ(ctx.messages, std::string(c.message).empty()
                                    ? std::vector<std::string>{}
                                    : std::vector<std::string>{c.message});
        EXPECT_EQ(ctx.unrestored, ctx.messages);
        EXPECT_EQ(support::rowTexts(*f.db, "SELECT idTipoScheda FROM Equipaggiamento WHERE "
                                           "Id_scheda IN (20, 21) ORDER BY PostoCarta"),
                  c.types);
        if (std::string(c.name).starts_with("BRIX")) {
            EXPECT_EQ(count(*f.db, "SELECT COUNT(*) FROM PARMS_BIND_Elkan WHERE ID_SK = 20"), 1);
        }
    }
}

TEST(BoardRestoreDispatch, EntryWithoutBlobAndInputCardsAreLeftAlone)
{
    BoardFixture f;
    dbpush::BoardRestoreContext ctx{*f.db};
    dbpush::BoardRestore::RestoreBoards(ctx, cellRecord({{5, 3, 255}, {6, 4, 0}}), {});
    EXPECT_TRUE(ctx.messages.empty());
}

TEST(Ipv4Text, DottedTextToAddressBytes)
{
    struct Case
    {
        const char *text;
        std::uint32_t address;
    };
    const Case cases[] = {
        {"10.0.0.5", 0x0A000005}, {"192.168.1.254", 0xC0A801FE},
        {"0.0.0.0", 0},           {"255.255.255.255", 0},
        {"256.1.1.1", 0},         {"1.2.3", 0},
        {"1.2.3.4.5", 0},         {"", 0},
        {"a.b.c.d", 0},           {"10.0.0.5 ", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.address, dbpush::Ipv4Text::Parse(c.text));
    }
    EXPECT_EQ("192.168.1.254", dbpush::Ipv4Text::Format(0xC0A801FE));
}

} // namespace
} // namespace boards_test
