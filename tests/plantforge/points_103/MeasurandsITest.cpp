// The measurands-I editor, opened from "From Protection Equipment" > "Measurands I": the object
// row, the measured values its ASDU variant uses, a change of variant, the INF/ASDU/FUN rule and
// the uniqueness of the object's 103 address.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_me_I_103.h"
#include "support/RowTexts.h"

#include <QLabel>
#include <QLocale>

namespace iec103test {
namespace {

using plantforge::Tfrm_me_I_103;

class MeasurandsI : public Iec103Test
{
protected:
    // A new object on the 103 line, link address 3, common address 7, the variant and the
    // INF/FUN given, centre A treated; not yet saved.
    Tfrm_me_I_103 *newObject(const QString &variant, const QString &inf, const QString &fun)
    {
        Tfrm_me_I_103 *f = fromMenu<Tfrm_me_I_103>("MeasurandsI1");
        if (!f)
            return nullptr;
        trigger(f, "Add");
        choose(f, "ComboBoxADSUType", variant);
        choose(f, "CBLine", kLineEntry);
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
        setText(f, "EditCommAddr", QStringLiteral("7"));
        choose(f, "ComboBoxTypeIdent", QStringLiteral("3"));
        if (!QStringList{"144", "145", "146", "147"}.contains(inf)) {
            child<QCheckBox>(f, "CBPrivate")->click();
            typeIn(f, "ComboBoxInfoNumb", inf);
            typeIn(f, "ComboBoxFunType", fun);
        } else {
            choose(f, "ComboBoxInfoNumb", inf);
            choose(f, "ComboBoxFunType", fun);
        }
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        return f;
    }
    long long written()
    {
        return count("SELECT COUNT(*) FROM ME_I_103") +
               count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    }
};

TEST_F(MeasurandsI, MenuEntryCreatesAppliesReopensSwitchesVariantAndDeletesExactlyItsRows)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;");
    Tfrm_me_I_103 *f = fromMenu<Tfrm_me_I_103>("MeasurandsI1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Measurands I"));
    trigger(f, "Add");
    // A new object is ASDU 3,1: measurand 1 alone, with its default description.
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxADSUType")->currentText(), QStringLiteral("ASDU 3,1"));
    EXPECT_TRUE(child<QWidget>(f, "EditStructAddr1")->isVisibleTo(f));
    EXPECT_FALSE(child<QWidget>(f, "EditStructAddr2")->isVisibleTo(f));
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr1")->toPlainText(), QStringLiteral("Current L2"));
    // The data reduction in tenths of a percent: 10 is shown as 1.
    EXPECT_EQ(QLocale::c().toDouble(child<QLineEdit>(f, "EditDataRed")->text()), 1.0);
    closeAll();

