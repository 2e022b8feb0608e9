// The serial Modbus line form opened as the hub opens it: a new line's defaults, the line row,
// slaves and port it saves, the slave checks with their messages, the removal of a slave or a
// meter with what hangs on it, and the line-type rules of the parameter row.
#include "HubLineFormFixture.h"

#include "plantforge/lines/TFrmCnfProtModbus.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QLabel>

namespace linestest {
namespace {

using plantforge::LineRowForm;
using Answer = platform::ui::Answer;

class ModbusLineForm : public HubLineFormFixture
{
protected:
    // A card of `cardType` in slot 1 and the line bound to its first port.
    long long boundLine(int type, int cardType)
    {
        const long long sk = card(cardType, 0, 1);
        const long long id = line(type);
        db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, "
                     "STOP, DATA, SER_TYPE) VALUES (?, ?, 0, 9600, 0, 0, 1, 0)",
                     {id, sk});
        return id;
    }
    void slaveRow(long long id, int n, const char *address)
    {
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, NUM_SLV, SLV_ADDR, SLV_ADDR_107) "
                     "VALUES (?, ?, ?, ?)",
                     {id, n, address, address});
    }
    // Types the addresses into slaves 1, 2, ... with the "+" of the channel page.
    static void typeSlaves(QWidget *f, std::initializer_list<const char *> addresses)
    {
        for (const char *a : addresses) {
            typeInto(f, "EditSlaveAddr", QLatin1String(a));
            press(f, "ButtonNextSlave");
        }
    }
    static QStringList items(QWidget *f, const char *name)
    {
        QStringList out;
        auto *combo = find<QComboBox>(f, QLatin1String(name));
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    static QString slaveNumber(QWidget *f)
    {
        return find<QLabel>(f, QStringLiteral("StaticTextNumSlv"))->text();
    }
    std::string slaves()
    {
        return text("SELECT group_concat(NUM_SLV || ':' || SLV_ADDR || ':' || FUN_READ_DIG || ':' "
                    "|| FUN_READ_ANA, '|') FROM (SELECT * FROM SLAVES_MODBUS ORDER BY NUM_SLV)");
    }
};

