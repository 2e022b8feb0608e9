// The time-tagged message editor, opened from "From Protection Equipment" > "Time-tagged
// message": the message row, its time-tagged single point and centre rows, the Comtrade controls,
// the GI proposal, the FUN/INF rule, the checks before a save and the 103 address's uniqueness.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_103_time_tagged.h"

#include <QRadioButton>
#include <QTabBar>

#include <functional>

namespace iec103test {
namespace {

using plantforge::Tfrm_103_time_tagged;

// Another time-tagged single point (index 77, IEC address 100 at centre A, common address 1)
// and one of the RTU's own at 200010, which the editor must leave alone.
const std::string kOtherPoints =
    "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT, DESCRIZIONE) VALUES "
    "(500, 77, 1, 'other'), (501, 76, 1, 'rtu');"
    "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
    "VALUES (77, 100, 1, 0, 2, 1), (76, 200010, 1, 0, 2, 1);";

class TimeTaggedMessage : public Iec103Test
{
protected:
    // A new message on the 103 line: link address 3, common address 7, INF 16, FUN 128, centre
    // A treated; not yet saved.
    Tfrm_103_time_tagged *newMessage()
    {
        Tfrm_103_time_tagged *f = added<Tfrm_103_time_tagged>("Timetaggedmessage1");
        if (!f)
            return nullptr;
        child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("trip 'L1'"));
        onLine(f, "1", "128", "16");
        return f;
    }
    // Rows beyond the other points'.
    long long written()
    {
        return count("SELECT COUNT(*) FROM TI_1_103") +
               count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI NOT IN (76, 77)") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT NOT IN (76, 77)");
    }
    void otherPointsIntact()
    {
        EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE INDICESPI IN (76, 77)"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT IN (76, 77)"), 2);
    }
};

