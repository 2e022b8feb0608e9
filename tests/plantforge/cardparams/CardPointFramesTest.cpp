// The frames of the card forms: a diagnostic point made and removed with its rows, address
// proposals, the shared treatment, and the service commands linked to the card.
#include "CardFormFixture.h"

#include "plantforge/cardparams/CommunicationCardForm.h"
#include "plantforge/cardparams/DiagnosticCardForm.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace cardtest {
namespace {

class CardPointFramesTest : public CardFormFixture
{
protected:
    // A stored single point with its address on centre A, as another editor left it.
    void storePoint(long long index, bool wtt, long long address)
    {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (?, ?)",
                     {index, wtt});
        db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR) VALUES "
                     "(?, 0, ?, 1)",
                     {index, address});
    }
    void selectCentre(QWidget *form, const char *treat, int centre)
    {
        auto *tabs = inFrame<QTabBar>(form, treat, "TabControlTreat");
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(tabs->isVisible());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(centre).center());
        ASSERT_EQ(tabs->currentIndex(), centre);
    }
};

TEST_F(CardPointFramesTest, UsedMakesThePointWithItsRowsAndNotUsedRemovesThemAll)
{
    const long long card = addCard(1, 3, "ParametriScheda_GruppoHaspel");
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Haspel Parameters"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
        retype(inFrame<QLineEdit>(&form, "frame_generic_fault5", "EditGroup"), QStringLiteral("7"));
        ok(&form);
    }));
    auto point = db().prepare("SELECT P.ID, P.INDICESPI, P.GRUPPO, P.WTT, P.DESCRIZIONE FROM "
                              "SINGLEPOINTINFORMATION AS P, DIGITALEDIAGNOSTICA AS D WHERE P.ID = "
                              "D.INDICESPI AND D.ID_SCHEDA = ? AND D.TIPOGUASTO = 0");
    point.bindAll({card});
    ASSERT_TRUE(point.step());
    const long long index = point.column(1).toInt();
    EXPECT_EQ(index, 1); // the first point of an empty plant
    EXPECT_EQ(point.column(2).toInt(), 7);
    EXPECT_FALSE(point.column(3).toBool());
    EXPECT_EQ(point.column(4).toText(), "Card Diagnostic");
    // Six centre rows, one address for all (identification "IOA"), the kind of a plain point.
    auto rows = db().prepare(
        "SELECT CENTRO, IEC_ADDR, TIPO_PT FROM IEC_ADDR_LIST WHERE ID_PT = ? ORDER BY CENTRO");
    rows.bindAll({index});
    for (int c = 0; c < 6; ++c) {
        ASSERT_TRUE(rows.step()) << c;
        EXPECT_EQ(rows.column(0).toInt(), c);
        EXPECT_EQ(rows.column(1).toInt(), 1);
    }
    EXPECT_FALSE(rows.step());

    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        auto *used = inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed");
        EXPECT_TRUE(used->isChecked());
        EXPECT_EQ(inFrame<QLineEdit>(&form, "frame_generic_fault5", "EditGroup")->text(),
                  QStringLiteral("7"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonNotUsed"));
        ok(&form);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

// The address edits take digits as keys, but a paste or a program's text can hold anything: an
// IEC address, a common address or an automation index is all of its text, and one that only
// begins with a number is refused with that edit's message, nothing written.
TEST_F(CardPointFramesTest, AnAddressThatIsNoWholeNumberIsRefusedAndANumberIsStored)
{
    addCard(1, 11, "ParametriScheda_GruppoSallem");
    const std::string before = snapshot();
    const std::pair<const char *, const char *> edits[] = {
        {"EditPointIndex", "Range for point index 1..1.677777+07 step 1"},
        {"EditCommAddr", "Point not well defined"},
        {"EditAutomIndex", "Automation index must be between 1 and 65535"}};
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
        // The addresses are checked on the centres the treatment sends the point to.
        selectCentre(&form, "frame_dig_diag_treat1", 0);
        auto *centre = inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBCent");
        if (!centre->isChecked())
            click(centre);
        for (const auto &[edit, message] : edits) {
            QLineEdit *e = inFrame<QLineEdit>(&form, "frame_generic_fault5", edit);
            const QString proposed = e->text();
            for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
                SCOPED_TRACE(std::string(edit) + " " + name);
                e->setText(pasted);
                // The edit keeps eight characters: the long texts come in as the number 99999999.
                if (e->text() != pasted)
                    continue;
                boxes.clear();
                ok(&form);
                ASSERT_EQ(boxes.boxes().size(), 1u);
                EXPECT_EQ(boxes.boxes()[0].text, QLatin1String(message));
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(snapshot(), before);
            }
            e->setText(proposed);
        }
        inFrame<QLineEdit>(&form, "frame_generic_fault5", "EditPointIndex")
            ->setText(QStringLiteral(" +0020"));
        boxes.clear();
        ok(&form);
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(value("SELECT group_concat(DISTINCT typeof(IEC_ADDR) || ' ' || IEC_ADDR) FROM "
                    "IEC_ADDR_LIST")
                  .toText(),
              "integer 20");
}

TEST_F(CardPointFramesTest, TheTimeTaggedKindIsTwoAndThePlainKindOneUnderVersionOne)
{
    db().execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = 1");
    const long long card = addCard(1, 11, "ParametriScheda_GruppoSallem");
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonWtt"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
        ok(&form);
    }));
    for (auto [kind, tipo] : {std::pair{0, 2}, std::pair{4, 1}}) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLEPOINTINFORMATION AS P, "
                        "DIGITALEDIAGNOSTICA AS D WHERE L.ID_PT = P.INDICESPI AND P.ID = "
                        "D.INDICESPI AND D.ID_SCHEDA = ? AND D.TIPOGUASTO = ? AND L.TIPO_PT = ?",
                        {card, kind, tipo}),
                  6)
            << kind;
    }
}