TEST_F(ModbusLineForm, ANewMasterLineShowsItsDefaultsAndCancelLeavesNoRow)
{
    card(23, 0, 1);
    ASSERT_TRUE(addLine(11, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(), QStringLiteral("Protocol Modbus Parameters"));
        // The row of the new line is there while the form is open.
        EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS"), 1);
        const std::pair<const char *, const char *> shownValues[] = {
            {"EditTmoRx", "5"},       {"EditTmoByte", "50"},    {"EditPoll", "5000"},
            {"EditNRetry", "3"},      {"EditRTxTout", "10"},    {"EditStW", ""},
            {"ComboBoxBaud", "9600"}, {"ComboBoxParity", "NONE"}, {"ComboBoxFxCarr", "Yes"},
            {"ComboBoxLineType", "LEASED"}};
        for (auto [name, value] : shownValues)
            EXPECT_EQ(shown(&f, name), QLatin1String(value)) << name;
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("EditPollMis"))->isVisibleTo(&f));
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("EditStW"))->isVisibleTo(&f));
        EXPECT_EQ(slaveNumber(&f), QStringLiteral("1"));
        typeSlaves(&f, {"5"});
        cancel(&f);
    }));
    for (const char *table : {"PROTOCOLS", "PARMS_MODBUS", "SLAVES_MODBUS", "PARMS_BIND_Elkan"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(ModbusLineForm, AMasterLineSavesItsRowItsSlavesAndItsPort)
{
    card(23, 0, 1);
    ASSERT_TRUE(addLine(11, [&](LineRowForm &f) {
        choose(&f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 2"));
        press(&f, "BtnPort1");
        typeInto(&f, "EditTmoRx", QStringLiteral("7"));
        typeSlaves(&f, {"5", "247"});
        EXPECT_EQ(slaveNumber(&f), QStringLiteral("3"));
        press(&f, "ButtonPrevSlave");
        EXPECT_EQ(shown(&f, "EditSlaveAddr"), QStringLiteral("247"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT TIPO_SLAVE || '/' || STATUS_WORD || '/' || SP_EV_BUFFER || '/' || "
                   "DP_EV_BUFFER || '/' || RCE_BUFFER || '/' || TMO_SEND || '/' || TMO_RX || '/' "
                   "|| TMO_CH || '/' || END_CH || '/' || POLL || '/' || POLL_MIS || '/' || "
                   "DATA_RED || '/' || RETRY || '/' || TMO_RETRY || '/' || PORTANTE || '/' || "
                   "PREAMBLE || '/' || SWITCH_TMO || '/' || ifnull(INTERFRAME_TIMER, 'null') "
                   "FROM PARMS_MODBUS"),
              "0/-1/-1/-1/-1/30/7/50/0/5000/4/1/3/10/1/0/60/null");
    // A new slave shown once is written with the read functions it shows.
    EXPECT_EQ(slaves(), "0:5:2:4|1:247:2:4");
    EXPECT_EQ(text("SELECT LINE_Elkan || '/' || BAUD || '/' || PARITY FROM PARMS_BIND_Elkan"),
              "0/9600/0");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Modbus Master | SUB: 0; P.C.: 2; Line: 1")});
    EXPECT_TRUE(closeHub());
}

struct SlaveRefusal
{
    const char *name;
    std::vector<const char *> addresses;
    bool withCard;
    const char *message;
    const char *shownSlave; // the slave the form shows with the message
};

void PrintTo(const SlaveRefusal &r, std::ostream *os)
{
    *os << r.name;
}

const SlaveRefusal kRefusals[] = {
    {"AddressPast247", {"12", "248"}, true, "Slave Address must be 1 to 247", "2"},
    {"AddressZero", {"0"}, true, "Slave Address must be 1 to 247", "1"},
    {"LeadingZerosDuplicate", {"1", "001"}, true, "Duplicated slave address", "2"},
    {"NoSlave", {}, true, "At least one slave must be configured", "1"},
    // The port is checked after the slaves; the slaves typed are not written either.
    {"NoCard", {"5"}, false, "Select a card", "2"},
};

class ModbusSlaveRefusals : public ModbusLineForm, public testing::WithParamInterface<SlaveRefusal>
{};

TEST_P(ModbusSlaveRefusals, ShowTheirMessageAndTheSlaveAndWriteNothing)
{
    const SlaveRefusal &r = GetParam();
    const long long id = r.withCard ? boundLine(11, 23) : line(11);
    EXPECT_FALSE(openByHub(11, id, [&](LineRowForm &f) {
        for (const char *a : r.addresses) {
            typeInto(&f, "EditSlaveAddr", QLatin1String(a));
            press(&f, "ButtonNextSlave");
        }
        ok(&f);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{r.message});
        EXPECT_TRUE(stillOpen(&f));
        EXPECT_EQ(slaveNumber(&f), QLatin1String(r.shownSlave));
        cancel(&f);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SLAVES_MODBUS"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS WHERE TMO_RX IS NOT NULL"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModbusSlaveRefusals, testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

// A slave's address, and on a card with a backup port its backup address, is a number only when
// all of its text is: a pasted one that merely begins with digits is refused, and an accepted
// one is stored as the number.
TEST_F(ModbusLineForm, APastedSlaveAddressThatIsNoWholeNumberIsRefused)
{
    const long long id = boundLine(11, 24);
    for (const char *edit : {"EditSlaveAddr", "EditSlaveAddrBck"}) {
        for (const support::PastedText &hostile : support::notWholeNumbers(QStringLiteral("20"))) {
            // Named apart: clang 14 lets no lambda capture a structured binding.
            const char *name = hostile.name;
            const QString &pasted = hostile.text;
            SCOPED_TRACE(std::string(edit) + " " + name);
            boxes.clear();
            EXPECT_FALSE(openByHub(11, id, [&](LineRowForm &f) {
                typeInto(&f, "EditSlaveAddr", QStringLiteral("5"));
                typeInto(&f, "EditSlaveAddrBck", QStringLiteral("6"));
                find<QLineEdit>(&f, QLatin1String(edit))->setText(pasted);
                ok(&f);
                EXPECT_EQ(boxTexts(), std::vector<std::string>{"Slave Address must be 1 to 247"});
                EXPECT_TRUE(stillOpen(&f));
                cancel(&f);
            }));
            EXPECT_EQ(count("SELECT COUNT(*) FROM SLAVES_MODBUS"), 0);
        }
    }
    boxes.clear();
    EXPECT_TRUE(openByHub(11, id, [&](LineRowForm &f) {
        find<QLineEdit>(&f, QStringLiteral("EditSlaveAddr"))->setText(QStringLiteral(" +5"));
        find<QLineEdit>(&f, QStringLiteral("EditSlaveAddrBck"))->setText(QStringLiteral("06 "));
        ok(&f);
        EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    }));
    EXPECT_EQ(text("SELECT typeof(SLV_ADDR) || ' ' || SLV_ADDR || ' ' || typeof(SLV_ADDR_BCK) || "
                   "' ' || SLV_ADDR_BCK FROM SLAVES_MODBUS"),
              "integer 5 integer 6");
}

// A PEXOLT conversion factor is stored single-precision and scales the device's samples: a text
// the conversion reads as infinite or as not a number, or one past the single-precision range,
// is no factor, and is refused as letters are.
TEST_F(ModbusLineForm, APexoltFactorThatIsNoFiniteNumberIsRefused)
{
    const long long id = boundLine(19, 37);
    const char *const factors[] = {"EditOscCurrA", "EditOscVoltSR"};
    for (const char *edit : factors) {
        for (const char *typed : {"inf", "-INF", "Infinity", "nan", "1e999", "4e38", "-1e39"}) {
            SCOPED_TRACE(std::string(edit) + " " + typed);
            boxes.clear();
            EXPECT_FALSE(openByHub(19, id, [&](LineRowForm &f) {
                typeInto(&f, "EditSlaveAddr", QStringLiteral("5"));
                press(&f, "CheckBoxOsc");
                typeInto(&f, edit, QLatin1String(typed));
                ok(&f);
                EXPECT_EQ(boxTexts(),
                          std::vector<std::string>{"Oscillographic Conversion factor not valid"});
                EXPECT_TRUE(stillOpen(&f));
                EXPECT_EQ(find<QTabWidget>(&f, QStringLiteral("PageControl"))
                              ->currentWidget()
                              ->objectName(),
                          QStringLiteral("TabSheetPexolt"));
                cancel(&f);
            }));
            EXPECT_EQ(count("SELECT COUNT(*) FROM SLAVES_MODBUS"), 0);
        }
    }
    boxes.clear();
    EXPECT_TRUE(openByHub(19, id, [&](LineRowForm &f) {
        typeInto(&f, "EditSlaveAddr", QStringLiteral("5"));
        press(&f, "CheckBoxOsc");
        typeInto(&f, "EditOscCurrA", QStringLiteral("1.5"));
        typeInto(&f, "EditOscVoltSR", QStringLiteral("-3.4e38"));
        ok(&f);
        EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    }));
    EXPECT_EQ(text("SELECT typeof(OSC_CURR_FACT_A) || ' ' || OSC_CURR_FACT_A || ' ' || "
                   "(OSC_VOLT_FACT_SR = -3.4e38) FROM SLAVES_MODBUS"),
              "real 1.5 1");
}

TEST_F(ModbusLineForm, EmptyingASlaveAsksThenTakesItsPointsTheirCentreRowsAndMappings)
{
    const long long id = boundLine(11, 23);
    const long long other = line(11);
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "15");
    // Per slave (5 and 15 of this line, 5 of another line): a single point and a measure with
    // their centre rows and mapping rows, and an address alarm.
    int index = 100;
    auto point = [&](const char *table, const char *key, const char *map, long long lineId,
                     int slave) {
        db().execute(std::string("INSERT INTO ") + table + " (" + key + ") VALUES (?)", {++index});
        const long long pt = db().lastInsertId();
        db().execute(std::string("INSERT INTO ") + map +
                         " (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, ?, ?)",
                     {pt, lineId, slave});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TIPO_PT) VALUES (?, 0, "
                     "?, 0)",
                     {index, index});
    };
    for (auto [lineId, slave] : {std::pair{id, 5}, std::pair{id, 15}, std::pair{other, 5}}) {
        point("SINGLEPOINTINFORMATION", "INDICESPI", "BRIX_M_SP", lineId, slave);
        point("MEASUREDNORMALIZEDVALUE", "INDICEMNV", "BRIX_M_ME", lineId, slave);
        point("SINGLEPOINTINFORMATION", "INDICESPI", "TABELLA_ALLIND_BRIX", lineId, slave);
    }
    auto rows = [&] {
        return text("SELECT (SELECT COUNT(*) FROM SINGLEPOINTINFORMATION) || '/' || (SELECT "
                    "COUNT(*) FROM MEASUREDNORMALIZEDVALUE) || '/' || (SELECT COUNT(*) FROM "
                    "IEC_ADDR_LIST WHERE ID_PT > 100) || '/' || (SELECT COUNT(*) FROM BRIX_M_SP) "
                    "|| '/' || (SELECT COUNT(*) FROM BRIX_M_ME) || '/' || (SELECT COUNT(*) FROM "
                    "TABELLA_ALLIND_BRIX)");
    };
    const std::string before = rows();
    const long long spBefore = count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION");

    boxes.setAnswer(Answer::No);
    EXPECT_FALSE(openByHub(11, id, [&](LineRowForm &f) {
        typeInto(&f, "EditSlaveAddr", QString());
        ok(&f);
        ASSERT_EQ(boxTexts().size(), 1u);
        EXPECT_EQ(boxTexts().front(),
                  "Are you sure to delete the remote 5 and all the points configured on it?\n");
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SLAVES_MODBUS"), 2);

    boxes.setAnswer(Answer::Yes);
    EXPECT_TRUE(openByHub(11, id, [&](LineRowForm &f) {
        typeInto(&f, "EditSlaveAddr", QString());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(text("SELECT group_concat(NUM_SLV || ':' || SLV_ADDR) FROM SLAVES_MODBUS"), "1:15");
    // Slave 5 of this line lost its two single points, its measure, their three centre rows
    // and their three mapping rows; slave 15 and the other line's slave 5 keep theirs.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), spBefore - 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV > 100"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT > 100"), 6);
    for (const char *map : {"BRIX_M_SP", "BRIX_M_ME", "TABELLA_ALLIND_BRIX"}) {
        SCOPED_TRACE(map);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + map + " WHERE SLAVE_ADDR = 5 AND "
                        "ID_LINEA = " + std::to_string(id)),
                  0);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + map), 2);
    }
    // What is left still fits together: every mapping row has its point.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP B WHERE NOT EXISTS (SELECT 1 FROM "
                    "SINGLEPOINTINFORMATION P WHERE P.ID = B.ID_PT)"),
              0);
}

// The serial command editors give their centre rows these IEC types under protocol version 1:
// single commands 13, double and step commands 14 (a shared code), set points 1 (the single
// points' code).
TEST_F(ModbusLineForm, RemovingASlaveTakesTheCentreRowsOfEveryCommandKind)
{
    struct Command
    {
        const char *table, *key, *map;
        int tipoPt;
    };
    const Command commands[] = {
        {"SINGLECOMMAND", "INDICESC", "BRIX_C_SC", 13},
        {"DOUBLECOMMAND", "INDICEDC", "BRIX_C_DC", 14},
        {"REGULATINGSTEPCOMMAND", "INDICERSC", "BRIX_C_RC", 14},
        {"SETPOINTCOMMAND", "INDICESPC", "BRIX_C_SE", 1},
    };
    const long long id = boundLine(11, 23);
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "6");
    int index = 100;
    for (const Command &c : commands)
        for (int slave : {5, 6}) {
            db().execute(std::string("INSERT INTO ") + c.table + " (" + c.key + ") VALUES (?)",
                         {++index});
            db().execute(std::string("INSERT INTO ") + c.map +
                             " (ID_PT, ID_LINEA, SLAVE_ADDR) VALUES (?, ?, ?)",
                         {db().lastInsertId(), id, slave});
            for (int centre : {0, 1})
                db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TIPO_PT) "
                             "VALUES (?, ?, ?, ?)",
                             {index, centre, index, c.tipoPt});
        }
    boxes.setAnswer(Answer::Yes);
    EXPECT_TRUE(openByHub(11, id, [&](LineRowForm &f) {
        typeInto(&f, "EditSlaveAddr", QString());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    index = 100;
    for (const Command &c : commands) {
        SCOPED_TRACE(c.table);
        const std::string removed = std::to_string(++index), kept = std::to_string(++index);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.table), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + removed), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = " + kept), 2);
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.map + " WHERE SLAVE_ADDR = 5"),
                  0);
    }
}

TEST_F(ModbusLineForm, RemovingAMeterTakesItsCountersAndAlarmRegisterOnly)
{
    const long long id = boundLine(18, 34);
    db().execute("INSERT INTO PARMS_MODBUS (ID_PROT, POLL) VALUES (?, 5)", {id});
    slaveRow(id, 0, "1001");
    slaveRow(id, 1, "1002");
    int index = 100;
    auto counter = [&](const char *meter, const char *register_) {
        db().execute("INSERT INTO INTEGRATEDTOTALS (INDICEIT, WTT) VALUES (?, 1)", {++index});
        db().execute("INSERT INTO BRIX_M_IT (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, COUNTER_ID) "
                     "VALUES (?, ?, ?, 0, ?)",
                     {db().lastInsertId(), id, meter, register_});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TIPO_PT) VALUES (?, 0, "
                     "?, 0)",
                     {index, index});
    };
    counter("1001", "1.8.0");
    // A counter of the other meter whose register name is the removed meter's address.
    counter("1002", "1001");
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV) VALUES (?)", {++index});
    db().execute("INSERT INTO BRIX_M_ME (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR, COUNTER_ID) "
                 "VALUES (?, ?, 1001, 0, 'AL.1')",
                 {db().lastInsertId(), id});
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI) VALUES (?)", {++index});
    db().execute("INSERT INTO TABELLA_ALLIND_BRIX (ID_PT, ID_LINEA, slv_addr_107) VALUES (?, ?, "
                 "'1001')",
                 {db().lastInsertId(), id});

    EXPECT_TRUE(openByHub(18, id, [&](LineRowForm &f) {
        EXPECT_EQ(f.window()->windowTitle(), QStringLiteral("IEC 1107 Protocol Parameters"));
        EXPECT_EQ(shown(&f, "EditSlaveAddr"), QStringLiteral("1001"));
        typeInto(&f, "EditSlaveAddr", QString());
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{
                  "Are you sure to delete the remote 1001 and all the points configured on it?\n",
                  "Energy Counters IEC1107 must be appropriately configured"}));
    EXPECT_EQ(text("SELECT group_concat(COUNTER_ID) FROM BRIX_M_IT"), "1001");
    EXPECT_EQ(text("SELECT group_concat(INDICEIT) FROM INTEGRATEDTOTALS WHERE INDICEIT > 100"),
              "102");
    EXPECT_EQ(text("SELECT group_concat(ID_PT) FROM IEC_ADDR_LIST WHERE ID_PT > 100"), "102");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV > 100"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_ME"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TABELLA_ALLIND_BRIX"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI > 100"), 0);
    // The polling cycle in minutes cannot be edited; it is written back as it was.
    EXPECT_EQ(text("SELECT POLL FROM PARMS_MODBUS"), "5");
}

