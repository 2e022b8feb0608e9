// The protection-event editor, opened from "From Protection Equipment" > "Time-tagged message
// with relative time": the object row with its event point, the Comtrade controls, the GI
// proposal of the relative-time table, the FUN/INF rule, a stored reference of 0 and the
// uniqueness of the object's 103 address.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_epe_103.h"

#include <QRadioButton>

#include <functional>

namespace iec103test {
namespace {

using plantforge::Tfrm_epe_103;

// A single point without time tag (index 40, IEC address 100 at centre A), whose address the
// events follow, and an event point of index 45 that every test must leave alone.
const std::string kOtherPoints =
    "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (40, 0);"
    "INSERT INTO EventofProtectionEquip (IndiceEPE, Descrizione, TipoPunto) VALUES (45, 'other', 3);"
    "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
    "VALUES (40, 100, 1, 0, 1, 1), (45, 90, 1, 0, 0, 1);";

class ProtectionEvent : public Iec103Test
{
protected:
    // A new event on the 103 line, link address 3, common address 7, FUN 128, INF 64, centre A
    // treated; not saved.
    Tfrm_epe_103 *newEvent()
    {
        Tfrm_epe_103 *f = added<Tfrm_epe_103>("Timetaggedmessagewithrelativetime1");
        if (f)
            onLine(f, "2", "128", "64");
        return f;
    }
    long long written()
    {
        return count("SELECT COUNT(*) FROM EPE_103") +
               count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE <> 45") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT NOT IN (40, 45)");
    }
    void otherPointsIntact()
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE = 45 AND "
                        "Descrizione = 'other'"),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT IN (40, 45)"), 2);
    }
};

TEST_F(ProtectionEvent, MenuEntryCreatesAppliesReopensAndDeletesExactlyItsRows)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;" + kOtherPoints);
    Tfrm_epe_103 *f = newEvent();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Time-tagged messages with relative time"));
    EXPECT_EQ(items(f, "ComboBoxTypeIdent"), QStringList{"2"});
    EXPECT_EQ(items(f, "ComboBoxFunType"), (QStringList{"128", "160", "176", "192", "254", "255"}));
    QStringList infs;
    for (int i = 64; i <= 93; ++i)
        if (i != 73)
            infs << QString::number(i);
    EXPECT_EQ(items(f, "ComboBoxInfoNumb"), infs);
    EXPECT_TRUE(giAfterAdd);
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr1")->toPlainText(), QString());
    // The next address follows the single points without time tag (100), not the events (90).
    EXPECT_EQ(child<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("101"));
    EXPECT_FALSE(child<QRadioButton>(f, "RBOn")->isVisibleTo(f));
    child<QCheckBox>(f, "CheckBoxComtrade")->click();
    EXPECT_TRUE(child<QRadioButton>(f, "RBOn")->isVisibleTo(f));
    EXPECT_TRUE(child<QRadioButton>(f, "RBOff")->isChecked());
    child<QRadioButton>(f, "RBOn")->click();
    child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("dist. 'Z1'"));
    setText(f, "EditAutomIndex", QStringLiteral("12"));
    centre<QCheckBox>(f, "CBLocPrint")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EPE_103 WHERE ID_LINEA = 10 AND SLAVE_ADDR = 3 AND "
                    "COMM_ADDR = 7 AND TYPE_IDENT = 2 AND FUN_TYPE = 128 AND INFO_NUMBER = 64 "
                    "AND GI <> 0 AND COMTRADE <> 0 AND REST_STATE <> 0 AND ID_PT = 46"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE = 46 AND "
                    "TipoPunto = 3 AND Descrizione = 'dist. ''Z1''' AND TrattStampaLocale <> 0 "
                    "AND TrattLogLocale = 0"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 46 ORDER BY CENTRO"),
              std::vector<long long>(6, 101));
    EXPECT_EQ(column("SELECT DISTINCT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = 46"),
              std::vector<long long>{12});
    closeAll();

    Tfrm_epe_103 *again = fromMenu<Tfrm_epe_103>("Timetaggedmessagewithrelativetime1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxInfoNumb")->currentText(), QStringLiteral("64"));
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr1")->toPlainText(), QStringLiteral("dist. 'Z1'"));
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxComtrade")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again, "RBOn")->isVisibleTo(again));
    EXPECT_TRUE(child<QRadioButton>(again, "RBOn")->isChecked());
    EXPECT_TRUE(centre<QCheckBox>(again, "CBLocPrint")->isChecked());
    EXPECT_EQ(child<QLineEdit>(again, "EditAutomIndex")->text(), QStringLiteral("12"));
    EXPECT_FALSE(again->IsModified());
    child<QPlainTextEdit>(again, "MemoDescr1")->setPlainText(QStringLiteral("dist. Z2"));
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE = 46 AND "
                    "Descrizione = 'dist. Z2'"),
              1);
    EXPECT_EQ(written(), 1 + 1 + 6);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 0);
    otherPointsIntact();
    // A new event keeps the last saved Comtrade choice and starts "Off", in GI.
    trigger(again, "Add");
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxComtrade")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again, "RBOff")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxGI")->isChecked());
}