TEST_F(TimeTaggedMessage, MenuEntryCreatesAppliesReopensAndDeletesExactlyItsRows)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;" + kOtherPoints);
    Tfrm_103_time_tagged *f = newMessage();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Time-tagged message"));
    EXPECT_EQ(items(f, "CBLine"), QStringList{kLineEntry});
    EXPECT_EQ(items(f, "ComboBoxTypeIdent"), QStringList{"1"});
    EXPECT_EQ(items(f, "ComboBoxFunType"), (QStringList{"128", "160", "176", "192", "254", "255"}));
    EXPECT_EQ(items(f, "ComboBoxInfoNumb"),
              (QStringList{"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26",
                           "27", "28", "29", "30", "32", "33", "35", "36", "37", "38", "39",
                           "46", "47", "48", "49", "50", "51", "52", "128", "129", "130"}));
    EXPECT_TRUE(giAfterAdd);
    // The next IEC address follows the time-tagged points, not the RTU's own block.
    EXPECT_EQ(centre<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("101"));
    // The rest state shows only with the Comtrade recording.
    auto *comtrade = child<QCheckBox>(f, "CheckBoxComtrade");
    EXPECT_FALSE(comtrade->isChecked());
    EXPECT_FALSE(child<QRadioButton>(f, "RBOn")->isVisibleTo(f));
    comtrade->click();
    EXPECT_TRUE(child<QRadioButton>(f, "RBOn")->isVisibleTo(f));
    EXPECT_TRUE(child<QRadioButton>(f, "RBOff")->isChecked());
    child<QRadioButton>(f, "RBOn")->click();
    EXPECT_FALSE(child<QRadioButton>(f, "RBOff")->isChecked());
    setText(f, "EditGroup", QStringLiteral("4"));
    setText(f, "EditAutomIndex", QStringLiteral("55"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_FALSE(f->IsModified());
    const long long id = count("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = 78 AND "
                               "WTT <> 0 AND TipoPunto = 3 AND GRUPPO = 4 AND "
                               "DESCRIZIONE = 'trip ''L1''' AND TrattStampaLocale = 0");
    ASSERT_GT(id, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TI_1_103 WHERE ID_PT = " + std::to_string(id) +
                    " AND ID_LINEA = 10 AND SLAVE_ADDR = 3 AND COMM_ADDR = 7 AND TYPE_IDENT = 1 "
                    "AND FUN_TYPE = 128 AND INFO_NUMBER = 16 AND GI <> 0 AND COMTRADE <> 0 AND "
                    "REST_STATE <> 0"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 78 ORDER BY CENTRO"),
              std::vector<long long>(6, 101));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 78 ORDER BY CENTRO"),
              (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    // Protocol version 1: the kind of a time-tagged message in every row.
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = 78"),
              std::vector<long long>{18});
    EXPECT_EQ(column("SELECT DISTINCT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = 78"),
              std::vector<long long>{55});
    closeAll();

    Tfrm_103_time_tagged *again = fromMenu<Tfrm_103_time_tagged>("Timetaggedmessage1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "CBLine")->currentText(), kLineEntry);
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(again, "EditCommAddr")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxInfoNumb")->currentText(), QStringLiteral("16"));
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(), QStringLiteral("trip 'L1'"));
    EXPECT_EQ(child<QLineEdit>(again, "EditGroup")->text(), QStringLiteral("4"));
    EXPECT_EQ(centre<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("101"));
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxComtrade")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again, "RBOn")->isVisibleTo(again));
    EXPECT_TRUE(child<QRadioButton>(again, "RBOn")->isChecked());
    EXPECT_FALSE(again->IsModified());
    // Saving it unchanged passes its own uniqueness check and only updates.
    child<QRadioButton>(again, "RBOff")->click();
    EXPECT_TRUE(again->IsModified());
    trigger(again, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TI_1_103 WHERE REST_STATE = 0 AND COMTRADE <> 0"), 1);
    EXPECT_EQ(written(), 1 + 1 + 6);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 0);
    otherPointsIntact();
    // The last saved Comtrade choice is the next message's default; the rest state is "Off".
    trigger(again, "Add");
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxComtrade")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(again, "RBOff")->isVisibleTo(again));
    EXPECT_TRUE(child<QRadioButton>(again, "RBOff")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxGI")->isChecked());
}

// A pick of FUN or INF proposes the GI flag of the time-tagged table's pair.
TEST_F(TimeTaggedMessage, FunctionTypeAndInformationNumberProposeTheGiFlag)
{
    open();
    Tfrm_103_time_tagged *f = newMessage();
    ASSERT_NE(f, nullptr);
    auto *gi = child<QCheckBox>(f, "CheckBoxGI");
    EXPECT_TRUE(gi->isChecked()); // 128/16
    choose(f, "ComboBoxInfoNumb", QStringLiteral("19"));
    EXPECT_FALSE(gi->isChecked()); // 128/19
    choose(f, "ComboBoxInfoNumb", QStringLiteral("16"));
    EXPECT_TRUE(gi->isChecked());
    // The engineer has the last word.
    gi->click();
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TI_1_103 WHERE GI = 0"), 1);
}

struct RefusalCase
{
    const char *name;
    std::function<void(QWidget *)> setUp;
    QString message; // empty: the message is saved
};

class TimeTaggedRefusal : public TimeTaggedMessage, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(TimeTaggedRefusal, ShowsExactlyItsMessageAndWritesNothing)
{
    open(kOtherPoints);
    Tfrm_103_time_tagged *f = newMessage();
    ASSERT_NE(f, nullptr);
    GetParam().setUp(f);
    trigger(f, "Apply");
    if (GetParam().message.isEmpty()) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(written(), 1 + 1 + 6);
    } else {
        EXPECT_EQ(shown(), QStringList{GetParam().message});
        EXPECT_EQ(written(), 0);
    }
    otherPointsIntact();
}

void funInf(QWidget *f, const char *inf, const char *fun)
{
    Iec103Test::choose(f, "ComboBoxInfoNumb", QString::fromLatin1(inf));
    Iec103Test::choose(f, "ComboBoxFunType", QString::fromLatin1(fun));
}

void typed(QWidget *f, const char *inf, const char *fun)
{
    Iec103Test::child<QCheckBox>(f, "CBPrivate")->click();
    Iec103Test::typeIn(f, "ComboBoxInfoNumb", QString::fromLatin1(inf));
    Iec103Test::typeIn(f, "ComboBoxFunType", QString::fromLatin1(fun));
}

INSTANTIATE_TEST_SUITE_P(
    TimeTaggedMessage, TimeTaggedRefusal,
    ::testing::Values(
        RefusalCase{"Inf19Fun254", [](QWidget *f) { funInf(f, "19", "254"); },
                    "With Information Number 19 you can configure only Function Type: 128, 160, "
                    "176 or 192"},
        RefusalCase{"Inf16Fun176", [](QWidget *f) { funInf(f, "16", "176"); },
                    "With Information Number 16 you can configure only Function Type: 128, 160 "
                    "or 192 "},
        RefusalCase{"Inf130Fun255", [](QWidget *f) { funInf(f, "130", "255"); },
                    "With Information Number 130 you can configure only Function Type: 128, 160 "
                    "or 192 "},
        RefusalCase{"Inf50Fun176", [](QWidget *f) { funInf(f, "50", "176"); },
                    "With Information Number 50 you can configure only Function Type: 128 or 160"},
        RefusalCase{"Inf37Fun160", [](QWidget *f) { funInf(f, "37", "160"); },
                    "With Information Number 37 you can configure only Function Type: 128"},
        RefusalCase{"Inf47Fun192Accepted", [](QWidget *f) { funInf(f, "47", "192"); }, ""},
        RefusalCase{"Inf24Fun128Accepted", [](QWidget *f) { funInf(f, "24", "128"); }, ""},
        RefusalCase{"PrivateInf23Fun160Accepted", [](QWidget *f) { typed(f, "23", "160"); }, ""},
        RefusalCase{"PrivateInf31Fun254Accepted", [](QWidget *f) { typed(f, "31", "254"); }, ""},
        RefusalCase{"PrivateFunAbove255", [](QWidget *f) { typed(f, "16", "256"); },
                    "Function Type not valid: it must be between 0 and 255"},
        RefusalCase{"NoLine",
                    [](QWidget *f) { Iec103Test::child<QComboBox>(f, "CBLine")->setCurrentIndex(-1); },
                    "Select a line"},
        RefusalCase{"NoInformationNumber",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "ComboBoxInfoNumb")->setCurrentIndex(-1);
                    },
                    "Information Number must not be null"},
        RefusalCase{"IecIndexZero",
                    [](QWidget *f) { Iec103Test::centre<QLineEdit>(f, "EditPointIndex")->setText("0"); },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"CommonAddress255",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", "255"); },
                    "Common Adress range is from 0 to 255 "}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

// Protocol version 1: an IEC address is unique among the time-tagged single points of a centre.
TEST_F(TimeTaggedMessage, UnderProtocolVersion1TheAddressOfAnotherTimeTaggedPointIsRefused)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;" + kOtherPoints +
         "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, WTT) VALUES (502, 75, 0);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, IEC_ADDR, COMM_ADDR, CENTRO, TIPO_PT, TREAT) "
         "VALUES (75, 300, 1, 0, 1, 1);");
    const long long before = written();
    Tfrm_103_time_tagged *f = newMessage();
    ASSERT_NE(f, nullptr);
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("100"));
    centre<QLineEdit>(f, "EditCommon")->setText(QStringLiteral("1"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point Index not unique"});
    EXPECT_EQ(written(), before);
    // A single point without time tag does not hold a time-tagged one's address.
    centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point Index not unique"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE IEC_ADDR = 300"), 1 + 6);
    EXPECT_EQ(written(), before + 1 + 1 + 6);
}