struct RowRule
{
    const char *name;
    int type, cardType;
    const char *stored; // TIPO_SLAVE, END_CH, TMO_CH, POLL of the row before the form opens
    const char *shownPoll;
    const char *written; // TIPO_SLAVE/END_CH/TMO_CH/POLL/STATUS_WORD/TMO_SEND after Ok
};

void PrintTo(const RowRule &r, std::ostream *os)
{
    *os << r.name;
}

const RowRule kRowRules[] = {
    {"SlaveLineAlwaysWritesTwo", 12, 23, "0, 0, 60, 1000", "1000", "2/0/60/1000/-1/30"},
    // A DCS line writes the status word and send time-out it shows, other types their nulls.
    {"DcsKeepsItsProtocolType", 10, 20, "1, 0, 50, 5000", "5000", "1/0/50/5000/7/12"},
    {"AnUnknownProtocolTypeIsWrittenAsStd", 11, 23, "5, 0, 50, 5000", "5000", "0/0/50/5000/-1/30"},
    {"AStoredEndCharKeepsEndCharMode", 11, 23, "0, 13, 80, 5000", "5000", "0/13/0/5000/-1/30"},
    {"APollOffTheStepShowsAndWritesTheStepBelow", 11, 23, "0, 0, 50, 5050", "5000",
     "0/0/50/5000/-1/30"},
    {"MeterLinePollIsClampedToAnHour", 18, 34, "0, 0, 50, 5000", "", "0/0/50/60/-1/30"},
    // The spins take four typed characters, but a stored value reaches them whole.
    {"AFiveDigitPollIsShownAndWrittenWhole", 11, 23, "0, 0, 50, 15000", "15000",
     "0/0/50/15000/-1/30"},
};

