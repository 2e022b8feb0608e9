// The identification-message editor, opened from "From Protection Equipment" > "Identification
// message": its object row, its three bitstring points and their centre rows, Ok saving every
// edit, the delete, the per-centre treatment codes and the checks before a save.
#include "Iec103Fixture.h"

#include "plantforge/points_103/Tfrm_bo_103.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace iec103test {
namespace {

using plantforge::Tfrm_bo_103;

class IdentificationMessage : public Iec103Test
{
protected:
    // A new message on the 103 line, link address 5, common address 9, INF 3, FUN 160, centre
    // A treated with IEC indexes 400..402; not yet saved.
    Tfrm_bo_103 *newMessage()
    {
        Tfrm_bo_103 *f = fromMenu<Tfrm_bo_103>("Identificationmessage1");
        if (!f)
            return nullptr;
        trigger(f, "Add");
        choose(f, "CBLine", kLineEntry);
        choose(f, "CBSlaveAddr", QStringLiteral("5"));
        setText(f, "EditCommAddr", QStringLiteral("9"));
        choose(f, "ComboBoxTypeIdent", QStringLiteral("5"));
        choose(f, "ComboBoxInfoNumb", QStringLiteral("3"));
        choose(f, "ComboBoxFunType", QStringLiteral("160"));
        child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("relay id"));
        centre<QCheckBox>(f, "CBCent")->setChecked(true);
        for (int n = 1; n <= 3; ++n)
            setText(f, QStringLiteral("EditPointIndex%1").arg(n).toLatin1().constData(),
                    QString::number(399 + n));
        return f;
    }
    long long written()
    {
        return count("SELECT COUNT(*) FROM BO_103") + count("SELECT COUNT(*) FROM BITSTRING32BIT") +
               count("SELECT COUNT(*) FROM IEC_ADDR_LIST");
    }
};