TEST_F(CardPointFramesTest, AFailedSaveWritesNothingAndTheNextOkSavesTheWholePoint)
{
    addCard(1, 3, "ParametriScheda_GruppoHaspel");
    // The last statement of the save fails: everything before it must go as well.
    db().execute("CREATE TRIGGER refuse_binding BEFORE INSERT ON DIGITALEDIAGNOSTICA BEGIN "
                 "SELECT RAISE(ABORT, 'binding refused'); END");
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
        ok(&form);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("binding refused")));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(snapshot(), before);
        // The engineer's choice is still there; once the database takes it, Ok saves it all.
        db().execute("DROP TRIGGER refuse_binding");
        ok(&form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

struct ProposalCase
{
    const char *name;
    int protVers;
    bool wtt;
    std::vector<std::pair<bool, long long>> stored; // (time-tagged, address) on centre A
    int cardType;                                   // its form's address step
    long long proposal;
};

TEST_F(CardPointFramesTest, ProposesTheNextAddressAboveTheHighestOfItsKind)
{
    const ProposalCase cases[] = {
        {"EmptyPlantStartsAtTheStep", 2, false, {}, 3, 1},
        {"After200000UnderVersion2", 2, false, {{false, 200000}}, 3, 200065},
        {"ReservedAddressesAreNoBase", 2, false, {{false, 150}, {true, 200010}}, 3, 151},
        {"Version2CountsEveryKind", 2, false, {{true, 900}}, 3, 901},
        {"Version1PlainCountsPlainOnly", 1, false, {{true, 900}, {false, 100}}, 3, 101},
        {"Version1PlainTakes200001", 1, false, {{false, 200000}}, 3, 200001},
        {"Version1TimeTaggedSkipsReserved", 1, true, {{true, 200000}}, 3, 200065},
        {"StepOfTheTwoLineCard", 2, false, {{false, 40}}, 27, 43},
        {"StepOfTheCardWithBackup", 2, false, {{false, 40}}, 29, 46},
    };
    for (const ProposalCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_plant->fresh();
        db().execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = ?", {c.protVers});
        long long index = 100;
        for (auto [wtt, address] : c.stored)
            storePoint(index++, wtt, address);
        const char *table =
            c.cardType == 3 ? "ParametriScheda_GruppoHaspel" : "ParametriScheda_GruppoFrennETH";
        addCard(1, c.cardType, table);
        if (c.cardType == 29)
            addCard(2, 30, table);
        ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
            click(inFrame<QAbstractButton>(&form, "frame_generic_fault5",
                                           c.wtt ? "RadioButtonWtt" : "RadioButtonUsed"));
            EXPECT_EQ(inFrame<QLineEdit>(&form, "frame_generic_fault5", "EditPointIndex")->text(),
                      QString::number(c.proposal));
            cancel(&form);
        }));
    }
}

