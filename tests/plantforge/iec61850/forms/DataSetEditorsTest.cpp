// The three dataset editors on a copy of the template: proposed indexes, IDs of 3 x index +
// kind, the kind's own values, the index checks, the delete rules, and the points that name a
// dataset when it is renumbered or deleted.
#include "plantforge/iec61850/TFormBaseDataSet.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/BoxTexts.h"
#include "support/PastedNumbers.h"
#include "support/TemplateCopy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using plantforge::TFormBaseDataSet;
using plantforge::TFormBuffered;
using plantforge::TFormBufferedWPrior;
using plantforge::TFormUnbuffered;

namespace {

class DataSetEditors : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (form) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form.data();
        }
    }
    template <class Form> Form &open()
    {
        auto *f = new Form(plant.db());
        form = f;
        f->show();
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f);
        return *f;
    }
    void click(const char *name)
    {
        auto *b = form->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // ID, TYPE, INDX, PRIORITY, DATASETTIME of every row, by ID.
    std::string rows()
    {
        return plant.db()
            .scalar("SELECT GROUP_CONCAT(r, ' ') FROM (SELECT ID || ':' || TYPE || '/' || INDX || '/' || "
                    "IFNULL(PRIORITY, '-') || '/' || IFNULL(DATASETTIME, '-') AS r FROM DATASET_LIST ORDER BY ID)")
            .toText();
    }
    void addDataSet(int type, int index, int priority, int time)
    {
        plant.db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES (?, ?, ?, ?, ?)",
                           {3 * index + type, type, index, priority, time});
    }

    support::TemplateCopy plant;
    QPointer<TFormBaseDataSet> form;
};

TEST_F(DataSetEditors, ABufferedDataSetIsNumberedAfterTheHighestAndKeepsItsOwnRow)
{
    addDataSet(1, 1, 0, -1);
    addDataSet(1, 3, 0, 10);
    addDataSet(2, 4, 1, -1); // ID 14: a greater key than the new row's
    auto &f = open<TFormBuffered>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Buffered DataSet"));
    EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.CheckBoxEnable->isChecked());
    EXPECT_FALSE(f.EditBckScan->isVisible());

    click("ButtonAdd");
    EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("4"));
    EXPECT_FALSE(f.CheckBoxEnable->isChecked());
    EXPECT_FALSE(f.EditBckScan->isVisible());
    EXPECT_EQ(f.EditBckScan->text(), QStringLiteral("5"));
    click("ButtonApply");
    EXPECT_EQ(rows(), "4:1/1/0/-1 10:1/3/0/10 13:1/4/-/-1 14:2/4/1/-1");
    EXPECT_EQ(f.CurrentKeyText(), QStringLiteral("13"));

    // The row just written is the one updated next, not the row with the highest key.
    f.CheckBoxEnable->click();
    EXPECT_TRUE(f.EditBckScan->isVisible());
    EXPECT_EQ(f.EditBckScan->text(), QStringLiteral("5"));
    type(f.EditBckScan, QStringLiteral("30"));
    click("ButtonApply");
    EXPECT_EQ(rows(), "4:1/1/0/-1 10:1/3/0/10 13:1/4/-/30 14:2/4/1/-1");

    // Out of range: clamped with its warning, and the clamped value saved.
    {
        platform::ui::MessageBoxHook hook;
        type(f.EditBckScan, QStringLiteral("3000"));
        click("ButtonApply");
        ASSERT_EQ(hook.boxes().size(), 1u);
        EXPECT_EQ(hook.boxes()[0].caption, QStringLiteral("WARNING"));
        EXPECT_TRUE(hook.boxes()[0].text.startsWith(QStringLiteral("Value is set to maximum value 2047")))
            << hook.boxes()[0].text.toStdString();
    }
    EXPECT_EQ(f.EditBckScan->text(), QStringLiteral("2047"));
    EXPECT_EQ(rows(), "4:1/1/0/-1 10:1/3/0/10 13:1/4/-/2047 14:2/4/1/-1");

    // Clearing "Enable" hides the edit and stores background scan off.
    f.CheckBoxEnable->click();
    EXPECT_FALSE(f.EditBckScan->isVisible());
    EXPECT_EQ(f.EditBckScan->text(), QStringLiteral("5"));
    EXPECT_TRUE(f.IsModified());
    click("ButtonApply");
    EXPECT_EQ(rows(), "4:1/1/0/-1 10:1/3/0/10 13:1/4/-/-1 14:2/4/1/-1");

    // Renumbered from 1 to 2: its ID goes from 4 to 7 and the form goes on showing it.
    click("Button2");
    EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("1"));
    type(f.EditDataIndx, QStringLiteral("2"));
    click("ButtonApply");
    EXPECT_EQ(rows(), "7:1/2/0/-1 10:1/3/0/10 13:1/4/-/-1 14:2/4/1/-1");
    EXPECT_EQ(f.CurrentKeyText(), QStringLiteral("7"));
    EXPECT_FALSE(f.IsModified());
    // Saved again under its new index: no clash with itself.
    f.CheckBoxEnable->click();
    type(f.EditBckScan, QStringLiteral("12"));
    {
        platform::ui::MessageBoxHook hook;
        click("ButtonApply");
        EXPECT_TRUE(hook.boxes().empty()) << support::boxTexts(hook).join(u'|').toStdString();
    }
    EXPECT_EQ(rows(), "7:1/2/0/12 10:1/3/0/10 13:1/4/-/-1 14:2/4/1/-1");
    // Likewise a new record saved under another index than the one proposed.
    click("ButtonAdd");
    EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("5"));
    type(f.EditDataIndx, QStringLiteral("6"));
    click("ButtonApply");
    f.CheckBoxEnable->click();
    click("ButtonApply");
    EXPECT_EQ(rows(), "7:1/2/0/12 10:1/3/0/10 13:1/4/-/-1 14:2/4/1/-1 19:1/6/-/5");
}

