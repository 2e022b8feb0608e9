// The fault-recorder blob, compiled and restored.
#include "RebuildFixture.h"

namespace boards_test {
namespace {

// Card 40 at subrack 1, slot 2 (image position 9).
void recorderPlant(BoardFixture &f, bool withParams = true)
{
    addCard(f, 40, 1, 2, 38);
    f.exec("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (305, 57)");
    if (withParams)
        f.exec("INSERT INTO ParametriScheda_GruppoFR (ID_SCHEDA, COMTRADE_FILE_NAME, INTF_TYPE, "
               "AUX_VOLTAGE, ID_TC_ACTIVATION, T_PRE, T_POST, T_MAX, REM_TRIG_1, REM_TRIG_2) "
               "VALUES (40, 'FR01', 0, 3, 305, 100, 200, 3000, -1, 0)");
    f.exec("INSERT INTO DIGITAL_FR (ID_SK, POS, DESCR, REST_STATE, BUMP_FILT, TRIG_STATE, "
           "CONTRIB) VALUES (40, 4, 'Breaker', 0, 5, 2, 1)");
    f.exec("INSERT INTO ANALOG_FR (ID_SK, POS, DESCR, OMOPOLAR, CALC, V_RANGE, C_RANGE, "
           "TRESH_LOW, TRESH_HI, TRIGGER, CONTRIB, RATIO) VALUES (40, 3, 'IL1', 0, 1, 4, 0, 10, "
           "90, 1, 0, 4)");
    f.mapPoint(57, 57);
}

const Bytes kChannels = cat({
    ascii("Breaker" + std::string(47, ' '), 80),
    hex("00 04 01 05 00 00 00 0B"),
    ascii("IL1" + std::string(47, ' '), 80),
    hex("00 03 01 00 84 00 0A 00 5A 05 00 00 80 3E"),
});

TEST(FaultRecorderBlob, OneDigitalAndOneAnalogChannelGiveTheHandWorkedBytes)
{
    BoardFixture f;
    recorderPlant(f);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({hex("46 52 30 31 20 20 20 20 00 00 00 D1 00 00 6E 01 01 00 39 00 64 00 C8 "
                         "0B B8 01 00"),
                     kChannels}),
                boards.blobs()[0]);
    EXPECT_EQ(0, boards.BoardPositionMap().at(102));
    EXPECT_TRUE(f.messages.empty());
}

TEST(FaultRecorderBlob, CardWithoutParameterRowGetsAZeroedBlockAndAMessage)
{
    BoardFixture f;
    recorderPlant(f, false);
    auto boards = f.compile();
    ASSERT_EQ(1, boards.GetBlobCount());
    expectBytes(cat({zeros(8), hex("00 00 00 D1 00 00 00 01 01"), zeros(10), kChannels}),
                boards.blobs()[0]);
    ASSERT_EQ(1u, f.messages.lines().size());
    EXPECT_NE(std::string::npos, f.messages.lines()[0].find("no parameter row"));
}

TEST(FaultRecorderBlob, CompileRebuildCompileGivesTheSameBlob)
{
    BoardFixture f;
    recorderPlant(f);
    auto first = f.compile();
    Rebuilt r = rebuiltPlant(f);
    r.db->execute("UPDATE Equipaggiamento SET idTipoScheda = 0 WHERE Id_scheda = 40");
    dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{19, 9, 0}}),
                                        BoardFixture::framedBlobs(first));
    ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
    EXPECT_EQ(
        38, r.db->scalar("SELECT idTipoScheda FROM Equipaggiamento WHERE Id_scheda = 40").toInt());
    // Rest state, homopolar and calculated flags come back as the plant had them.
    EXPECT_EQ(0, r.db->scalar("SELECT REST_STATE FROM DIGITAL_FR").toInt());
    EXPECT_EQ(0, r.db->scalar("SELECT OMOPOLAR FROM ANALOG_FR").toInt());
    EXPECT_EQ(1, r.db->scalar("SELECT CALC FROM ANALOG_FR").toInt());
    EXPECT_EQ("FR01",
              r.db->scalar("SELECT COMTRADE_FILE_NAME FROM ParametriScheda_GruppoFR").toText());
    auto second = f.compileOn(*r.db);
    ASSERT_EQ(1, second.GetBlobCount());
    expectBytes(first.blobs()[0], second.blobs()[0]);
}

// The blob holds the description in Windows-1252; back in the plant it is UTF-8 text of at
// most 50 characters, never cut inside a character.
TEST(FaultRecorderBlob, RestoredDescriptionsKeepWholeCharacters)
{
    const std::string a49(49, 'a');
    const struct
    {
        std::string descr, restored;
    } cases[] = {
        {"Breaker", "Breaker"},
        {std::string(50, 'b'), std::string(50, 'b')},
        {a49 + "\u00e0\u00e8", a49 + "\u00e0"},
        {a49 + "\u20ac", a49 + "\u20ac"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        BoardFixture f;
        recorderPlant(f);
        f.exec("UPDATE DIGITAL_FR SET DESCR = ?", {c.descr});
        f.exec("UPDATE ANALOG_FR SET DESCR = ?", {c.descr});
        auto boards = f.compile();
        Rebuilt r = rebuiltPlant(f, "descr-" + std::to_string(n++) + ".mdb");
        dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{19, 9, 0}}),
                                            BoardFixture::framedBlobs(boards));
        ASSERT_TRUE(r.ctx->messages.empty()) << r.ctx->messages.front();
        EXPECT_EQ(r.db->scalar("SELECT DESCR FROM DIGITAL_FR").toText(), c.restored);
        EXPECT_EQ(r.db->scalar("SELECT DESCR FROM ANALOG_FR").toText(), c.restored);
    }
}

TEST(FaultRecorderBlob, DamagedBlobEndsItsRestoreCleanly)
{
    BoardFixture f;
    recorderPlant(f);
    auto boards = f.compile();
    const Bytes blob = boards.blobs()[0];
    Bytes manyAnalog = blob;
    manyAnalog[16] = 200;
    const Bytes cases[] = {Bytes(blob.begin(), blob.begin() + 20),
                           Bytes(blob.begin(), blob.end() - 1), manyAnalog};
    int n = 0;
    for (const Bytes &data : cases) {
        SCOPED_TRACE(n);
        Rebuilt r = rebuiltPlant(f, "fr-" + std::to_string(n++) + ".mdb");
        platform::ByteWriter area;
        area.u16be(static_cast<std::uint16_t>(data.size()));
        area.u16be(0);
        area.bytes(data);
        dbpush::BoardRestore::RestoreBoards(*r.ctx, cellRecord({{19, 9, 0}}), area.data());
        ASSERT_EQ(1u, r.ctx->messages.size());
        EXPECT_NE(std::string::npos, r.ctx->messages[0].find("damaged"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM DIGITAL_FR"));
        EXPECT_EQ(0, count(*r.db, "SELECT COUNT(*) FROM ParametriScheda_GruppoFR"));
    }
}

} // namespace
} // namespace boards_test