TEST_F(CardPointFramesTest, TwoNewFramesOnOneFormProposeDistinctAddressesAndIndexes)
{
    storePoint(10, false, 300);
    const long long card = addCard(1, 21, "ParametriScheda_GruppoElkanC");
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault2", "RadioButtonUsed"));
        EXPECT_EQ(inFrame<QLineEdit>(&form, "frame_generic_fault5", "EditPointIndex")->text(),
                  QStringLiteral("301"));
        EXPECT_EQ(inFrame<QLineEdit>(&form, "frame_generic_fault2", "EditPointIndex")->text(),
                  QStringLiteral("302"));
        ok(&form);
    }));
    // Consecutive provisional indexes above every stored one, in the form's order; under "IOA"
    // every centre carries centre A's address.
    auto st = db().prepare("SELECT D.TIPOGUASTO, P.INDICESPI, L.IEC_ADDR FROM DIGITALEDIAGNOSTICA "
                           "AS D, SINGLEPOINTINFORMATION AS P, IEC_ADDR_LIST AS L WHERE P.ID = "
                           "D.INDICESPI AND L.ID_PT = P.INDICESPI AND L.CENTRO = 3 AND "
                           "D.ID_SCHEDA = ? ORDER BY D.TIPOGUASTO");
    st.bindAll({card});
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.column(0).toInt(), 0);
    EXPECT_EQ(st.column(1).toInt(), 11);
    EXPECT_EQ(st.column(2).toInt(), 301);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.column(0).toInt(), 1001);
    EXPECT_EQ(st.column(1).toInt(), 13);
    EXPECT_EQ(st.column(2).toInt(), 302);
}

TEST_F(CardPointFramesTest, CentreBEventAndSpontaneousGiveTreatFiveOnEveryPointOfTheCard)
{
    plantforge::SessionValues::setCentreMask(0b10); // a 101 line is bound to centre B
    const long long card = addCard(1, 11, "ParametriScheda_GruppoSallem");
    // A file-transfer signal of the same card keeps its own treatment.
    db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT) VALUES (50, True)");
    const long long transfer = db().lastInsertId();
    db().execute("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES (?, ?, "
                 "501)",
                 {transfer, card});
    db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, TREAT) VALUES (50, 1, 9, 1)");
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonWtt"));
        selectCentre(&form, "frame_dig_diag_treat1", 1);
        auto *event = inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBEvent");
        auto *spont = inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBSpont");
        EXPECT_FALSE(event->isVisible());
        click(inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBCent"));
        click(event);
        click(spont);
        click(inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBLocPrint"));
        // Centre C has no 101 line: its spontaneous box stays hidden.
        selectCentre(&form, "frame_dig_diag_treat1", 2);
        click(inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBCent"));
        click(event);
        EXPECT_FALSE(spont->isVisible());
        selectCentre(&form, "frame_dig_diag_treat1", 0);
        ok(&form);
    }));
    auto st = db().prepare("SELECT L.CENTRO, L.TREAT FROM IEC_ADDR_LIST AS L, "
                           "SINGLEPOINTINFORMATION AS P, DIGITALEDIAGNOSTICA AS D WHERE L.ID_PT = "
                           "P.INDICESPI AND P.ID = D.INDICESPI AND D.TIPOGUASTO < 500 ORDER BY "
                           "P.INDICESPI, L.CENTRO");
    const int expected[] = {0, 5, 2, 0, 0, 0};
    for (int point = 0; point < 2; ++point)
        for (int c = 0; c < 6; ++c) {
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.column(1).toInt(), expected[c]) << "point " << point << " centre " << c;
        }
    EXPECT_FALSE(st.step());
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE TrattStampaLocale <> 0"), 2);
    EXPECT_EQ(count("SELECT TREAT FROM IEC_ADDR_LIST WHERE ID_PT = 50"), 1);
    EXPECT_EQ(
        count("SELECT TrattStampaLocale FROM SINGLEPOINTINFORMATION WHERE ID = ?", {transfer}), 0);

    // Read back from the point with the lowest index: centre B as saved.
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        selectCentre(&form, "frame_dig_diag_treat1", 1);
        EXPECT_TRUE(inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBCent")->isChecked());
        EXPECT_TRUE(inFrame<QCheckBox>(&form, "frame_dig_diag_treat1", "CBSpont")->isChecked());
        cancel(&form);
    }));
}