TEST_F(DataSetEditors, EachKindNumbersItsOwnDataSetsWithItsOwnValues)
{
    addDataSet(1, 1, 0, -1);
    addDataSet(2, 1, 2, -1);
    addDataSet(3, 1, 0, 4);
    {
        auto &f = open<TFormBufferedWPrior>();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Buffered DataSet With Priority"));
        click("ButtonAdd");
        EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("2"));
        EXPECT_EQ(f.ComboBoxPriority->currentText(), QStringLiteral("3"));
        click("ButtonApply");
        EXPECT_EQ(rows(), "4:1/1/0/-1 5:2/1/2/-1 6:3/1/0/4 8:2/2/2/-1");
        f.ComboBoxPriority->setCurrentIndex(0);
        EXPECT_TRUE(f.IsModified());
        click("ButtonApply");
        EXPECT_EQ(rows(), "4:1/1/0/-1 5:2/1/2/-1 6:3/1/0/4 8:2/2/0/-1");
        delete form.data();
    }
    {
        auto &f = open<TFormUnbuffered>();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Unbuffered DataSet"));
        EXPECT_EQ(f.EditCyclic->text(), QStringLiteral("4"));
        click("ButtonAdd");
        EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("2"));
        EXPECT_EQ(f.EditCyclic->text(), QStringLiteral("4"));
        click("BtnUpCyclic");
        EXPECT_EQ(f.EditCyclic->text(), QStringLiteral("5"));
        click("ButtonApply");
        EXPECT_EQ(rows(), "4:1/1/0/-1 5:2/1/2/-1 6:3/1/0/4 8:2/2/0/-1 9:3/2/-/5");
        delete form.data();
    }
    {
        auto &f = open<TFormBuffered>();
        click("ButtonAdd");
        EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("2"));
        click("ButtonApply");
        EXPECT_EQ(rows(), "4:1/1/0/-1 5:2/1/2/-1 6:3/1/0/4 7:1/2/-/-1 8:2/2/0/-1 9:3/2/-/5");
    }
}