class ModbusRowRules : public ModbusLineForm, public testing::WithParamInterface<RowRule>
{};

TEST_P(ModbusRowRules, TheRowIsWrittenByTheRulesOfTheLineType)
{
    const RowRule &r = GetParam();
    const long long id = boundLine(r.type, r.cardType);
    db().execute(std::string("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, END_CH, TMO_CH, "
                             "POLL, STATUS_WORD, TMO_SEND) VALUES (?, ") +
                     r.stored + ", 7, 12)",
                 {id});
    slaveRow(id, 0, "5");
    EXPECT_TRUE(openByHub(r.type, id, [&](LineRowForm &f) {
        if (r.type != 18) {
            EXPECT_EQ(shown(&f, "EditPoll"), QLatin1String(r.shownPoll));
        }
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT TIPO_SLAVE || '/' || END_CH || '/' || TMO_CH || '/' || POLL || '/' || "
                   "STATUS_WORD || '/' || TMO_SEND FROM PARMS_MODBUS"),
              r.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModbusRowRules, testing::ValuesIn(kRowRules),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ModbusLineForm, ADcsLineRefusesOverlappingRangesWithTheRangesCaption)
{
    const long long id = boundLine(10, 20);
    db().execute("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, TMO_RX) VALUES (?, 1, 9)", {id});
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "6");
    db().execute("UPDATE SLAVES_MODBUS SET RANGE_MSP_LW = '0', RANGE_MSP_HI = '10', RANGE_MDP_LW "
                 "= '5', RANGE_MDP_HI = '6' WHERE NUM_SLV = 1");
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        EXPECT_FALSE(find<QWidget>(&f, QStringLiteral("PanelRange"))->isHidden());
        typeInto(&f, "EditTmoRx", QStringLiteral("20"));
        ok(&f);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Range overlapped: Range Double TS"});
        EXPECT_EQ(slaveNumber(&f), QStringLiteral("2"));
        EXPECT_EQ(shown(&f, "EditMDpLw"), QStringLiteral("5"));
        // Corrected, the same opening saves.
        typeInto(&f, "EditMDpLw", QStringLiteral("11"));
        typeInto(&f, "EditMDpHi", QStringLiteral("12"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(text("SELECT TMO_RX FROM PARMS_MODBUS"), "20");
    EXPECT_EQ(text("SELECT RANGE_MDP_LW || '..' || RANGE_MDP_HI FROM SLAVES_MODBUS WHERE NUM_SLV = 1"),
              "11..12");
}

// A register range's edits take digits as keys, but a paste or a program's text can hold
// anything: a bound that is not all digits makes the range invalid and nothing is written.
TEST_F(ModbusLineForm, APastedRangeBoundThatIsNoWholeNumberMakesTheRangeInvalid)
{
    const long long id = boundLine(10, 20);
    db().execute("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, TMO_RX) VALUES (?, 1, 9)", {id});
    slaveRow(id, 0, "5");
    const std::string before = text("SELECT ifnull(RANGE_MSP_LW, '-') || ifnull(RANGE_MSP_HI, "
                                    "'-') FROM SLAVES_MODBUS");
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        typeInto(&f, "EditTmoRx", QStringLiteral("20"));
        for (const char *edit : {"EditMSpLw", "EditMSpHi"}) {
            typeInto(&f, "EditMSpLw", QStringLiteral("0"));
            typeInto(&f, "EditMSpHi", QStringLiteral("100"));
            auto *bound = find<QLineEdit>(&f, QLatin1String(edit));
            for (const support::PastedText &hostile : support::notWholeNumbers(QStringLiteral("20"))) {
                // Named apart: clang 14 lets no lambda capture a structured binding.
                const char *name = hostile.name;
                const QString &pasted = hostile.text;
                bound->setText(pasted);
                // The edit keeps five characters: a long number is cut to one, which the
                // order and size rules take.
                if (bound->text() != pasted)
                    continue;
                SCOPED_TRACE(std::string(edit) + " " + name);
                boxes.clear();
                ok(&f);
                EXPECT_EQ(boxTexts(), std::vector<std::string>{"Invalid range: Range Single TS"});
                EXPECT_TRUE(stillOpen(&f));
                EXPECT_EQ(text("SELECT TMO_RX FROM PARMS_MODBUS"), "9");
                EXPECT_EQ(text("SELECT ifnull(RANGE_MSP_LW, '-') || ifnull(RANGE_MSP_HI, '-') "
                               "FROM SLAVES_MODBUS"),
                          before);
            }
        }
        boxes.clear();
        find<QLineEdit>(&f, QStringLiteral("EditMSpLw"))->setText(QStringLiteral("20"));
        find<QLineEdit>(&f, QStringLiteral("EditMSpHi"))->setText(QStringLiteral("100"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT TMO_RX || ' ' || RANGE_MSP_LW || '..' || RANGE_MSP_HI FROM "
                   "PARMS_MODBUS, SLAVES_MODBUS"),
              "20 20..100");
}

TEST_F(ModbusLineForm, AQrnsSlaveTypeIsChosenByItsNameAndSavedFromAnyPage)
{
    card(40, 0, 1);
    const long long id = line(20);
    EXPECT_TRUE(openByHub(20, id, [&](LineRowForm &f) {
        choose(&f, "ComboBoxLinee", QStringLiteral("SUB: 0; P.C.: 2"));
        press(&f, "BtnPort1");
        typeInto(&f, "EditSlaveAddr", QStringLiteral("5"));
        EXPECT_EQ(items(&f, "ComboBoxSlaveType"),
                  (QStringList{QStringLiteral("QRNS-M"), QStringLiteral("QRNS-G"),
                               QStringLiteral("QRNS-E")}));
        EXPECT_EQ(shown(&f, "ComboBoxSlaveType"), QString());
        choose(&f, "ComboBoxSlaveType", QStringLiteral("QRNS-G"));
        // Another page in front when Ok is pressed.
        find<QTabWidget>(&f, QStringLiteral("PageControl"))->setCurrentIndex(1);
        ok(&f);
        EXPECT_FALSE(stillOpen(&f)) << (boxTexts().empty() ? "" : boxTexts().front());
    }));
    EXPECT_EQ(text("SELECT NUM_SLV || ':' || SLV_ADDR || ':' || QRNS_TYPE FROM SLAVES_MODBUS"),
              "0:5:147");
    EXPECT_FALSE(openByHub(20, id, [&](LineRowForm &f) {
        EXPECT_EQ(shown(&f, "ComboBoxSlaveType"), QStringLiteral("QRNS-G"));
        cancel(&f);
    }));
}

TEST_F(ModbusLineForm, APlantWithoutASlaveColumnOpensWithAMessageAndIsNotSavedOver)
{
    const long long id = boundLine(11, 23);
    slaveRow(id, 0, "5");
    slaveRow(id, 1, "6");
    db().execute("ALTER TABLE SLAVES_MODBUS DROP COLUMN QRNS_TYPE");
    const std::string message = "The table SLAVES_MODBUS of this plant has no column QRNS_TYPE. "
                                "The slaves are shown without it; the line cannot be saved "
                                "until the plant is upgraded.";
    EXPECT_FALSE(openByHub(11, id, [&](LineRowForm &f) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{message});
        EXPECT_EQ(shown(&f, "EditSlaveAddr"), QStringLiteral("5"));
        typeInto(&f, "EditSlaveAddr", QString());
        ok(&f);
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{message, message}));
        EXPECT_TRUE(stillOpen(&f));
        cancel(&f);
    }));
    EXPECT_EQ(text("SELECT group_concat(NUM_SLV || ':' || SLV_ADDR, '|') FROM SLAVES_MODBUS"),
              "0:5|1:6");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_MODBUS WHERE TMO_RX IS NOT NULL"), 0);
}