// A new link address, type, FUN or INF proposes the GI flag of the relative-time table's pair.
TEST_F(ProtectionEvent, TheAddressProposesTheGiFlagOfTheRelativeTimeTable)
{
    open();
    Tfrm_epe_103 *f = newEvent();
    ASSERT_NE(f, nullptr);
    auto *gi = child<QCheckBox>(f, "CheckBoxGI");
    EXPECT_TRUE(gi->isChecked()); // 128/64
    choose(f, "ComboBoxFunType", QStringLiteral("160"));
    choose(f, "ComboBoxInfoNumb", QStringLiteral("68"));
    EXPECT_FALSE(gi->isChecked()); // 160/68
    choose(f, "ComboBoxInfoNumb", QStringLiteral("84"));
    EXPECT_TRUE(gi->isChecked()); // 160/84
    // An empty INF unchecks it.
    child<QComboBox>(f, "ComboBoxInfoNumb")->setCurrentIndex(-1);
    EXPECT_FALSE(gi->isChecked());
}

// A stored reference of 0 gets the index two above the highest in use; a save stores it.
TEST_F(ProtectionEvent, AStoredPointReferenceOfZeroGetsANewPointOnSave)
{
    open(kOtherPoints +
         "INSERT INTO EventofProtectionEquip (IndiceEPE, Descrizione, TipoPunto) VALUES (0, 'zero', 3);"
         "INSERT INTO EPE_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER, GI, ID_PT) VALUES (1, 10, 3, 7, 2, 128, 64, 1, 0);");
    Tfrm_epe_103 *f = fromMenu<Tfrm_epe_103>("Timetaggedmessagewithrelativetime1");
    ASSERT_NE(f, nullptr);
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT ID_PT FROM EPE_103 WHERE ID = 1"), 47);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE = 47"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 47"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 0"), 0);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EPE_103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE IN (0, 45)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 47"), 0);
    otherPointsIntact();
}

// The event of a stored 0 is shown with a new point, but its delete still takes the centre
// rows of index 0 at every centre, leaving the point row of index 0.
TEST_F(ProtectionEvent, DeletingAnEventOfIndexZeroTakesItsCentreRowsAtEveryCentre)
{
    open(kOtherPoints +
         "INSERT INTO EventofProtectionEquip (IndiceEPE, Descrizione, TipoPunto) VALUES "
         "(0, 'zero', 3);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
         "VALUES (0, 300, 1, 0, 0, 1), (0, 301, 1, 2, 0, 0), (0, 302, 1, 5, 0, 0);"
         "INSERT INTO EPE_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER, GI, ID_PT) VALUES (1, 10, 3, 7, 2, 128, 64, 1, 0);");
    Tfrm_epe_103 *f = fromMenu<Tfrm_epe_103>("Timetaggedmessagewithrelativetime1");
    ASSERT_NE(f, nullptr);
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM EPE_103"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE IndiceEPE = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 0"), 0);
    otherPointsIntact();
}