struct NewPointDatasetCase
{
    const char *name;
    const char *datasets; // the plant's DATASET_LIST rows
    int expected;         // DATASET_ID of every centre row of the new points
};

const NewPointDatasetCase kNewPointDatasets[] = {
    {"OneBuffered", "INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (4, 1, 1)", 4},
    {"PriorityOnly", "INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (5, 2, 1)", 0},
};

// New points saved without a visit to any centre tab carry the first buffered dataset on all
// six centres, not only on the centre shown.
TEST_F(CardPointFramesTest, NewPointsGetTheFirstBufferedDatasetOnEveryCentre)
{
    for (const NewPointDatasetCase &c : kNewPointDatasets) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM DATASET_LIST");
        db().execute("DELETE FROM EQUIPAGGIAMENTO WHERE POSTOCARTA = 1");
        db().execute(c.datasets);
        const long long card = addCard(1, 21, "ParametriScheda_GruppoElkanC");
        ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
            click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
            click(inFrame<QAbstractButton>(&form, "frame_generic_fault2", "RadioButtonUsed"));
            ok(&form);
        }));
        auto st = db().prepare("SELECT L.CENTRO, L.DATASET_ID FROM IEC_ADDR_LIST AS L, "
                               "SINGLEPOINTINFORMATION AS P, DIGITALEDIAGNOSTICA AS D WHERE "
                               "L.ID_PT = P.INDICESPI AND P.ID = D.INDICESPI AND D.ID_SCHEDA = ?");
        st.bindAll({card});
        int rows = 0;
        while (st.step()) {
            ++rows;
            EXPECT_EQ(st.column(1).toInt(), c.expected) << "centre " << st.column(0).toInt();
        }
        EXPECT_EQ(rows, 12);
        db().execute("DELETE FROM IEC_ADDR_LIST");
    }
}

// The diagnostic points' treatment offers the buffered datasets and those buffered with
// priority under their own captions, each choice listing the indexes of its kind.
TEST_F(CardPointFramesTest, TheTreatmentOffersBufferedAndPriorityDatasets)
{
    db().execute("DELETE FROM DATASET_LIST");
    db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (4, 1, 1), (5, 1, 3), "
                 "(6, 2, 2), (7, 3, 5)");
    addCard(1, 21, "ParametriScheda_GruppoElkanC");
    const auto offered = [](QComboBox *list) {
        QStringList items;
        for (int i = 0; list && i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    };
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        const char *treat = "frame_dig_diag_treat1";
        auto *buffered = inFrame<QRadioButton>(&form, treat, "RBBuff");
        auto *priority = inFrame<QRadioButton>(&form, treat, "RBUnBuff");
        auto *list = inFrame<QComboBox>(&form, treat, "CBDataSetIndx");
        ASSERT_TRUE(buffered && priority && list);
        EXPECT_EQ(buffered->text().toStdString(), "Buffered");
        EXPECT_EQ(priority->text().toStdString(), "Buffered w. Prio.");
        EXPECT_TRUE(buffered->isChecked());
        EXPECT_EQ(offered(list), (QStringList{"1", "3"}));
        click(priority);
        EXPECT_EQ(offered(list), (QStringList{"2"}));
        click(buffered);
        EXPECT_EQ(offered(list), (QStringList{"1", "3"}));
        cancel(&form);
    }));
}

long long linkOf(platform::db::Connection &db, const char *column, long long card)
{
    return db
        .scalar(std::string("SELECT ") + column +
                    " FROM ParametriScheda_GruppoFrennETH WHERE ID_SCHEDA = ?",
                {card})
        .toInt();
}