class TimeTaggedClash : public TimeTaggedMessage, public ::testing::WithParamInterface<ClashCase>
{};

const QString kClash = clashText(128, 16);

TEST_P(TimeTaggedClash, RefusesTheAddressOfAnotherObject)
{
    open(std::string("INSERT INTO ") + GetParam().table +
         " (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) VALUES (10, 3, 7, 128, 16);");
    Tfrm_103_time_tagged *f = newMessage();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), GetParam().refused ? QStringList{kClash} : QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TI_1_103"), GetParam().refused ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(TimeTaggedMessage, TimeTaggedClash,
                         ::testing::Values(ClashCase{"EPE_103", true}, ClashCase{"ME_I_103", true},
                                           ClashCase{"ME_II_103", true}, ClashCase{"ME_NC_103", true},
                                           ClashCase{"BO_103", true}, ClashCase{"GC_1_103", false}),
                         [](const ::testing::TestParamInfo<ClashCase> &i) {
                             return std::string(i.param.table);
                         });

// A combination held by another object table and by another message: one box each.
TEST_F(TimeTaggedMessage, AnotherTableAndAnotherMessageOnTheAddressGiveTwoBoxes)
{
    open("INSERT INTO EPE_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
         "VALUES (10, 3, 7, 128, 16);"
         "INSERT INTO TI_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
         "VALUES (900, 10, 3, 7, 128, 16);");
    Tfrm_103_time_tagged *f = newMessage();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{kClash, kClash}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TI_1_103"), 1);
}

} // namespace
} // namespace iec103test