    f = newObject(QStringLiteral("ASDU 3,3"), QStringLiteral("146"), QStringLiteral("128"));
    ASSERT_NE(f, nullptr);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(child<QWidget>(f, QStringLiteral("EditStructAddr%1").arg(n).toLatin1())
                        ->isVisibleTo(f));
    EXPECT_FALSE(child<QWidget>(f, "EditStructAddr5")->isVisibleTo(f));
    // Consecutive proposals of the four measurands on each centre.
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex4")->text(), QStringLiteral("4"));
    child<QPlainTextEdit>(f, "MemoDescr2")->setPlainText(QStringLiteral("U12 feeder"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_I_103 WHERE ASDU_TYPE = 2 AND DATA_RED = 10 AND "
                    "ID_LINEA = 10 AND SLAVE_ADDR = 3 AND COMM_ADDR = 7 AND TYPE_IDENT = 3 AND "
                    "INFO_NUMBER = 146 AND FUN_TYPE = 128 AND ID_PT_1 = 1 AND ID_PT_2 = 2 AND "
                    "ID_PT_3 = 3 AND ID_PT_4 = 4 AND ID_PT_5 = 0 AND ID_PT_6 = 0"),
              1);
    EXPECT_EQ(column("SELECT INDICEMNV FROM MEASUREDNORMALIZEDVALUE WHERE TIPOPUNTO = 3 AND "
                     "WTT = 0 AND IEC_MEASURE_TYPE = 0 ORDER BY INDICEMNV"),
              (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = 2 AND "
                    "DESCRIZIONE = 'U12 feeder'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = 3 AND "
                    "DESCRIZIONE = 'Active Power P'"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0 ORDER BY ID_PT"),
              (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 24);
    closeAll();

    Tfrm_me_I_103 *again = fromMenu<Tfrm_me_I_103>("MeasurandsI1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxADSUType")->currentText(), QStringLiteral("ASDU 3,3"));
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr2")->toPlainText(), QStringLiteral("U12 feeder"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex3")->text(), QStringLiteral("3"));
    EXPECT_FALSE(again->IsModified());
    // Down to ASDU 3,1 (with its INF): measurands 2 to 4 lose their rows and their ids.
    choose(again, "ComboBoxADSUType", QStringLiteral("ASDU 3,1"));
    EXPECT_TRUE(again->IsModified());
    choose(again, "ComboBoxInfoNumb", QStringLiteral("144"));
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_I_103 WHERE ASDU_TYPE = 0 AND ID_PT_1 = 1 AND "
                    "ID_PT_2 = 0 AND ID_PT_3 = 0 AND ID_PT_4 = 0"),
              1);
    EXPECT_EQ(column("SELECT INDICEMNV FROM MEASUREDNORMALIZEDVALUE"), std::vector<long long>{1});
    EXPECT_EQ(column("SELECT DISTINCT ID_PT FROM IEC_ADDR_LIST"), std::vector<long long>{1});

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 0);
}

