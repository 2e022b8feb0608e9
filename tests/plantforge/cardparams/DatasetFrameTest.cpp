// The dataset frame of a card form: its three lists read from the card's diagnostic points,
// written to every point of the card on Ok, and a list left without a selection stopping the
// save without a word.
#include "CardFormFixture.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/TFrameDataSet.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"

#include <QComboBox>

namespace cardtest {
namespace {

// A card form that holds a dataset frame beside its diagnostic and treatment frames.
class FormWithDatasets : public plantforge::CardParamForm
{
public:
    FormWithDatasets(platform::db::Connection &db, long long cardId)
        : CardParamForm(db, cardId, Design{"FormWithDatasets", QStringLiteral("Datasets"),
                                           nullptr, true},
                        nullptr)
    {
        auto *column = new QWidget(ClientArea());
        QWidget *first =
            addFault(column, {"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"});
        QWidget *second = addFault(column, {"frame_generic_fault1", u"Conversion Circuit", 4,
                                            u"Conversion Circuit Fault"});
        QWidget *datasets = addDataset(column);
        plantforge::cardlayout::stackFrames(column, {first, second, datasets});
        plantforge::cardlayout::besideTreatment(
            ClientArea(), column, addTreatment(ClientArea(), "frame_dig_diag_treat1", false));
        LoadParams();
    }
};

class DatasetFrameTest : public CardFormFixture
{
protected:
    void SetUp() override
    {
        CardFormFixture::SetUp();
        db().execute("DELETE FROM DATASET_LIST");
        db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX) VALUES (4, 1, 1), (5, 2, 1), "
                     "(6, 3, 1), (7, 1, 2)");
        m_card = addCard(1, 11, nullptr);
        m_other = addCard(2, 11, nullptr);
    }
    // A diagnostic point of `card` with its three datasets.
    void addPoint(long long card, int fault, long long index, long long a, long long b,
                  long long c)
    {
        db().execute("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO, "
                     "DATASET_ID_A, DATASET_ID_B, DATASET_ID_C) VALUES (?, False, 1, ?, ?, ?)",
                     {index, a, b, c});
        db().execute("INSERT INTO DIGITALEDIAGNOSTICA (INDICESPI, ID_SCHEDA, TIPOGUASTO) VALUES "
                     "(?, ?, ?)",
                     {db().lastInsertId(), card, fault});
    }
    std::string datasetsOf(long long index)
    {
        auto st = db().prepare("SELECT DATASET_ID_A, DATASET_ID_B, DATASET_ID_C FROM "
                               "SINGLEPOINTINFORMATION WHERE INDICESPI = ?");
        st.bindAll({index});
        if (!st.step())
            return "missing";
        return st.column(0).toText() + "," + st.column(1).toText() + "," + st.column(2).toText();
    }
    QComboBox *list(QWidget *form, const char *name)
    {
        return inFrame<QComboBox>(form, "frame_dataset", name);
    }
    long long m_card = 0, m_other = 0;
};

TEST_F(DatasetFrameTest, ListsShowThePointsDatasetsAndOkWritesThemToEveryPointOfTheCard)
{
    addPoint(m_card, 4, 20, 7, 7, 7);
    addPoint(m_card, 0, 10, 4, 5, 0); // the lowest index is the one shown
    addPoint(m_other, 0, 30, 5, 5, 5);
    FormWithDatasets form(db(), m_card);
    form.show();
    const QStringList kinds = {"(none)", "Buffered 1", "Buffered 2", "Buffered W. Prio. 1"};
    QStringList items;
    for (int i = 0; i < list(&form, "CBDataSetA")->count(); ++i)
        items << list(&form, "CBDataSetA")->itemText(i);
    EXPECT_EQ(items, kinds); // the unbuffered dataset is not one a single point takes
    EXPECT_EQ(list(&form, "CBDataSetA")->currentText(), QStringLiteral("Buffered 1"));
    EXPECT_EQ(list(&form, "CBDataSetB")->currentText(), QStringLiteral("Buffered W. Prio. 1"));
    EXPECT_EQ(list(&form, "CBDataSetC")->currentText(), QStringLiteral("(none)"));
    auto *frame = find<plantforge::TFrameDataSet>(&form, QStringLiteral("frame_dataset"));
    EXPECT_FALSE(frame->IsModified());
    EXPECT_FALSE(form.IsModified());

    QComboBox *c = list(&form, "CBDataSetC");
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down); // "(none)" -> "Buffered 1"
    EXPECT_EQ(c->currentText(), QStringLiteral("Buffered 1"));
    EXPECT_TRUE(frame->IsModified());
    EXPECT_TRUE(form.IsModified());
    platform::ui::MessageBoxHook hook;
    ok(&form);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(datasetsOf(10), "4,5,4");
    EXPECT_EQ(datasetsOf(20), "4,5,4");
    EXPECT_EQ(datasetsOf(30), "5,5,5"); // another card's point is not touched
}

TEST_F(DatasetFrameTest, AListWithoutSelectionStopsTheSaveSilently)
{
    addPoint(m_card, 0, 10, 4, 99, 4); // dataset 99 is gone: list B has no selection
    FormWithDatasets form(db(), m_card);
    form.show();
    EXPECT_EQ(list(&form, "CBDataSetB")->currentIndex(), -1);
    click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
    const std::string before = snapshot();
    platform::ui::MessageBoxHook hook;
    ok(&form);
    EXPECT_TRUE(hook.boxes().empty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(form.isVisible());

    // Once the list has a choice, the same Ok saves the new point and the datasets.
    list(&form, "CBDataSetB")->setCurrentIndex(1);
    ok(&form);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ?", {m_card}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE DATASET_ID_A = 4 AND "
                    "DATASET_ID_B = 4 AND DATASET_ID_C = 4"),
              2);
}

} // namespace
} // namespace cardtest
