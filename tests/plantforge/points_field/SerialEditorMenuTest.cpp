// Every serial point editor opened from its menu item: a new point made, applied, shown again
// by a fresh editor of the item, and deleted; each save writes exactly its kind's rows.
#include "FieldPointFixture.h"

#include "plant/PointKinds.h"
#include "plantforge/points_field/TFormBaseTsSer.h"

#include <QCheckBox>

#include <functional>
#include <map>
#include <set>

namespace plantforge::test {
namespace {

// Row counts of every point table, every serial mapping table and the centre rows.
std::map<std::string, long long> rowCounts(FieldPointTest &t)
{
    std::set<std::string> tables = {"IEC_ADDR_LIST"};
    for (const plant::PointKind &k : plant::kPointKinds) {
        tables.insert(k.table);
        for (const char *m : k.detailTablesOf(plant::Source::Serial))
            tables.insert(m);
    }
    std::map<std::string, long long> out;
    for (const std::string &table : tables)
        out[table] = t.count("SELECT COUNT(*) FROM " + table);
    return out;
}

std::map<std::string, long long> difference(const std::map<std::string, long long> &before,
                                            const std::map<std::string, long long> &after)
{
    std::map<std::string, long long> out;
    for (const auto &[table, n] : after)
        if (n != before.at(table))
            out[table] = n - before.at(table);
    return out;
}

struct MenuCase
{
    const char *name;
    const char *item;      // the main menu's item
    const char *otherItem; // the other variant's item, which must not list the point
    int lineType;
    const char *lineLabel;
    const char *pointTable;
    const char *mappingTable;
    int wtt; // the stored WTT; -1: the kind writes none
    int tipoPt;
    // The kind's own controls set before the save, and its mapping row checked after it.
    std::function<void(FieldPointTest &, QWidget *)> setUp;
    std::string mappingCondition;
};

class SerialEditorMenu : public FieldPointTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(SerialEditorMenu, CreatesAppliesReopensAndDeletesExactlyItsRows)
{
    const MenuCase &c = GetParam();
    const long long id = line(c.lineType);
    db().execute("INSERT INTO FRONTEND_101_MST (LINE_ID, LINK_ADDR) VALUES (?, 4)", {id});
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, SLV_ADDR_107) VALUES (?, 3, 3)",
                 {id});
    const auto before = rowCounts(*this);