TEST_F(MeasurandsI, TheFourthVariantShowsMeasurandsFiveAndSixWithoutAutomationIndex)
{
    open();
    Tfrm_me_I_103 *f = newObject(QStringLiteral("ASDU 3,4"), QStringLiteral("147"),
                                 QStringLiteral("160"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(child<QWidget>(f, "EditStructAddr1")->isVisibleTo(f));
    EXPECT_TRUE(child<QWidget>(f, "EditStructAddr5")->isVisibleTo(f));
    EXPECT_TRUE(child<QWidget>(f, "EditStructAddr6")->isVisibleTo(f));
    EXPECT_FALSE(child<QWidget>(f, "EditAutomIndex5")->isVisibleTo(f));
    // Their addresses are checked as every other's.
    setText(f, "EditPointIndex6", QStringLiteral("0"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point index must be 1 to 16777215"});
    boxes.clear();
    setText(f, "EditPointIndex6", QStringLiteral("60"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_I_103 WHERE ID_PT_1 = 0 AND ID_PT_5 = 5 AND "
                    "ID_PT_6 = 6"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE CENTRO = 0 ORDER BY ID_PT"),
              (std::vector<long long>{1, 60}));
    closeAll();
    // Listed through its fifth measurand.
    Tfrm_me_I_103 *again = fromMenu<Tfrm_me_I_103>("MeasurandsI1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxADSUType")->currentText(), QStringLiteral("ASDU 3,4"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex6")->text(), QStringLiteral("60"));
}

// Each measurand's address labels name the shown centre: "LabelIOA_A_<n>" and "Label<n>_A".
TEST_F(MeasurandsI, EachMeasurandsAddressLabelsNameTheShownCentre)
{
    open();
    Tfrm_me_I_103 *f = fromMenu<Tfrm_me_I_103>("MeasurandsI1");
    ASSERT_NE(f, nullptr);
    const auto labels = [f](const char *centre) {
        QStringList out;
        for (int n = 1; n <= 6; ++n) {
            for (const QString &name : {QStringLiteral("LabelIOA_A_%1").arg(n),
                                        QStringLiteral("Label%1_A").arg(n)}) {
                const QList<QLabel *> found = f->findChildren<QLabel *>(name);
                out << (found.size() == 1 ? found.front()->text() : name + QStringLiteral("?"));
            }
        }
        QStringList expected;
        for (int n = 1; n <= 6; ++n)
            expected << QStringLiteral("IEC Index %1").arg(QLatin1String(centre))
                     << QStringLiteral("Com Add %1").arg(QLatin1String(centre));
        return std::pair{out, expected};
    };
    trigger(f, "Add");
    const auto [onA, expectedA] = labels("A");
    EXPECT_EQ(onA, expectedA);
    showCentre(f, 2);
    const auto [onC, expectedC] = labels("C");
    EXPECT_EQ(onC, expectedC);
}

// A measurand's row of a centre without common address is proposed the line of the centre, as
// a single point's is; a centre without its row takes the centre's last row's.
TEST_F(MeasurandsI, ACentreRowWithoutCommonAddressProposesTheLineOfItsCentre)
{
    open("INSERT INTO ME_I_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER, ASDU_TYPE, ID_PT_1) VALUES (1, 10, 3, 7, 3, 128, 144, 0, 40);"
         "INSERT INTO MEASUREDNORMALIZEDVALUE (INDICEMNV, WTT) VALUES (40, 0);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT) VALUES "
         "(40, 0, 100, 1, 1), (40, 1, 101, NULL, 1), (77, 1, 500, 44, 1), (77, 3, 501, 55, 1);"
         "INSERT INTO PARMS_104 (ID_PROT, COMM_ADDR) VALUES (12, 9), (13, 8);"
         "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (12, 1), (13, 3);");
    Tfrm_me_I_103 *f = fromMenu<Tfrm_me_I_103>("MeasurandsI1");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(child<QLineEdit>(f, "EditPointIndex1")->text(), QStringLiteral("100"));
    const std::pair<int, const char *> proposals[] = {{1, "9"}, {3, "55"}, {2, "0"}};
    for (const auto &[c, common] : proposals) {
        SCOPED_TRACE(c);
        showCentre(f, c);
        EXPECT_EQ(child<QLineEdit>(f, "EditCommon1")->text(), QLatin1String(common));
    }
}

// The object's points as one row set: a save writes the object row, then the point rows, then
// their centre rows (a centre row whose point row is missing is refused outright); a save that
// fails at its last row leaves every table as it was, and the repeated save writes exactly
// the rows of the points still used.
TEST_F(MeasurandsI, WritesTheObjectThenItsPointsThenTheirCentreRowsAndRollsBackAsOne)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;"
         "CREATE TABLE WRITES (SEQ INTEGER PRIMARY KEY, WHAT TEXT);"
         "CREATE TRIGGER log_o AFTER INSERT ON ME_I_103 "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('object'); END;"
         "CREATE TRIGGER log_ou AFTER UPDATE OF ASDU_TYPE ON ME_I_103 "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('object'); END;"
         "CREATE TRIGGER log_p AFTER INSERT ON MEASUREDNORMALIZEDVALUE "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('point'); END;"
         "CREATE TRIGGER log_pu AFTER UPDATE OF DESCRIZIONE ON MEASUREDNORMALIZEDVALUE "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('point'); END;"
         "CREATE TRIGGER log_pd AFTER DELETE ON MEASUREDNORMALIZEDVALUE "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('point gone'); END;"
         "CREATE TRIGGER log_c AFTER INSERT ON IEC_ADDR_LIST "
         "BEGIN SELECT RAISE(ABORT, 'no point') WHERE NOT EXISTS (SELECT 1 FROM "
         "MEASUREDNORMALIZEDVALUE WHERE INDICEMNV = NEW.ID_PT);"
         "INSERT INTO WRITES (WHAT) VALUES ('centre'); END;"
         "CREATE TRIGGER log_cu AFTER UPDATE OF IEC_ADDR ON IEC_ADDR_LIST "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('centre'); END;"
         "CREATE TRIGGER log_cd AFTER DELETE ON IEC_ADDR_LIST "
         "BEGIN INSERT INTO WRITES (WHAT) VALUES ('centre gone'); END;");
    const auto writes = [this] { return support::takeWrites(db()); };
    // Every row the object owns, as text.
    const auto rows = [this] {
        std::vector<std::string> out;
        for (const char *sql :
             {"SELECT 'object', ASDU_TYPE, INFO_NUMBER, ID_PT_1, ID_PT_2, ID_PT_3, ID_PT_4, "
              "ID_PT_5, ID_PT_6 FROM ME_I_103",
              "SELECT 'point', INDICEMNV, DESCRIZIONE FROM MEASUREDNORMALIZEDVALUE "
              "ORDER BY INDICEMNV",
              "SELECT 'centre', ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, AUTOM_INDX, TIPO_PT "
              "FROM IEC_ADDR_LIST ORDER BY ID_PT, CENTRO"}) {
            const std::vector<std::string> table = support::rowTexts(db(), sql);
            out.insert(out.end(), table.begin(), table.end());
        }
        return out;
    };
    const auto repeated = [](std::vector<std::string> out, const char *what, int n) {
        out.insert(out.end(), std::size_t(n), what);
        return out;
    };

    Tfrm_me_I_103 *f =
        newObject(QStringLiteral("ASDU 3,3"), QStringLiteral("146"), QStringLiteral("128"));
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(writes(), repeated(repeated({"object"}, "point", 4), "centre", 24));
    const std::vector<std::string> saved = rows();
    // Four points, each on the six centres at its own IEC index; centre A treated.
    ASSERT_EQ(saved.size(), 1u + 4u + 24u);
    EXPECT_EQ(saved[0], "object 2 146 1 2 3 4 0 0");
    for (int p = 1; p <= 4; ++p)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(saved[std::size_t(4 + 6 * (p - 1) + c + 1)].substr(0, 13),
                      "centre " + std::to_string(p) + " " + std::to_string(c) + " " +
                          std::to_string(p) + " ")
                << p << " " << c;

    // ASDU 3,2 uses measurands 1 and 2: 3 and 4 go with their rows; measurand 2 moves to 40.
    // The last row the save writes is refused.
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON IEC_ADDR_LIST "
                 "WHEN OLD.ID_PT = 4 AND OLD.CENTRO = 5 BEGIN SELECT RAISE(ABORT, 'full'); END;");
    choose(f, "ComboBoxADSUType", QStringLiteral("ASDU 3,2"));
    choose(f, "ComboBoxInfoNumb", QStringLiteral("145"));
    setText(f, "EditPointIndex2", QStringLiteral("40"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"IEC Index not unique"});
    EXPECT_EQ(rows(), saved);
    writes();

    boxes.clear();
    db().execute("DROP TRIGGER refuse");
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(writes(), repeated(repeated(repeated(repeated({"object"}, "point", 2),
                                                   "point gone", 2),
                                          "centre", 12),
                                 "centre gone", 12));
    std::vector<std::string> expected = {"object 1 145 1 2 0 0 0 0",
                                         saved[1], saved[2]};
    for (int c = 0; c < 6; ++c)
        expected.push_back(saved[std::size_t(5 + c)]);
    for (int c = 0; c < 6; ++c) {
        // Measurand 2's rows keep all but their IEC index.
        const std::string prefix = "centre 2 " + std::to_string(c) + " ";
        const std::string &row = saved[std::size_t(11 + c)];
        ASSERT_EQ(row.substr(0, prefix.size() + 2), prefix + "2 ");
        expected.push_back(prefix + "40" + row.substr(prefix.size() + 1));
    }
    EXPECT_EQ(rows(), expected);
}

// The INF names the variant (and for 146 the function type); a private INF passes.
struct InfCase
{
    const char *name;
    const char *variant;
    const char *inf;
    const char *fun;
    QString message;
};

class InfRule : public MeasurandsI, public ::testing::WithParamInterface<InfCase>
{};

TEST_P(InfRule, RefusesExactlyTheMismatches)
{
    const InfCase &c = GetParam();
    open();
    Tfrm_me_I_103 *f = newObject(QString::fromLatin1(c.variant), QString::fromLatin1(c.inf),
                                 QString::fromLatin1(c.fun));
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_I_103"), c.message.isEmpty() ? 1 : 0);
    if (!c.message.isEmpty()) {
        EXPECT_EQ(boxes.boxes().back().caption, QStringLiteral("ERROR"));
    }
}

const QString k144 = QStringLiteral(
    "With Information Number 144 you must use ASDU Type ASDU 3,1 and can configure only "
    "Function Type: 128 or 160");
const QString k146 = QStringLiteral(
    "With Information Number 146 you must use ASDU Type ASDU 3,3 and can configure only "
    "Function Type: 128");
const QString k147 = QStringLiteral(
    "With Information Number 147 you must use ASDU Type ASDU 3,4 and can configure only "
    "Function Type: 128 or 160");

INSTANTIATE_TEST_SUITE_P(
    MeasurandsI, InfRule,
    ::testing::Values(InfCase{"Inf144Asdu31", "ASDU 3,1", "144", "160", {}},
                      InfCase{"Inf144Asdu32", "ASDU 3,2", "144", "128", k144},
                      InfCase{"Inf145Asdu32", "ASDU 3,2", "145", "160", {}},
                      InfCase{"Inf146Asdu33Fun128", "ASDU 3,3", "146", "128", {}},
                      InfCase{"Inf146Asdu33Fun160", "ASDU 3,3", "146", "160", k146},
                      InfCase{"Inf146Asdu31Fun128", "ASDU 3,1", "146", "128", k146},
                      InfCase{"Inf147Asdu34", "ASDU 3,4", "147", "128", {}},
                      InfCase{"Inf147Asdu31", "ASDU 3,1", "147", "128", k147},
                      InfCase{"PrivateInf200Asdu34", "ASDU 3,4", "200", "128", {}},
                      InfCase{"PrivateInf200Asdu31", "ASDU 3,1", "200", "254", {}}),
    [](const ::testing::TestParamInfo<InfCase> &i) { return std::string(i.param.name); });

TEST_F(MeasurandsI, ObjectsThatDifferOnlyInTheirVariantCollideAndAGeneralCommandDoesNot)
{
    open("INSERT INTO GC_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
         "VALUES (900, 10, 3, 7, 128, 200);");
    Tfrm_me_I_103 *f =
        newObject(QStringLiteral("ASDU 3,1"), QStringLiteral("200"), QStringLiteral("128"));
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const QString clash = QStringLiteral(
        "Point is not unique, the combination Line,  Link Address = 3, Common Address = 7, "
        "Function Type = 128 and Information Number = 200 is already used");
    trigger(f, "Add");
    choose(f, "ComboBoxADSUType", QStringLiteral("ASDU 3,2"));
    choose(f, "ComboBoxTypeIdent", QStringLiteral("3"));
    child<QCheckBox>(f, "CBPrivate")->click();
    typeIn(f, "ComboBoxInfoNumb", QStringLiteral("200"));
    typeIn(f, "ComboBoxFunType", QStringLiteral("128"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{clash});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ME_I_103"), 1);
    boxes.clear();
    // An identification message on the address and the stored object: one box each.
    db().execute("INSERT INTO BO_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
                 "VALUES (10, 3, 7, 128, 200)");
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{clash, clash}));
}

} // namespace
} // namespace iec103test
