// IEDs, control blocks, exported data attributes and control objects of the IEC 61850 section.
#include "RestoreFixture.h"

#include "dbpush/compiler/Iec61850Compiler.h"

using namespace rebuild_test;

namespace {

struct Section
{
    std::array<std::vector<Bytes>, 7> arrays;
    static constexpr std::size_t kSizes[7] = {35, 492, 161, 462, 161, 4, 144};

    Bytes &add(std::size_t a)
    {
        arrays[a].emplace_back(kSizes[a], 0);
        return arrays[a].back();
    }
    Bytes bytes() const
    {
        platform::ByteWriter w;
        for (const auto &a : arrays)
            w.u16be(std::uint16_t(a.size()));
        for (const auto &a : arrays)
            for (const Bytes &r : a)
                w.bytes(r);
        return w.take();
    }
};

Bytes &block(Section &s, std::size_t array, std::uint16_t ied, const std::string &cbRef)
{
    Bytes &r = s.add(array);
    be16(r, 0, ied);
    put(r, 2, "IED7LD0");
    put(r, 35, "LLN0");
    put(r, 68, cbRef);
    put(r, 198, "rcb-id");
    put(r, 328, "LLN0$DS'1");
    return r;
}

Bytes &memberOf(Section &s, std::size_t array, std::uint16_t point, std::uint16_t type,
                std::uint16_t qIn, std::uint16_t tIn)
{
    Bytes &m = s.add(array);
    be16(m, 0, point);
    be16(m, 2, type);
    be16(m, 4, 0);
    be16(m, 6, 1);
    be16(m, 8, 2);
    be16(m, 10, 3);
    be16(m, 12, qIn);
    be16(m, 14, 4);
    be16(m, 16, tIn);
    const std::string name = "LD0/MMXU1$MX$A$phsA$cVal$mag$f";
    put(m, 26, name);
    m[157] = 11; // "LD0/MMXU1$M", little-endian
    m[159] = 19;
    return m;
}

} // namespace

TEST(Iec61850Restore, IedsBlocksMembersAndControlObjectsBecomeRows)
{
    RestoreFixture f;
    f.maps.ied43sd[1] = 901;
    f.db.execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (5, 0)");
    f.db.execute("INSERT INTO SINGLECOMMAND (INDICESC) VALUES (8)");
    f.db.execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, AUTOM_INDX) VALUES (6, 0, 606)");
    Section s;
    Bytes &ied = s.add(0);
    be16(ied, 0, 0x0102);
    put(ied, 2, std::string("\x0A\x00\x00\x09", 4));
    be32(ied, 6, 1);
    be16(ied, 10, 2);
    be16(ied, 14, 3);
    put(ied, 18, "IED7");
    block(s, 3, 0x0102, "LLN0$BR$brcb01");
    Bytes &goose = block(s, 1, 0x0102, "LLN0$GO$gcb1");
    put(goose, 458, "01-0C-CD-01-00-02");
    put(goose, 476, "0x4002");
    put(goose, 484, "7");
    memberOf(s, 2, 5, 1, 0, 6);  // GOOSE member of point 5: value and "$t" rows
    memberOf(s, 4, 5, 1, 1, 1);  // report member of the same point: already exported
    Bytes &alarm = s.add(5);
    be16(alarm, 0, 0x0102);
    be16(alarm, 2, 6);
    Bytes &control = s.add(6);
    be16(control, 0, 0x0102);
    be16(control, 2, 8);
    be16(control, 4, 6);
    put(control, 15, "CSWI1$CO$Pos");
    f.restore().RestoreIec61850(dbpush::Iec61850Compiler::ReadRecords(s.bytes()));

    EXPECT_EQ(f.rows("SELECT ID, REM_IP_ADDR, IED_NAME, PSEL, SSEL, TSEL, AUT_TS_43SD, "
                     "AUT_TS_PROVA_RTU_EFF, AUT_TS_ALARM FROM FRONTEND_61850"),
              (std::vector<std::string>{"1|10.0.0.9|IED7|1|2|3|901|0|606"}));
    EXPECT_EQ(f.rows("SELECT TIPO_CB, IED_ID, LD_NAME, LN_NAME, RCB_NAME, DATASET, RCB_ID, "
                     "ENABLED_INDEX, MAC_ADDR, APP_ID, CONF_REV FROM RCB_LIST ORDER BY TIPO_CB"),
              (std::vector<std::string>{"1|1|LD0|LLN0|LLN0$BR$brcb|DS'1|rcb-id|1|NULL|NULL|NULL",
                                        "2|1|LD0|LLN0|gcb1|DS'1|rcb-id|NULL|01-0C-CD-01-00-02|"
                                        "0x4002|7"}));
    EXPECT_EQ(f.rows("SELECT IED_ID, ID_TS, TIPO_PT, VAR_NAME, EXP_FCDA, DATASET, POS, "
                     "POS_IN_EXP_FCDA, CONTRIB FROM EXP_FCDA ORDER BY rowid"),
              (std::vector<std::string>{
                  "1|5|1|LD0/MMXU1$MX$A$phsA$cVal$mag$f|LD0/MMXU1$M|LD0/LLN0$DS'1|1|2|0",
                  "1|5|1|LD0/MMXU1$MX$A$phsA$t|LD0/MMXU1$M|LD0/LLN0$DS'1|4|6|2",
                  "1|8|6|CSWI1$CO$Pos.ctlVal|-|-|0|0|0"}));
    EXPECT_EQ(f.rows("SELECT TIPOPUNTO FROM SINGLEPOINTINFORMATION"), (std::vector<std::string>{"20"}));
    EXPECT_EQ(f.rows("SELECT TIPOPUNTO FROM SINGLECOMMAND"), (std::vector<std::string>{"20"}));
}