struct RuleCase
{
    const char *name;
    const char *inf, *fun;
    bool typed; // "Private" checked, INF and FUN typed
    QString message; // empty: saved
};

class EventRule : public ProtectionEvent, public ::testing::WithParamInterface<RuleCase>
{};

TEST_P(EventRule, RefusesExactlyThePairsTheRuleForbids)
{
    open(kOtherPoints);
    Tfrm_epe_103 *f = newEvent();
    ASSERT_NE(f, nullptr);
    const RuleCase &c = GetParam();
    if (c.typed) {
        child<QCheckBox>(f, "CBPrivate")->click();
        typeIn(f, "ComboBoxInfoNumb", QString::fromLatin1(c.inf));
        typeIn(f, "ComboBoxFunType", QString::fromLatin1(c.fun));
    } else {
        choose(f, "ComboBoxInfoNumb", QString::fromLatin1(c.inf));
        choose(f, "ComboBoxFunType", QString::fromLatin1(c.fun));
    }
    trigger(f, "Apply");
    EXPECT_EQ(shown(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(written(), c.message.isEmpty() ? 1 + 1 + 6 : 0);
    otherPointsIntact();
}

const QString kWith = QStringLiteral("With Information Number ");

INSTANTIATE_TEST_SUITE_P(
    ProtectionEvent, EventRule,
    ::testing::Values(
        RuleCase{"Inf72Fun160", "72", "160", false,
                 kWith + "72 you can configure only Function Type: 128"},
        RuleCase{"Inf70Fun176", "70", "176", false, ""},
        RuleCase{"Inf64Fun254", "64", "254", false,
                 kWith + "64 you can configure only Function Type: 128, 160 or 192 "},
        RuleCase{"Inf93Fun255", "93", "255", false,
                 kWith + "93 you can configure only Function Type: 160"},
        RuleCase{"Inf85Fun192", "85", "192", false,
                 kWith + "85 you can configure only Function Type: 128 or 160"},
        RuleCase{"Inf84Fun176", "84", "176", false, ""},
        RuleCase{"Inf86Fun128", "86", "128", false,
                 kWith + "86 you can configure only Function Type: 176"},
        RuleCase{"Inf79Fun160", "79", "160", false,
                 kWith + "79 you can configure only Function Type: 128"},
        RuleCase{"PrivateInf72Fun254", "72", "254", true, ""},
        RuleCase{"PrivateInf73Fun255", "73", "255", true, ""}),
    [](const ::testing::TestParamInfo<RuleCase> &i) { return std::string(i.param.name); });

class EventClash : public ProtectionEvent, public ::testing::WithParamInterface<ClashCase>
{};

const QString kClash = clashText(128, 64);

TEST_P(EventClash, RefusesTheAddressOfAnotherObject)
{
    open(std::string("INSERT INTO ") + GetParam().table +
         " (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) VALUES (10, 3, 7, 128, 64);");
    Tfrm_epe_103 *f = newEvent();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), GetParam().refused ? QStringList{kClash} : QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM EPE_103"), GetParam().refused ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(ProtectionEvent, EventClash,
                         ::testing::Values(ClashCase{"TI_1_103", true}, ClashCase{"ME_I_103", true},
                                           ClashCase{"ME_II_103", true}, ClashCase{"ME_NC_103", true},
                                           ClashCase{"BO_103", true}, ClashCase{"GC_1_103", false}),
                         [](const ::testing::TestParamInfo<ClashCase> &i) {
                             return std::string(i.param.table);
                         });

TEST_F(ProtectionEvent, AnExistingEventClashesOnceWithEachOtherEventOnItsAddress)
{
    open();
    Tfrm_epe_103 *f = newEvent();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    db().execute("INSERT INTO EPE_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
                 "VALUES (10, 3, 7, 128, 64), (10, 3, 7, 128, 64)");
    child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("x"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{kClash, kClash}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM EventofProtectionEquip WHERE Descrizione = 'x'"), 0);
}

} // namespace
} // namespace iec103test