TEST_F(DataSetEditors, AnIndexOutOfRangeOrUsedInTheKindIsRefused)
{
    addDataSet(1, 1, 0, -1);
    addDataSet(1, 3, 0, -1);
    addDataSet(2, 2, 2, -1);
    const std::string before = rows();
    struct Case
    {
        const char *typed;
        const char *message; // none: saved
    };
    const Case cases[] = {
        {"", "DataSet Index must be between 1 and 65535"},
        {"0", "DataSet Index must be between 1 and 65535"},
        {"70000", "DataSet Index must be between 1 and 65535"},
        {"3", "DataSet Index Not Unique"},
        {"1", "DataSet Index Not Unique"},
    };
    auto &f = open<TFormBuffered>();
    click("ButtonAdd");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        type(f.EditDataIndx, QString::fromLatin1(c.typed));
        f.CheckBoxEnable->setFocus();
        platform::ui::MessageBoxHook hook;
        click("ButtonApply");
        EXPECT_EQ(support::boxTexts(hook), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(f.EditDataIndx->hasFocus());
        EXPECT_TRUE(f.IsModified());
        EXPECT_EQ(rows(), before);
    }
    // Only digits reach the edit; index 2 of another kind is no clash.
    type(f.EditDataIndx, QStringLiteral("x2a"));
    EXPECT_EQ(f.EditDataIndx->text(), QStringLiteral("2"));
    click("ButtonApply");
    EXPECT_EQ(rows(), "4:1/1/0/-1 7:1/2/-/-1 8:2/2/2/-1 10:1/3/0/-1");
}

// The key filter keeps letters out of the index, a paste or a program's text does not: only a
// whole index is saved, and the row holds that number and the ID made of it.
TEST_F(DataSetEditors, APastedIndexThatIsNoWholeNumberIsRefusedOnItsEdit)
{
    addDataSet(1, 1, 0, -1);
    const std::string before = rows();
    auto &f = open<TFormBuffered>();
    click("ButtonAdd");
    for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("20"))) {
        SCOPED_TRACE(name);
        f.EditDataIndx->setText(pasted);
        f.CheckBoxEnable->setFocus();
        platform::ui::MessageBoxHook hook;
        click("ButtonApply");
        EXPECT_EQ(support::boxTexts(hook),
                  QStringList{QStringLiteral("DataSet Index must be between 1 and 65535")});
        EXPECT_TRUE(f.EditDataIndx->hasFocus());
        EXPECT_EQ(rows(), before);
    }
    f.EditDataIndx->setText(QStringLiteral(" 020"));
    {
        platform::ui::MessageBoxHook hook;
        click("ButtonApply");
        EXPECT_TRUE(hook.boxes().empty()) << support::boxTexts(hook).join(u'|').toStdString();
    }
    EXPECT_EQ(plant.db()
                  .scalar("SELECT typeof(INDX) || ' ' || INDX || ' ' || ID FROM DATASET_LIST "
                          "WHERE ID <> 4")
                  .toText(),
              "integer 20 61");
}