TEST_F(ModbusLineForm, AStoredStatusWordPastTheRegistersIsShownWholeAndRefused)
{
    const long long id = boundLine(10, 20);
    db().execute("INSERT INTO PARMS_MODBUS (ID_PROT, TIPO_SLAVE, STATUS_WORD, POLL) VALUES (?, 0, "
                 "65533, 15000)",
                 {id});
    slaveRow(id, 0, "5");
    EXPECT_TRUE(openByHub(10, id, [&](LineRowForm &f) {
        EXPECT_EQ(shown(&f, "EditStW"), QStringLiteral("65533"));
        EXPECT_EQ(shown(&f, "EditPoll"), QStringLiteral("15000"));
        ok(&f);
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{"To must be smaller then 65536: Status Word Address"});
        ASSERT_TRUE(stillOpen(&f));
        typeInto(&f, "EditStW", QStringLiteral("100"));
        ok(&f);
        EXPECT_FALSE(stillOpen(&f));
    }));
    EXPECT_EQ(text("SELECT STATUS_WORD || '/' || POLL FROM PARMS_MODBUS"), "100/15000");
}

TEST_F(ModbusLineForm, EveryTypeFitsASmallScreen)
{
    struct Host : plantforge::LineFormHost
    {
        int type = 0;
        int CurrentLineType() const override { return type; }
        void KeepBackMeasurement(long long) override {}
    } host;
    for (int type : {10, 11, 12, 13, 18, 19, 20}) {
        SCOPED_TRACE(type);
        host.type = type;
        plantforge::TFrmCnfProtModbus form(db(), host);
        const long long id = line(type);
        slaveRow(id, 0, "5");
        form.LoadProtocol(id, type);
        expectFitsSmallScreen(form, QStringLiteral("modbus-%1").arg(type));
    }
}

} // namespace
} // namespace linestest