TEST(Iec61850Restore, ACutSectionOrAnUnendedNameWritesNothing)
{
    for (int spoil = 0; spoil < 2; ++spoil) {
        RestoreFixture f;
        Section s;
        Bytes &ied = s.add(0);
        put(ied, 18, spoil == 0 ? "IED" : std::string(17, 'X'));
        block(s, 3, 0, "LLN0$BR$brcb01");
        Bytes bytes = s.bytes();
        if (spoil == 0)
            bytes.resize(bytes.size() - 1);
        EXPECT_THROW(f.restore().RestoreIec61850(dbpush::Iec61850Compiler::ReadRecords(bytes)),
                     platform::FormatError);
        EXPECT_EQ(f.count("FRONTEND_61850"), 0);
        EXPECT_EQ(f.count("RCB_LIST"), 0);
    }
}

// The operation byte of a control object tells a select before operate (1) from a direct one
// (2): its FCDA row's SBO, as the command editor stores it, so the next compile writes it again.
TEST(Iec61850Restore, AControlObjectKeepsItsSelectBeforeOperate)
{
    RestoreFixture f;
    f.db.execute("INSERT INTO SINGLECOMMAND (INDICESC) VALUES (8), (9)");
    Section s;
    Bytes &ied = s.add(0);
    be16(ied, 0, 0x0102);
    put(ied, 18, "IED7");
    for (const auto &[point, operation] : {std::pair{8, 1}, std::pair{9, 2}}) {
        Bytes &control = s.add(6);
        be16(control, 0, 0x0102);
        be16(control, 2, std::uint16_t(point));
        be16(control, 4, 6);
        control[14] = std::uint8_t(operation);
        put(control, 15, "CSWI" + std::to_string(point) + "$CO$Pos$Oper");
    }
    f.restore().RestoreIec61850(dbpush::Iec61850Compiler::ReadRecords(s.bytes()));
    EXPECT_EQ(f.rows("SELECT ID_TS, VAR_NAME, SBO <> 0 FROM EXP_FCDA ORDER BY ID_TS"),
              (std::vector<std::string>{"8|CSWI8$CO$Pos$Oper.ctlVal|1",
                                        "9|CSWI9$CO$Pos$Oper.ctlVal|0"}));
}