TEST_F(DataSetEditors, TheLastOfAKindStaysAndOneThatPointsNameIsNotDeleted)
{
    addDataSet(3, 1, 0, 4);
    {
        auto &only = open<TFormUnbuffered>();
        platform::ui::MessageBoxHook hook;
        click("ButtonDel");
        EXPECT_TRUE(hook.boxes().empty());
        EXPECT_EQ(rows(), "6:3/1/0/4");
        EXPECT_EQ(only.CurrentKeyText(), QStringLiteral("6"));
        delete form.data();
    }

    addDataSet(3, 2, 0, 8);
    addDataSet(3, 3, 0, 9);
    plant.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, DATASET_ID) VALUES (1, 0, 9), (2, 1, 9)");
    plant.db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, DATASET_ID_A, DATASET_ID_B) VALUES (1, 6, 9)");
    auto &f = open<TFormUnbuffered>();
    click("Button1"); // the last record, ID 12 (index 3)
    ASSERT_EQ(f.CurrentKeyText(), QStringLiteral("12"));
    plant.db().execute("UPDATE MEASUREDNORMALIZEDVALUE SET DATASET_ID_C = 12");
    {
        platform::ui::MessageBoxHook hook;
        click("ButtonDel");
        EXPECT_EQ(support::boxTexts(hook), QStringList{QStringLiteral("DataSet used by 1 point rows: it cannot be deleted")});
    }
    EXPECT_EQ(rows(), "6:3/1/0/4 9:3/2/0/8 12:3/3/0/9");
    EXPECT_EQ(f.CurrentKeyText(), QStringLiteral("12"));

    // Unused: deleted, and a remaining record shown.
    plant.db().execute("UPDATE MEASUREDNORMALIZEDVALUE SET DATASET_ID_C = 0");
    {
        platform::ui::MessageBoxHook hook;
        click("ButtonDel");
        EXPECT_TRUE(hook.boxes().empty());
    }
    EXPECT_EQ(rows(), "6:3/1/0/4 9:3/2/0/8");
    EXPECT_EQ(f.CurrentKeyText().toInt(), 3 * f.EditDataIndx->text().toInt() + 3);
    EXPECT_NE(f.CurrentKeyText(), QStringLiteral("12"));
}

TEST_F(DataSetEditors, RenumberingCarriesEveryPointThatNamesTheDataSet)
{
    addDataSet(3, 1, 0, 4);
    addDataSet(3, 2, 0, 8);
    plant.db().execute("INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, DATASET_ID) VALUES (1, 0, 9), (2, 1, 9), (3, 0, 6)");
    plant.db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, DATASET_ID_A, DATASET_ID_B, DATASET_ID_C) "
                       "VALUES (1, 6, 9, 9)");
    plant.db().execute("INSERT INTO STEPPOSITIONINFORMATION (ID, DATASET_ID_A) VALUES (1, 9)");
    auto &f = open<TFormUnbuffered>();
    click("Button1");
    ASSERT_EQ(f.EditDataIndx->text(), QStringLiteral("2"));
    type(f.EditDataIndx, QStringLiteral("5"));
    click("ButtonApply");
    EXPECT_EQ(rows(), "6:3/1/0/4 18:3/5/0/8");
    const auto refs = [this] {
        return plant.db()
            .scalar("SELECT (SELECT GROUP_CONCAT(DATASET_ID) FROM (SELECT DATASET_ID FROM IEC_ADDR_LIST ORDER BY "
                    "ID_PT)) || ' ' || (SELECT DATASET_ID_A || ',' || DATASET_ID_B || ',' || DATASET_ID_C FROM "
                    "MEASUREDNORMALIZEDVALUE) || ' ' || (SELECT DATASET_ID_A FROM STEPPOSITIONINFORMATION)")
            .toText();
    };
    EXPECT_EQ(refs(), "18,18,6 6,18,18 18");

    // A renumbering onto an ID another row holds fails: the form stays on its row, unsaved.
    plant.db().execute("INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES (24, 1, 99, 0, -1)");
    type(f.EditDataIndx, QStringLiteral("7")); // 3 x 7 + 3 = 24
    click("ButtonApply");
    EXPECT_EQ(rows(), "6:3/1/0/4 18:3/5/0/8 24:1/99/0/-1");
    EXPECT_EQ(refs(), "18,18,6 6,18,18 18");
    EXPECT_EQ(f.CurrentKeyText(), QStringLiteral("18"));
    EXPECT_TRUE(f.IsModified());
}

} // namespace