TEST_F(CardPointFramesTest, ServiceCommandsAreMadeLinkedAndRemovedWithTheirRows)
{
    const long long card = addCard(1, 27, "ParametriScheda_GruppoFrennETH");
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("Tform_par_Frenneth"));
        click(inFrame<QCheckBox>(&form, "FrameServiceTc1", "CB_TC"));
        retype(inFrame<QLineEdit>(&form, "FrameServiceTc1", "EditDescr"),
               QStringLiteral("GI Frenn"));
        click(inFrame<QCheckBox>(&form, "FrameServiceTc2", "CB_TC"));
        selectCentre(&form, "frame_dig_diag_treatTc", 1);
        click(inFrame<QCheckBox>(&form, "frame_dig_diag_treatTc", "CBCent"));
        // Commands have no event or spontaneous treatment.
        const auto *event = find<QWidget>(&form, QStringLiteral("frame_dig_diag_treatTc"))
                                ->findChild<QCheckBox *>(QStringLiteral("CBEvent"));
        EXPECT_TRUE(!event || !event->isVisible());
        click(inFrame<QCheckBox>(&form, "frame_dig_diag_treatTc", "CBLocLog"));
        ok(&form);
    }));
    const long long scan = linkOf(db(), "ID_TC_SCAN", card);
    const long long sw = linkOf(db(), "ID_TC_SW", card);
    ASSERT_NE(scan, 0);
    ASSERT_NE(sw, 0);
    EXPECT_NE(scan, sw);
    EXPECT_EQ(value("SELECT DESCRIZIONE FROM SINGLECOMMAND WHERE ID = ?", {scan}).toText(),
              "GI Frenn");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND WHERE TrattLogLocale <> 0"), 2);
    for (long long command : {scan, sw}) {
        const long long index = count("SELECT INDICESC FROM SINGLECOMMAND WHERE ID = ?", {command});
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = ?", {index}), 6);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = ? AND TREAT = 1 AND "
                        "CENTRO = 1",
                        {index}),
                  1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = ? AND TREAT <> 0 AND "
                        "CENTRO <> 1",
                        {index}),
                  0);
    }
    // The two commands have distinct addresses and provisional indexes 5 and 6 above the rest.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT IEC_ADDR) FROM IEC_ADDR_LIST WHERE CENTRO = 0"), 2);
    EXPECT_EQ(count("SELECT INDICESC FROM SINGLECOMMAND WHERE ID = ?", {scan}), 6);
    EXPECT_EQ(count("SELECT INDICESC FROM SINGLECOMMAND WHERE ID = ?", {sw}), 7);

    // Saving unchanged writes back what was read; clearing the switch command removes it.
    const std::string before = snapshot();
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) { ok(&form); }));
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        click(inFrame<QCheckBox>(&form, "FrameServiceTc2", "CB_TC"));
        ok(&form);
    }));
    EXPECT_EQ(linkOf(db(), "ID_TC_SCAN", card), scan);
    EXPECT_EQ(linkOf(db(), "ID_TC_SW", card), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLECOMMAND"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
}

TEST_F(CardPointFramesTest, BackupHalfKeepsItsHiddenCommandsUnchanged)
{
    const long long main = addCard(1, 31, "ParametriScheda_GruppoElkanC");
    const long long backup = addCard(2, 32, "ParametriScheda_GruppoElkanC");
    ASSERT_TRUE(configure(1, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Elkan Parameters"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
        auto *pages = find<QTabWidget>(&form, QStringLiteral("PageControl1"));
        EXPECT_TRUE(pages->isTabVisible(1));
        pages->setCurrentIndex(1);
        click(inFrame<QCheckBox>(&form, "FrameServiceTc1", "CB_TC"));
        ok(&form);
    }));
    EXPECT_EQ(count("SELECT TIPOGUASTO FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ?", {main}),
              1000);
    EXPECT_NE(
        count("SELECT ID_TC_SCAN FROM ParametriScheda_GruppoElkanC WHERE ID_SCHEDA = ?", {main}),
        0);
    // The backup half: no command page, and Ok leaves its commands as stored.
    db().execute("UPDATE ParametriScheda_GruppoElkanC SET ID_TC_SCAN = (SELECT ID_TC_SCAN FROM "
                 "ParametriScheda_GruppoElkanC WHERE ID_SCHEDA = ?) WHERE ID_SCHEDA = ?",
                 {main, backup});
    // A command that is not there is linked as 0.
    db().execute("UPDATE ParametriScheda_GruppoElkanC SET ID_TC_SW = 0");
    const std::string before = snapshot();
    ASSERT_TRUE(configure(2, [&](plantforge::CardParamForm &form) {
        EXPECT_FALSE(find<QTabWidget>(&form, QStringLiteral("PageControl1"))->isTabVisible(1));
        ok(&form);
    }));
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace cardtest