TEST_F(IdentificationMessage, MenuEntryCreatesAppliesReopensAndDeletesExactlyItsRows)
{
    open();
    // Another point and its row, which the editor must leave alone.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI) VALUES (20)");
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (20, 0, 5, 1)");
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Identification Message"));
    EXPECT_FALSE(child<QWidget>(f, "ComboBoxADSUType")->isVisibleTo(f));
    // Only buffered datasets.
    EXPECT_FALSE(centre<QWidget>(f, "RBUnBuff")->isVisibleTo(f));
    // Choosing the address while FUN or INF was empty took "Included in GI" off.
    EXPECT_FALSE(child<QCheckBox>(f, "CheckBoxGI")->isChecked());
    child<QCheckBox>(f, "CheckBoxGI")->click();
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BO_103 WHERE ID_LINEA = 10 AND SLAVE_ADDR = 5 AND "
                    "COMM_ADDR = 9 AND TYPE_IDENT = 5 AND INFO_NUMBER = 3 AND FUN_TYPE = 160 AND "
                    "GI <> 0 AND ID_PT_1 = 21 AND ID_PT_2 = 22 AND ID_PT_3 = 23"),
              1);
    EXPECT_EQ(column("SELECT INDICEBITS FROM BITSTRING32BIT WHERE DESCRIZIONE = 'relay id' AND "
                     "WTT = 0 AND TIPOPUNTO = 1 AND GRUPPO IS NULL ORDER BY INDICEBITS"),
              (std::vector<long long>{21, 22, 23}));
    // Identification type 0: each point's centre-A index on every centre.
    for (int p = 21; p <= 23; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(p) +
                         " ORDER BY CENTRO"),
                  std::vector<long long>(6, 379 + p));
        EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = " + std::to_string(p) +
                         " ORDER BY CENTRO"),
                  (std::vector<long long>{1, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(column("SELECT DISTINCT TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT > 20"),
              std::vector<long long>{0});
    closeAll();

    Tfrm_bo_103 *again = fromMenu<Tfrm_bo_103>("Identificationmessage1");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(again, "CBLine")->currentText(), kLineEntry);
    EXPECT_EQ(child<QComboBox>(again, "CBSlaveAddr")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(child<QLineEdit>(again, "EditCommAddr")->text(), QStringLiteral("9"));
    EXPECT_EQ(child<QComboBox>(again, "ComboBoxInfoNumb")->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(child<QCheckBox>(again, "CheckBoxGI")->isChecked());
    EXPECT_EQ(child<QPlainTextEdit>(again, "MemoDescr1")->toPlainText(), QStringLiteral("relay id"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex3")->text(), QStringLiteral("402"));
    EXPECT_TRUE(centre<QCheckBox>(again, "CBCent")->isChecked());
    EXPECT_FALSE(again->IsModified());
    // Centre B shows its own letter and the same indexes.
    centre<QTabBar>(again, "TabControlTreat")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(again, "LabelIOA_2")->text(), QStringLiteral("IEC Index B"));
    EXPECT_EQ(child<QLineEdit>(again, "EditPointIndex2")->text(), QStringLiteral("401"));
    EXPECT_FALSE(again->IsModified());

    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(again, "Delete");
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
}

// Every edit of the message is saved by Ok: the description typed alone, the automation index
// of the third point alone.
TEST_F(IdentificationMessage, OkSavesADescriptionOrAThirdAutomationIndexEditedAlone)
{
    open();
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    closeAll();

    Tfrm_bo_103 *again = fromMenu<Tfrm_bo_103>("Identificationmessage1");
    ASSERT_NE(again, nullptr);
    child<QPlainTextEdit>(again, "MemoDescr1")->moveCursor(QTextCursor::End);
    QTest::keyClicks(child<QPlainTextEdit>(again, "MemoDescr1"), QStringLiteral(" 2"));
    EXPECT_TRUE(again->IsModified());
    child<QPushButton>(again, "ButtonOk")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT WHERE DESCRIZIONE = 'relay id 2'"), 3);

    Tfrm_bo_103 *third = fromMenu<Tfrm_bo_103>("Identificationmessage1");
    ASSERT_NE(third, nullptr);
    setText(third, "EditAutomIndex3", QStringLiteral("77"));
    EXPECT_TRUE(third->IsModified());
    child<QPushButton>(third, "ButtonOk")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT AUTOM_INDX FROM IEC_ADDR_LIST WHERE ID_PT = 3"),
              std::vector<long long>(6, 77));
}

TEST_F(IdentificationMessage, DeletingAMessageWithoutSecondPointLeavesOtherPointsAlone)
{
    open("INSERT INTO BO_103 (ID, ID_LINEA, SLAVE_ADDR, COMM_ADDR, TYPE_IDENT, FUN_TYPE, "
         "INFO_NUMBER, ID_PT_1, ID_PT_2, ID_PT_3) VALUES (1, 10, 3, 7, 5, 128, 2, 50, 0, 52);"
         "INSERT INTO BITSTRING32BIT (INDICEBITS, DESCRIZIONE) VALUES (50, 'a'), (51, 'b'), "
         "(52, 'c');"
         "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES (50, 0, 1, 1), "
         "(51, 0, 2, 1), (52, 0, 3, 1), (0, 0, 9, 1);");
    Tfrm_bo_103 *f = fromMenu<Tfrm_bo_103>("Identificationmessage1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(f, "MemoDescr1")->toPlainText(), QStringLiteral("a"));
    boxes.setAnswer(platform::ui::Answer::Yes);
    trigger(f, "Delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BO_103"), 0);
    EXPECT_EQ(column("SELECT INDICEBITS FROM BITSTRING32BIT"), std::vector<long long>{51});
    EXPECT_EQ(column("SELECT ID_PT FROM IEC_ADDR_LIST ORDER BY ID_PT"),
              (std::vector<long long>{0, 51}));
}

// A multi-point object's centre treatment: 0 none, 1 centre, 4 with events.
TEST_F(IdentificationMessage, TreatmentCodesOfTheObjectAndAnEmptyGroupStoredAsNull)
{
    open();
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    QCheckBox *event = centre<QCheckBox>(f, "CBEvent");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->isVisibleTo(f));
    event->setChecked(true);
    centre<QTabBar>(f, "TabControlTreat")->setCurrentIndex(2);
    centre<QCheckBox>(f, "CBCent")->setChecked(true);
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 1 ORDER BY CENTRO"),
              (std::vector<long long>{4, 0, 1, 0, 0, 0}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT WHERE GRUPPO IS NULL"), 3);
}

// A save that fails inside its transaction writes nothing; the next save writes every row.
TEST_F(IdentificationMessage, AFailedSaveWritesNothingAndTheRepeatedSaveWritesCompleteRows)
{
    open();
    db().executeScript("CREATE TRIGGER refuse BEFORE INSERT ON BO_103 WHEN NEW.INFO_NUMBER = 4 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    choose(f, "ComboBoxInfoNumb", QStringLiteral("4"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"IEC Index not unique"});
    EXPECT_EQ(written(), 0);
    boxes.clear();
    choose(f, "ComboBoxInfoNumb", QStringLiteral("2"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BITSTRING32BIT"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 18);
    // A second save only updates.
    child<QPlainTextEdit>(f, "MemoDescr1")->setPlainText(QStringLiteral("x"));
    trigger(f, "Apply");
    EXPECT_EQ(written(), 1 + 3 + 18);
}

TEST_F(IdentificationMessage, ListsOfferTheTypeInfAndFunOfTheMessage)
{
    open();
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(items(f, "ComboBoxTypeIdent"), QStringList{"5"});
    EXPECT_EQ(items(f, "ComboBoxInfoNumb"), (QStringList{"2", "3", "4", "5"}));
    EXPECT_EQ(items(f, "ComboBoxFunType"), (QStringList{"128", "160", "176", "192", "254", "255"}));
    EXPECT_EQ(items(f, "CBLine"), QStringList{kLineEntry});
}

// Identification type 2: an untreated centre is written with address 0 and not checked; no
// treated centre at all is refused.
TEST_F(IdentificationMessage, UnderIdentificationTypeTwoOnlyTreatedCentresCarryAddresses)
{
    open("UPDATE PARAMETRI_GENERALI SET Tipo_Identificazione = 2;");
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    setText(f, "EditCommon1", QStringLiteral("4"));
    setText(f, "EditCommon2", QStringLiteral("4"));
    setText(f, "EditCommon3", QStringLiteral("4"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    EXPECT_EQ(column("SELECT IEC_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 2 ORDER BY CENTRO"),
              (std::vector<long long>{401, 0, 0, 0, 0, 0}));
    EXPECT_EQ(column("SELECT COMM_ADDR FROM IEC_ADDR_LIST WHERE ID_PT = 2 ORDER BY CENTRO"),
              (std::vector<long long>{4, 0, 0, 0, 0, 0}));
    centre<QCheckBox>(f, "CBCent")->setChecked(false);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{"Point not well defined"});
}

struct RefusalCase
{
    const char *name;
    std::function<void(QWidget *)> setUp;
    QString message;
};

class MessageRefusal : public IdentificationMessage,
                       public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(MessageRefusal, ShowsExactlyItsMessageAndWritesNothing)
{
    open();
    Tfrm_bo_103 *f = newMessage();
    ASSERT_NE(f, nullptr);
    GetParam().setUp(f);
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList{GetParam().message});
    EXPECT_EQ(written(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    IdentificationMessage, MessageRefusal,
    ::testing::Values(
        RefusalCase{"NoLine",
                    [](QWidget *f) { Iec103Test::child<QComboBox>(f, "CBLine")->setCurrentIndex(-1); },
                    "Select a line"},
        RefusalCase{"IecIndexZero",
                    [](QWidget *f) { Iec103Test::setText(f, "EditPointIndex2", "0"); },
                    "Point index must be 1 to 16777215"},
        RefusalCase{"AutomationIndexAbove65535",
                    [](QWidget *f) { Iec103Test::setText(f, "EditAutomIndex2", "65536"); },
                    "Automation index must be between 1 and 65535"},
        RefusalCase{"NoLinkAddress",
                    [](QWidget *f) {
                        Iec103Test::child<QComboBox>(f, "CBSlaveAddr")->setCurrentIndex(-1);
                    },
                    "Link Address must be not null"},
        RefusalCase{"PrivateFunAbove255",
                    [](QWidget *f) {
                        Iec103Test::child<QCheckBox>(f, "CBPrivate")->click();
                        Iec103Test::child<QComboBox>(f, "ComboBoxFunType")->setEditText("300");
                    },
                    "Function Type not valid: it must be between 0 and 255"},
        RefusalCase{"CommonAddressEmpty",
                    [](QWidget *f) { Iec103Test::setText(f, "EditCommAddr", ""); },
                    "Common address must not be null"}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

} // namespace
} // namespace iec103test
