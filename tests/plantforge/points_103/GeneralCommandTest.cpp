// The general-command editor, opened from "To protection Equipment" > "General Command": what a
// save writes, what the reopened editor shows, the delete, and the checks before a save.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_103_gen_cmd.h"

#include <functional>

namespace iec103test {
namespace {

using plantforge::Tfrm_103_gen_cmd;

class GeneralCommand : public Iec103Test
{
protected:
    // A new command on the 103 line: link address 3, common address 7, INF 16, FUN 128,
    // IEC address 300 on centre A, centre A treated; not yet saved.
    Tfrm_103_gen_cmd *newCommand()
    {
        Tfrm_103_gen_cmd *f = fromMenu<Tfrm_103_gen_cmd>("GeneralCommand1");
        if (!f)
            return nullptr;
        trigger(f, "Add");
        child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("trip relay 1"));
        choose(f, "CBLine", kLineEntry);
        choose(f, "CBSlaveAddr", QStringLiteral("3"));
        setText(f, "EditCommAddr", QStringLiteral("7"));
        choose(f, "ComboBoxTypeIdent", QStringLiteral("20"));
        choose(f, "ComboBoxInfoNumb", QStringLiteral("16"));
        choose(f, "ComboBoxFunType", QStringLiteral("128"));
        centre<QLineEdit>(f, "EditPointIndex")->setText(QStringLiteral("300"));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        return f;
    }
    long long written()
    {
        return count("SELECT COUNT(*) FROM DOUBLECOMMAND") + count("SELECT COUNT(*) FROM GC_1_103") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    }
};

TEST_F(GeneralCommand, MenuEntryCreatesAppliesReopensAndDeletesExactlyItsRows)
{
    open("UPDATE PARAMETRI_GENERALI SET ProtVers = 1;");
    // Another point and its row, which the editor must leave alone.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI) VALUES (77)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (77, 0, 5, 1)");
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("General Command Message"));
    // A command has no GI flag, no event treatment and no datasets.
    EXPECT_FALSE(child<QCheckBox>(f, "CheckBoxGI")->isVisibleTo(f));
    EXPECT_EQ(child<QWidget>(f, "PanelCentreTreat")->findChild<QCheckBox *>("CBEvent"), nullptr);
    EXPECT_FALSE(centre<QWidget>(f, "CBDataSetIndx")->isVisibleTo(f));
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxModality")->currentText(),
              QStringLiteral("Select Before Operate"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_FALSE(f->IsModified());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOUBLECOMMAND WHERE INDICEDC = 78 AND TIPOPUNTO = 1 AND "
                    "DESCRIZIONE = 'trip relay 1' AND MODALITA = 0 AND WTT = 0 AND "
                    "TrattLogLocale = 0 AND TrattStampaLocale = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GC_1_103 AS G, DOUBLECOMMAND AS D WHERE G.ID_PT = D.ID "
                    "AND G.ID_LINEA = 10 AND G.SLAVE_ADDR = 3 AND G.COMM_ADDR = 7 AND "
                    "G.TYPE_IDENT = 20 AND G.FUN_TYPE = 128 AND G.INFO_NUMBER = 16"),
              1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 78 ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 78 ORDER BY CENTRO"),
              (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    // Protocol version 1: the point kind of a general command; never a dataset.
    EXPECT_EQ(column("SELECT TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = 78"),
              std::vector<long long>(6, 18));
    EXPECT_EQ(column("SELECT DATASET_ID FROM IEC_ADDR_LIST WHERE ID_PT = 78"),
              std::vector<long long>(6, 0));
    closeAll();

    Tfrm_103_gen_cmd *again = fromMenu<Tfrm_103_gen_cmd>("GeneralCommand1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "CBLine")->currentText(), kLineEntry);
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(again, "EditCommAddr")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxInfoNumb")->currentText(), QStringLiteral("16"));
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxFunType")->currentText(), QStringLiteral("128"));
    EXPECT_FALSE(child<QCheckBox>(again, "CBPrivate")->isChecked());
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr")->toPlainText(),
              QStringLiteral("trip relay 1"));
    EXPECT_EQ(centre<QLineEdit>(again, "EditPointIndex")->text(), QStringLiteral("300"));
    EXPECT_TRUE(centre<QCheckBox>(again, "CBCent")->isChecked());
    EXPECT_FALSE(again->IsModified());
    // A second save of the same record only updates.
    child<QComboBox>(again, "ComboBoxModality")->setCurrentIndex(2);
    trigger(again, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT MODALITA FROM DOUBLECOMMAND"), 2);
    EXPECT_EQ(written(), 1 + 1 + 6 + 1);

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = 77"), 1);
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(GeneralCommand, OnlyTheMasterLinesAreListedAndTheNextCommandStartsOnTheLastAddress)
{
    open();
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(items(f, "CBLine"), QStringList{kLineEntry});
    EXPECT_EQ(items(f, "ComboBoxTypeIdent"), QStringList{"20"});
    EXPECT_EQ(items(f, "ComboBoxInfoNumb"),
              (QStringList{"16", "17", "18", "19", "23", "24", "25", "26"}));
    EXPECT_EQ(items(f, "ComboBoxFunType"), (QStringList{"128", "160", "176", "192", "254", "255"}));
    EXPECT_EQ(items(f, "CBSlaveAddr"), (QStringList{"3", "5"}));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    // Protocol version 2: no point kind in the centre rows.
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST"), std::vector<long long>{0});
    trigger(f, "Add");
    EXPECT_EQ(child<QComboBox>(f, "CBLine")->currentText(), kLineEntry);
    EXPECT_EQ(child<QComboBox>(f, "CBSlaveAddr")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(f, "EditCommAddr")->text(), QStringLiteral("7"));
    EXPECT_EQ(child<QComboBox>(f, "ComboBoxInfoNumb")->currentIndex(), -1);
    // The next point index and the next IEC address of each centre.
    EXPECT_EQ(centre<QLineEdit>(f, "EditPointIndex")->text(), QStringLiteral("301"));
}

// A save that fails inside its transaction writes nothing; the next save writes every row.
TEST_F(GeneralCommand, AFailedSaveWritesNothingAndTheRepeatedSaveWritesCompleteRows)
{
    open();
    db().executeScript("CREATE TRIGGER refuse BEFORE INSERT ON GC_1_103 WHEN NEW.INFO_NUMBER = 17 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
    choose(f, "ComboBoxInfoNumb", QStringLiteral("17"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point address not unique"});
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(f->IsModified());
    boxes.clear();
    choose(f, "ComboBoxInfoNumb", QStringLiteral("16"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GC_1_103 WHERE INFO_NUMBER = 16"), 1);
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST ORDER BY CENTRO"),
              std::vector<long long>(6, 300));
}

// The FUN/INF rule: each pair, with or without "Private", and what the save shows.
struct FunInfCase
{
    const char *name;
    const char *inf;
    const char *fun;
    bool typed; // "Private" checked, INF and FUN typed
    QString message;
};

class FunInf : public GeneralCommand, public ::testing::WithParamInterface<FunInfCase>
{};

TEST_P(FunInf, RefusesExactlyThePairsTheRuleForbids)
{
    const FunInfCase &c = GetParam();
    open();
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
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
    EXPECT_EQ(written(), c.message.isEmpty() ? 8 : 0);
    // The rule's own refusals come in a box titled "ERROR".
    if (c.message.startsWith(QLatin1String("With"))) {
        EXPECT_EQ(boxes.boxes().back().caption, QStringLiteral("ERROR"));
    }
}

const QString k16 = QStringLiteral(" you can configure only Function Type: 128, 160 or 192 ");
const QString k17 = QStringLiteral(" you can configure only Function Type: 128 or 160");
const QString k18 = QStringLiteral(" you can configure only Function Type: 128, 160, 176 or 192 ");
const QString k23 = QStringLiteral(" you can configure only Function Type: 128");

INSTANTIATE_TEST_SUITE_P(
    GeneralCommand, FunInf,
    ::testing::Values(
        FunInfCase{"Inf16Fun128", "16", "128", false, {}},
        FunInfCase{"Inf16Fun160", "16", "160", false, {}},
        FunInfCase{"Inf16Fun192", "16", "192", false, {}},
        FunInfCase{"Inf16Fun176", "16", "176", false, "With Information Number 16" + k16},
        FunInfCase{"Inf16Fun254", "16", "254", false, "With Information Number 16" + k16},
        FunInfCase{"Inf17Fun160", "17", "160", false, {}},
        FunInfCase{"Inf17Fun192", "17", "192", false, "With Information Number 17" + k17},
        FunInfCase{"Inf18Fun176", "18", "176", false, {}},
        FunInfCase{"Inf19Fun176", "19", "176", false, {}},
        FunInfCase{"Inf19Fun255", "19", "255", false, "With Information Number 19" + k18},
        FunInfCase{"Inf23Fun128", "23", "128", false, {}},
        FunInfCase{"Inf24Fun160", "24", "160", false, "With Information Number 24" + k23},
        FunInfCase{"Inf26Fun255", "26", "255", false, "With Information Number 26" + k23},
        FunInfCase{"PrivateInf40Fun200", "40", "200", true, {}},
        FunInfCase{"PrivateInf16Fun176", "16", "176", true, {}},
        FunInfCase{"PrivateFunAbove255", "40", "256", true,
                   "Function Type not valid: it must be between 0 and 255"},
        FunInfCase{"PrivateFunText", "40", "1 OR 1=1", true,
                   "Function Type not valid: it must be between 0 and 255"},
        FunInfCase{"PrivateInfAbove255", "300", "200", true,
                   "Information Number not valid: it must be between 0 and 255"},
        FunInfCase{"PrivateFunEmpty", "40", "", true, "Function Type must not be null"},
        FunInfCase{"PrivateInfEmpty", "", "200", true, "Information Number must not be null"}),
    [](const ::testing::TestParamInfo<FunInfCase> &i) { return std::string(i.param.name); });

// The other checks before a save: each refusal shows exactly its message and writes nothing.
struct RefusalCase
{
    const char *name;
    std::function<void(QWidget *)> setUp;
    QString message;
};

class Refusal : public GeneralCommand, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(Refusal, ShowsExactlyItsMessageAndWritesNothing)
{
    open();
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
    GetParam().setUp(f);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{GetParam().message});
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(f->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    GeneralCommand, Refusal,
    ::testing::Values(
        RefusalCase{"NoLine",
                    [](QWidget *f) { Iec103Test::child<QComboBox>(f, "CBLine")->setCurrentIndex(-1); },
                    "Select a line"},
        RefusalCase{"NoLinkAddress",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "CBSlaveAddr")->setCurrentIndex(-1);
                    },
                    "Link Address must be not null"},
        RefusalCase{"NoTypeIdentification",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "ComboBoxTypeIdent")->setCurrentIndex(-1);
                    },
                    "Type Identification must not be null"},
        RefusalCase{"NoFunctionType",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "ComboBoxFunType")->setCurrentIndex(-1);
                    },
                    "Function Type must not be null"},
        RefusalCase{"NoInformationNumber",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "ComboBoxInfoNumb")->setCurrentIndex(-1);
                    },
                    "Information Number must not be null"},
        RefusalCase{"NoCommonAddress",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", {}); },
                    "Common address must not be null"},
        RefusalCase{"CommonAddress255",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", "255"); },
                    "Common Adress range is from 0 to 255 "},
        RefusalCase{"CommonAddress0",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", "0"); },
                    "Common Adress range is from 0 to 255 "},
        RefusalCase{"IecAddressZero",
                    [](QWidget *f) {
                        Iec103Test::centre<QLineEdit>(f, "EditPointIndex")->setText("0");
                    },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"AutomationIndexAbove65535",
                    [](QWidget *f) { Iec103Test::setText(f, "EditAutomIndex", "65536"); },
                    "Automation index must be between 1 and 65535"}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

// The 103 address (line, link address, common address, FUN, INF) of a general command is its
// own among the general commands and the identification, measurand and event objects.
TEST_F(GeneralCommand, TheAddressMayNotBeTakenByAnotherObjectButATimeTaggedMessageMayShareIt)
{
    open();
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    const std::string same = "(10, 3, 7, 128, 16)";
    const QString clash = QStringLiteral(
        "Point is not unique, the combination Line,  Link Address = 3, Common Address = 7, "
        "Function Type = 128 and Information Number = 16 is already used");
    // Its own row only: an update is accepted.
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("renamed"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    // A time-tagged message on the same address does not count.
    db().execute("INSERT INTO TI_1_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
                 "VALUES " + same);
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("renamed 2"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    // An identification message there refuses even the update of the stored command.
    db().execute("INSERT INTO BO_103 (ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, INFO_NUMBER) "
                 "VALUES " + same);
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("renamed 3"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{clash});
    EXPECT_EQ(boxes.boxes().back().caption, QStringLiteral("ERROR"));
    db().execute("DELETE FROM BO_103");
    boxes.clear();
    // Two other general commands on the address: one box each.
    db().execute("INSERT INTO GC_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, "
                 "INFO_NUMBER) VALUES (900, 10, 3, 7, 128, 16), (901, 10, 3, 7, 128, 16)");
    trigger(f, "Apply");
    EXPECT_EQ(shown(), (QStringList{clash, clash}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOUBLECOMMAND WHERE DESCRIZIONE = 'renamed 2'"), 1);
    // A new command on an address three commands hold: one box.
    db().execute("DELETE FROM GC_1_103 WHERE ID_PT >= 900");
    boxes.clear();
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    db().execute("INSERT INTO GC_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, FUN_TYPE, "
                 "INFO_NUMBER) VALUES (900, 10, 3, 7, 128, 16), (901, 10, 3, 7, 128, 16)");
    trigger(f, "Add");
    EXPECT_EQ(shown(), QStringList());
    boxes.clear();
    choose(f, "ComboBoxTypeIdent", QStringLiteral("20"));
    choose(f, "ComboBoxInfoNumb", QStringLiteral("16"));
    choose(f, "ComboBoxFunType", QStringLiteral("128"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{clash});
}

// A stored FUN or INF the lists do not offer comes back typed, with "Private" checked.
TEST_F(GeneralCommand, AStoredPrivatePairLoadsTypedAndUncheckingPrivateMakesPickListsAgain)
{
    open();
    Tfrm_103_gen_cmd *f = newCommand();
    ASSERT_NE(f, nullptr);
    child<QCheckBox>(f, "CBPrivate")->click();
    typeIn(f, "ComboBoxInfoNumb", QStringLiteral("40"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT INFO_NUMBER FROM GC_1_103"), 40);
    closeAll();
    Tfrm_103_gen_cmd *again = fromMenu<Tfrm_103_gen_cmd>("GeneralCommand1");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(child<QCheckBox>(again, "CBPrivate")->isChecked());
    EXPECT_TRUE(child<QComboBox>(again, "ComboBoxInfoNumb")->isEditable());
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxInfoNumb")->currentText(), QStringLiteral("40"));
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxFunType")->currentText(), QStringLiteral("128"));
    EXPECT_FALSE(again->IsModified());
    child<QCheckBox>(again, "CBPrivate")->click();
    EXPECT_FALSE(child<QComboBox>(again, "ComboBoxInfoNumb")->isEditable());
    EXPECT_FALSE(child<QComboBox>(again, "ComboBoxFunType")->isEditable());
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxFunType")->currentText(), QStringLiteral("128"));
    EXPECT_TRUE(again->IsModified());
}

// A command stored with a treatment above 1 on a centre (made by another editor or an import)
// keeps it while the centre stays treated, as the hidden event and spontaneous boxes give it
// back; unchecking the centre's treatment forgets it.
TEST_F(GeneralCommand, AStoredTreatmentAboveOneStaysWhileItsCentreIsTreated)
{
    open("INSERT INTO DOUBLECOMMAND (ID, INDICEDC, TIPOPUNTO, WTT) VALUES (1, 40, 1, 0);"
         "INSERT INTO GC_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER) VALUES (1, 10, 3, 7, 20, 128, 16);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT, TIPO_PT) VALUES "
         "(40, 0, 100, 1, 5, 18), (40, 1, 101, 1, 2, 18), (40, 2, 102, 1, 3, 18), "
         "(40, 3, 103, 1, 7, 18), (40, 4, 104, 1, 1, 18), (40, 5, 105, 1, 0, 18);");
    const std::string treat = "SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 40 ORDER BY CENTRO";
    Tfrm_103_gen_cmd *f = fromMenu<Tfrm_103_gen_cmd>("GeneralCommand1");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(centre<QCheckBox>(f, "CBCent")->isChecked());
    child<QPlainTextEdit>(f, "MemoDescr")->setPlainText(QStringLiteral("breaker 2"));
    // Every tab opened once: a shown centre keeps its code as well.
    for (int c : {1, 3, 0})
        showCentre(f, c);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column(treat), (std::vector<long long>{5, 2, 2, 5, 1, 0}));
    QCheckBox *treated = centre<QCheckBox>(f, "CBCent");
    treated->setChecked(false);
    treated->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column(treat), (std::vector<long long>{1, 2, 2, 5, 1, 0}));
}

// A centre's common address that the point's row leaves empty is proposed from the 104 line
// bound to the centre; only a centre where the point has no row takes the centre's last row's.
TEST_F(GeneralCommand, ACentreRowWithoutCommonAddressProposesTheLineOfItsCentre)
{
    open("INSERT INTO DOUBLECOMMAND (ID, INDICEDC, TIPOPUNTO, WTT) VALUES (1, 40, 1, 0);"
         "INSERT INTO GC_1_103 (ID_PT, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER) VALUES (1, 10, 3, 7, 20, 128, 16);"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TREAT) VALUES "
         "(40, 0, 100, 1, 1), (40, 1, 101, NULL, 1), (77, 1, 500, 44, 1), (77, 3, 501, 55, 1);"
         "INSERT INTO PARMS_104 (ID_PROT, COMM_ADDR) VALUES (12, 9), (13, 8);"
         "INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (12, 1), (13, 3);");
    Tfrm_103_gen_cmd *f = fromMenu<Tfrm_103_gen_cmd>("GeneralCommand1");
    ASSERT_NE(f, nullptr);
    const std::pair<int, const char *> proposals[] = {{1, "9"}, {3, "55"}, {2, "0"}};
    for (const auto &[c, common] : proposals) {
        SCOPED_TRACE(c);
        showCentre(f, c);
        EXPECT_EQ(centre<QLineEdit>(f, "EditCommon")->text(), QLatin1String(common));
    }
}

// The object's common address on the line and the centre's common address of the point are
// two controls of two names.
class CommonAddressNames : public Iec103Test, public ::testing::WithParamInterface<const char *>
{};

TEST_P(CommonAddressNames, TheLinesIsEditCommAddrAndTheCentresEditCommon)
{
    open();
    QWidget *f = fromMenu<QWidget>(GetParam());
    ASSERT_NE(f, nullptr);
    QWidget *panel = child<QWidget>(f, "PanelCentreTreat");
    ASSERT_NE(panel, nullptr);
    const QList<QLineEdit *> line = f->findChildren<QLineEdit *>(QStringLiteral("EditCommAddr"));
    ASSERT_EQ(line.size(), 1);
    EXPECT_FALSE(panel->isAncestorOf(line.front()));
    const QList<QLineEdit *> centres = f->findChildren<QLineEdit *>(QStringLiteral("EditCommon"));
    ASSERT_EQ(centres.size(), 1);
    EXPECT_TRUE(panel->isAncestorOf(centres.front()));
    // The line's edit is the one the 103 line shows and the object row stores.
    trigger(f, "Add");
    choose(f, "CBLine", kLineEntry);
    EXPECT_TRUE(line.front()->isVisibleTo(f));
    EXPECT_FALSE(centres.front()->isVisibleTo(f));
}

INSTANTIATE_TEST_SUITE_P(SingleObjectEditors, CommonAddressNames,
                         ::testing::Values("GeneralCommand1", "Timetaggedmessage1"));

} // namespace
} // namespace iec103test