    auto *f = fromMenu<TFormBaseTsSer>(c.item);
    ASSERT_NE(f, nullptr);
    trigger(f, "Add");
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("feeder 1"));
    choose(f, "CBLine", QLatin1String(c.lineLabel));
    if (c.lineType == 4)
        setText(f, "EditSlaveAddr", QStringLiteral("7"));
    else if (c.lineType == 3)
        choose(f, "CBSlaveAddr", QStringLiteral("4"));
    else
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
    if (c.lineType == 3)
        setText(f, "EditCommAddr", QStringLiteral("9"));
    if (c.lineType != 18)
        setText(f, "EditPointAddr", QStringLiteral("12"));
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    if (c.setUp)
        c.setUp(*this, f);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const std::map<std::string, long long> made = {
        {c.pointTable, 1}, {c.mappingTable, 1}, {"IEC_ADDR_LIST", 6}};
    EXPECT_EQ(difference(before, rowCounts(*this)), made);
    // The serial source's code of the kind, so the compile and the clean-up know the point.
    const std::string point =
        std::string("SELECT COUNT(*) FROM ") + c.pointTable +
        " WHERE DESCRIZIONE = 'feeder 1' AND TIPOPUNTO = " +
        std::to_string(plant::PointKindOfTable(c.pointTable)->tipoPuntoOf(plant::Source::Serial));
    EXPECT_EQ(count(c.wtt < 0 ? point : point + (c.wtt ? " AND WTT <> 0" : " AND WTT = 0")), 1);
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + c.mappingTable + " AS M, " +
                    c.pointTable + " AS P WHERE M.ID_PT = P.ID AND M.ID_LINEA = " +
                    std::to_string(id) + " AND M.POINT_ADDR = " + (c.lineType == 18 ? "0" : "12") +
                    (c.mappingCondition.empty() ? "" : " AND " + c.mappingCondition)),
              1);
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST"),
              std::vector<long long>{c.tipoPt});
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
    forget(f);

    if (c.otherItem) {
        auto *other = fromMenu<TFormBaseTsSer>(c.otherItem);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(child<QPlainTextEdit>(other, "MemoDescr")->toPlainText(), QString())
            << "the other variant lists the point";
        forget(other);
    }
    auto *again = fromMenu<TFormBaseTsSer>(c.item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "CBLine")->currentText(), QLatin1String(c.lineLabel));
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), QStringLiteral("feeder 1"));
    if (c.lineType != 18) {
        EXPECT_EQ(child<QLineEdit>(again, "EditPointAddr")->text(), QStringLiteral("12"));
    }
    EXPECT_EQ(centre<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("300"));
    EXPECT_FALSE(again->IsModified());
    // Saved again unchanged: updated, nothing added.
    child<QPlainTextEdit>(again, "MemoDescr")->setPlainText(QStringLiteral("feeder 2"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(difference(before, rowCounts(*this)), made);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(difference(before, rowCounts(*this)), (std::map<std::string, long long>{}));
}

const char *const kBrix = "BRIX SK (0,3) Line 1";
const char *const kMaster101 = "101 SK (0,3) Line 1";
const char *const kModbus = "MODBUS SK (0,3) Line 1";

void chooseIn(QWidget *f, const char *combo, const char *item)
{
    FieldPointTest::choose(f, combo, QLatin1String(item));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, SerialEditorMenu,
    ::testing::
        Values(
            MenuCase{"DoublePoint", "DPNormalSerial", "DPWithTimeTagSerial", 4, kBrix,
                     "DOUBLEPOINTINFORMATION", "BRIX_M_DP", 0, 3,
                     [](FieldPointTest &, QWidget *f) {
                         FieldPointTest::setText(f, "EditPointAddr2", QStringLiteral("13"));
                     },
                     "M.POINT_ADDR_2 = 13 AND M.TMO_FILT = 5 AND M.NEGATO <> 0"},
            MenuCase{"DoublePointWtt", "DPWithTimeTagSerial", "DPNormalSerial", 11, kModbus,
                     "DOUBLEPOINTINFORMATION", "BRIX_M_DP", 1, 4,
                     [](FieldPointTest &, QWidget *f) {
                         chooseIn(f, "ComboBoxReadFunc", "3");
                         chooseIn(f, "ComboBoxByteModbus", "2");
                         chooseIn(f, "ComboBoxByte2Modbus", "9");
                         FieldPointTest::setText(f, "EditPointAddr2", QStringLiteral("12"));
                     },
                     "M.POINT_ADDR_2 = 12 AND M.READ_FUNC = 3 AND M.[BYTE] = 2 AND M.BYTE_2 = 9"},
            MenuCase{
                "SingleCommand", "Normal7", "WithTimeTag7", 4, kBrix, "SINGLECOMMAND", "BRIX_C_SC",
                0, 13,
                [](FieldPointTest &, QWidget *f) { chooseIn(f, "CBModality", "Direct Operate"); },
                "P.MODALITA = 1 AND M.SLAVE_ADDR = 7"},
            MenuCase{"SingleCommandWtt", "WithTimeTag7", "Normal7", 11, kModbus, "SINGLECOMMAND",
                     "BRIX_C_SC", 1, 13, nullptr, "P.MODALITA = 0 AND M.SLAVE_ADDR = 3"},
            MenuCase{"DoubleCommand", "Normal8", "WithTimeTag8", 3, kMaster101, "DOUBLECOMMAND",
                     "BRIX_C_DC", 0, 14, nullptr, "M.COMM_ADDR = 9 AND M.SLAVE_ADDR = 4"},
            MenuCase{"DoubleCommandWtt", "WithTimeTag8", "Normal8", 3, kMaster101, "DOUBLECOMMAND",
                     "BRIX_C_DC", 1, 14, nullptr, "M.COMM_ADDR = 9"},
            MenuCase{"StepCommand", "Normal9", "WithTimeTag9", 3, kMaster101,
                     "REGULATINGSTEPCOMMAND", "BRIX_C_RC", 0, 14,
                     [](FieldPointTest &, QWidget *f) { chooseIn(f, "CBModality", "Both"); },
                     "P.MODALITA = 2"},
            MenuCase{"StepCommandWtt", "WithTimeTag9", "Normal9", 3, kMaster101,
                     "REGULATINGSTEPCOMMAND", "BRIX_C_RC", 1, 14, nullptr, ""},
            MenuCase{"OutputSignal", "Normal14", "WithTimeTag14", 11, kModbus,
                     "BITSTRING32BIT_OUTPUT", "BRIX_C_BO", 0, 14, nullptr, "M.COMM_ADDR = 0"},
            MenuCase{"OutputSignalWtt", "WithTimeTag14", "Normal14", 3, kMaster101,
                     "BITSTRING32BIT_OUTPUT", "BRIX_C_BO", 1, 14, nullptr, ""},
            MenuCase{"SetPoint", "SetpointSerial", nullptr, 4, kBrix, "SETPOINTCOMMAND",
                     "BRIX_C_SE", -1, 1,
                     [](FieldPointTest &, QWidget *f) { FieldPointTest::check(f, "RBScale64k"); },
                     "M.LOW_FS = 0 AND M.HI_FS = 32768 AND P.IEC_TYPE = 0 AND P.MODALITA = 0"},
            MenuCase{
                "Measurement", "MENormalSerial", "MeWithTimeTagSerial", 4, kBrix,
                "MEASUREDNORMALIZEDVALUE", "BRIX_M_ME", 0, 5, nullptr,
                "M.LOW_FS = -4000 AND M.HI_FS = 4000 AND M.DATA_RED = 1 AND M.READ_FUNC = 0 AND "
                "M.TMA_AllarmeAltoValore = -1 AND M.TMA_Isteresi = 1 AND M.TMSF = 0 AND "
                "P.IEC_Measure_Type = 0 AND P.StatoLogLocale = 0"},
            MenuCase{"MeasurementWtt", "MeWithTimeTagSerial", "MENormalSerial",
                     11, kModbus, "MEASUREDNORMALIZEDVALUE", "BRIX_M_ME", 1, 6,
                     [](FieldPointTest &, QWidget *f) {
                         chooseIn(f, "ComboBoxReadFunc", "4");
                         FieldPointTest::check(f, "RB64000");
                     },
                     "M.LOW_FS = 0 AND M.HI_FS = 32767 AND M.READ_FUNC = 4"},
            MenuCase{"ShortFloat", "Float1", "MENormalSerial", 11, kModbus,
                     "MEASUREDNORMALIZEDVALUE", "BRIX_M_ME", 0, 5,
                     [](FieldPointTest &, QWidget *f) {
                         FieldPointTest::setText(f, "EditHH", QStringLiteral("12,5"));
                         FieldPointTest::setText(f, "EditSupZeroVal", QStringLiteral("-5"));
                     },
                     "M.TMSF <> 0 AND M.READ_FUNC = 3 AND M.TMA_AllarmeAltoValore = 12.5 AND "
                     "M.TMSF_SupZeroVal = -5 AND M.TMSF_DATA_RED = 1 AND "
                     "M.TMA_PreAllarmeAltoValore IS "
                     "NULL"},
            MenuCase{"ShortFloatWtt", "FloatwithTimeTag1", "Float1", 11, kModbus,
                     "MEASUREDNORMALIZEDVALUE", "BRIX_M_ME", 1, 6, nullptr, "M.TMSF <> 0"},
            MenuCase{"Bitstring", "BONormalSerial", "BOWithTimeTagSerial", 3, kMaster101,
                     "BITSTRING32BIT", "BRIX_M_BO", 0, 10, nullptr, "M.COMM_ADDR = 9"},
            MenuCase{"BitstringWtt", "BOWithTimeTagSerial", "BONormalSerial", 3, kMaster101,
                     "BITSTRING32BIT", "BRIX_M_BO", 1, 9, nullptr, ""},
            MenuCase{"IntegratedTotal", "ITNormalSerial", "ITWithTimeTagSerial", 4, kBrix,
                     "INTEGRATEDTOTALS", "BRIX_M_IT", 0, 12,
                     [](FieldPointTest &, QWidget *f) { chooseIn(f, "ComboBoxTmoFreeze", "15"); },
                     "M.FREEZE_TIME = 15 AND M.COUNTER_ID IS NULL"},
            MenuCase{"IntegratedTotalWtt", "ITWithTimeTagSerial", "EnergyCounterIEC11071", 4, kBrix,
                     "INTEGRATEDTOTALS", "BRIX_M_IT", 1, 11, nullptr, "M.FREEZE_TIME = 1"},
            MenuCase{"StepPosition", "STNormalSerial", "STWithTimeTagSerial", 4, kBrix,
                     "STEPPOSITIONINFORMATION", "BRIX_M_ST", 0, 8, nullptr, "M.SLAVE_ADDR = 7"},
            MenuCase{"StepPositionWtt", "STWithTimeTagSerial", "STNormalSerial", 3, kMaster101,
                     "STEPPOSITIONINFORMATION", "BRIX_M_ST", 1, 7, nullptr, ""},
            MenuCase{"EnergyCounter", "EnergyCounterIEC11071", "ITWithTimeTagSerial", 18,
                     "107 SK(0,3) Line 1", "INTEGRATEDTOTALS", "BRIX_M_IT", 1, 11,
                     [](FieldPointTest &, QWidget *f) {
                         FieldPointTest::setText(f, "EditCounterId", QStringLiteral("1.8.0"));
                         chooseIn(f, "ComboBoxPeriod", "15");
                     },
                     "M.COUNTER_ID = '1.8.0' AND M.PERIOD = 15 AND M.FREEZE_TIME = 1 AND "
                     "M.SLAVE_ADDR = 3 AND M.COMM_ADDR = 0"}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace plantforge::test

namespace plantforge::test {
namespace {

// The line TYPEs an editor offers: one line of each serial TYPE, each on its own slot, so the
// slot in an entry's text tells its TYPE.
struct OfferCase
{
    const char *item;
    std::set<int> types;
};

class LinesOffered : public FieldPointTest, public ::testing::WithParamInterface<OfferCase>
{
};

TEST_P(LinesOffered, AreTheLineTypesOfTheKind)
{
    for (int type : {3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20})
        line(type, 0, type);
    auto *f = fromMenu<TFormBaseTsSer>(GetParam().item);
    ASSERT_NE(f, nullptr);
    QComboBox *lines = child<QComboBox>(f, "CBLine");
    std::set<int> offered;
    for (int i = 0; i < lines->count(); ++i) {
        const QString t = lines->itemText(i);
        const int open = int(t.indexOf(u','));
        offered.insert(t.mid(open + 1, t.indexOf(u')') - open - 1).toInt() - 1);
    }
    EXPECT_EQ(offered, GetParam().types);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, LinesOffered,
    ::testing::Values(
        OfferCase{"DPNormalSerial", {3, 4, 5, 8, 9, 10, 11, 12, 14}},
        // Single commands, set points and bitstrings are offered on the Pexolt (19) and QRNS
        // (20) lines too, where their address check or point map then refuses them.
        OfferCase{"Normal7", {3, 4, 5, 8, 9, 10, 11, 12, 14, 19, 20}},
        OfferCase{"WithTimeTag8", {3, 14}},
        OfferCase{"Normal9", {3, 14}}, OfferCase{"Normal14", {3, 11, 12, 14}},
        OfferCase{"SetpointSerial", {3, 4, 5, 8, 9, 10, 11, 12, 14, 19, 20}},
        OfferCase{"MENormalSerial", {3, 4, 5, 8, 9, 10, 11, 12, 14, 19, 20}},
        OfferCase{"FloatwithTimeTag1", {11}},
        OfferCase{"BONormalSerial", {3, 14, 19, 20}},
        OfferCase{"ITWithTimeTagSerial", {3, 4, 5, 8, 9, 14}},
        OfferCase{"STNormalSerial", {3, 4, 5, 8, 9, 14}}, OfferCase{"EnergyCounterIEC11071", {18}}),
    [](const ::testing::TestParamInfo<OfferCase> &info) { return std::string(info.param.item); });

// A bitstring may be put on a Pexolt line, whose devices have no bitstring register: every
// address is refused there, with nothing written.
TEST_F(FieldPointTest, ABitstringOnAPexoltLineIsRefusedWhateverItsAddress)
{
    const long long id = line(19);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 3)", {id});
    const auto before = rowCounts(*this);
    for (const char *address : {"0", "112000", "120002"}) {
        SCOPED_TRACE(address);
        auto *f = fromMenu<TFormBaseTsSer>("BONormalSerial");
        ASSERT_NE(f, nullptr);
        trigger(f, "Add");
        child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
        setText(f, "EditPointAddr", QLatin1String(address));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("90"));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList{"Modbus address non valid for pexolt"});
        boxes.clear();
    }
    EXPECT_EQ(difference(before, rowCounts(*this)), (std::map<std::string, long long>{}));
}

// A single point on a Pexolt line is a bit of a device register: the register and its bit are
// stored apart, and the device numbers its bits through (register x 16 + bit), so register 7000
// takes the bits 0-7 and 7500 the bits 0-2, as the card's configuration reads them. A bit
// address typed as the register is refused.
TEST_F(FieldPointTest, APexoltSinglePointIsABitOfADeviceRegister)
{
    const long long id = line(19);
    db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR) VALUES (?, 3)", {id});
    struct Case
    {
        const char *address, *bit;
        bool accepted;
    };
    const Case cases[] = {{"7000", "0", true},    {"7000", "7", true},  {"7500", "2", true},
                          {"7500", "3", false},   {"7001", "0", false}, {"112000", "0", false},
                          {"120002", "0", false}, {"6999", "7", false}};
    int index = 90;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " bit " + c.bit);
        auto *f = fromMenu<TFormBaseTsSer>("SPNormalSerial");
        ASSERT_NE(f, nullptr);
        trigger(f, "Add");
        child<QComboBox>(f, "CBLine")->setCurrentIndex(0);
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
        setText(f, "EditPointAddr", QLatin1String(c.address));
        choose(f, "ComboBoxBytePEXOLT", QLatin1String(c.bit));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QString::number(index++));
        const long long before = count("SELECT COUNT(*) FROM BRIX_M_SP");
        trigger(f, "Apply");
        if (c.accepted) {
            EXPECT_EQ(shown(), QStringList());
            EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM BRIX_M_SP WHERE POINT_ADDR = ") +
                            c.address + " AND BYTE = " + c.bit),
                      1);
        } else {
            EXPECT_EQ(shown(), QStringList{"Modbus address non valid for pexolt"});
            EXPECT_EQ(count("SELECT COUNT(*) FROM BRIX_M_SP"), before);
        }
        boxes.clear();
    }
}

} // namespace
} // namespace plantforge::test
