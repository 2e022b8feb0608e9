// The record-editor base through a small editor of single points on a copy of the template.
#include "PlantFixture.h"
#include "SinglePointEditor.h"

#include "plantforge/core/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace plantforge::test {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

// An editor that writes its own key column (ID) beside one value.
class OwnKeyEditor : public Tfrm_base_db_table
{
public:
    explicit OwnKeyEditor(platform::db::Connection &db) : Tfrm_base_db_table(db)
    {
        auto *id = new QLineEdit(ClientArea());
        id->setObjectName(QStringLiteral("EditId"));
        auto *index = new QLineEdit(ClientArea());
        index->setObjectName(QStringLiteral("EditIndx"));
        SetTableName(QStringLiteral("DATASET_LIST"));
        BindEditField(QStringLiteral("DATASET_LIST"), QStringLiteral("ID"), id);
        BindEditField(QStringLiteral("DATASET_LIST"), QStringLiteral("INDX"), index);
    }

protected:
    QString GetSelectSql() const override { return QStringLiteral("SELECT ID, INDX FROM DATASET_LIST"); }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
};

class RecordEditorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        delete m_form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addPoint(int id, const std::string &descr, int group, int changes)
    {
        plant.db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, Descrizione, WTT, TIPOPUNTO, "
                           "Gruppo) VALUES (?, ?, 0, 0, ?)",
                           {id, descr, group});
        plant.db().execute("INSERT INTO TS_SEMPLICE (INDICESPI, TSS_NumVariazioni, TSS_SoppOsc) "
                           "VALUES (?, ?, 0)",
                           {id, changes});
    }

    template <class Form = SinglePointEditor> Form *open()
    {
        auto *form = new Form(plant.db());
        m_form = form;
        form->show();
        return form;
    }

    template <class W> W *child(const char *name)
    {
        W *w = m_form->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void trigger(const char *action) { child<QAction>(action)->trigger(); }
    QString text(const char *edit) { return child<QLineEdit>(edit)->text(); }
    void type(const char *edit, const QString &t) { child<QLineEdit>(edit)->setText(t); }
    QString recordLabel() { return child<QLabel>("LabelRecNum")->text(); }

    PlantFixture plant;
    QPointer<Tfrm_base_db_table> m_form;
};

TEST_F(RecordEditorTest, NavigatesThroughRecordsInKeyOrder)
{
    addPoint(8, "eight", 1, 1);
    addPoint(9, "nine", 2, 2);
    addPoint(10, "ten", 3, 3);
    open();
    EXPECT_EQ(text("EditDescrizione"), "eight");
    struct Step
    {
        const char *action;
        const char *descr;
        const char *label;
    };
    const Step steps[] = {
        {"Next", "nine", "2"},    {"Next", "ten", "3"},        {"Next", "ten", "3"},
        {"Previus", "nine", "2"}, {"MoveFirst", "eight", "1"}, {"Previus", "eight", "1"},
        {"MoveLast", "ten", "3"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.action) + " -> " + s.descr);
        trigger(s.action);
        EXPECT_EQ(text("EditDescrizione"), s.descr);
        EXPECT_EQ(recordLabel(), s.label);
        EXPECT_FALSE(m_form->IsModified());
    }
    EXPECT_EQ(m_form->CurrentKeyText(), "10");
    EXPECT_EQ(text("EditGruppo"), "3");
    EXPECT_EQ(text("EditNumVariazioni"), "3");
}

// The record bar's first and last buttons keep their short captions whenever their actions
// are enabled or disabled again; the actions keep their own names.
TEST_F(RecordEditorTest, RecordBarShowsItsShortCaptionsThroughEveryChange)
{
    addPoint(1, "one", 1, 1);
    open();
    type("EditDescrizione", "uno"); // disables the moves
    trigger("Apply");               // enables them again
    struct Caption
    {
        const char *button;
        const char *text;
        const char *action;
        const char *actionText;
    } const captions[] = {
        {"Button2", "|<", "MoveFirst", "MoveFirst"},
        {"ButtonPrev", "<<", "Previus", "<<"},
        {"ButtonNext", ">>", "Next", ">>"},
        {"Button1", ">|", "MoveLast", "MoveLast"},
    };
    for (const Caption &c : captions) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(child<QToolButton>(c.button)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(child<QAction>(c.action)->text(), QString::fromLatin1(c.actionText));
    }
}

// A stored value the form cannot show ends the move with its message and leaves the form on
// the record it showed, so that an Apply saves that record and nothing of the other.
TEST_F(RecordEditorTest, ARecordThatFailsToLoadLeavesTheFormOnThePreviousRecord)
{
    addPoint(1, "one", 1, 1);
    addPoint(2, "two", 2, 2);
    plant.db().execute("UPDATE SINGLEPOINTINFORMATION SET Gruppo = 'x' WHERE ID = 2");
    MessageBoxHook boxes(Answer::Ok);
    open();
    trigger("Next");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("'x'"));
    EXPECT_EQ(m_form->CurrentKeyText(), "1");
    EXPECT_EQ(text("EditDescrizione"), "one");
    EXPECT_EQ(text("EditGruppo"), "1");
    EXPECT_EQ(recordLabel(), "1");
    EXPECT_FALSE(m_form->IsModified());
    type("EditDescrizione", "uno");
    trigger("Apply");
    EXPECT_EQ(
        plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION WHERE ID = 1").toText(),
        "uno");
    EXPECT_EQ(
        plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION WHERE ID = 2").toText(),
        "two");
    EXPECT_EQ(plant.db().scalar("SELECT Gruppo FROM SINGLEPOINTINFORMATION WHERE ID = 2").toText(),
              "x");
}

// With no record shown before, the form stays empty and cannot be saved.
TEST_F(RecordEditorTest, AFirstRecordThatFailsToLoadLeavesAnEmptyFormThatCannotBeSaved)
{
    addPoint(1, "one", 1, 1);
    plant.db().execute("UPDATE SINGLEPOINTINFORMATION SET Gruppo = 'x'");
    MessageBoxHook boxes(Answer::Ok);
    open();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(m_form->CurrentKeyText(), "");
    EXPECT_EQ(text("EditDescrizione"), "");
    EXPECT_FALSE(m_form->ClientArea()->isEnabled());
    EXPECT_FALSE(m_form->IsModified());
    EXPECT_FALSE(child<QAction>("Apply")->isEnabled());
    trigger("Apply");
    EXPECT_EQ(plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION").toText(), "one");
}

TEST_F(RecordEditorTest, EmptyTableShowsDefaultsDisabledAndAddWorks)
{
    open();
    EXPECT_EQ(recordLabel(), "");
    EXPECT_FALSE(m_form->ClientArea()->isEnabled());
    EXPECT_FALSE(child<QAction>("Delete")->isEnabled());
    EXPECT_TRUE(child<QAction>("Add")->isEnabled());
    EXPECT_EQ(text("EditNumVariazioni"), "1"); // its default text
    trigger("Add");
    EXPECT_TRUE(m_form->ClientArea()->isEnabled());
    EXPECT_TRUE(m_form->IsModified());
    EXPECT_TRUE(child<QAction>("Apply")->isEnabled());
    EXPECT_FALSE(child<QAction>("Next")->isEnabled());
    EXPECT_EQ(recordLabel(), "0");
}

TEST_F(RecordEditorTest, AddThenApplyInsertsMainAndDetailRow)
{
    addPoint(4, "four", 0, 0);
    open();
    trigger("Add");
    EXPECT_EQ(recordLabel(), "1"); // a new record counts the saved ones
    type("EditDescrizione", "O'Hara");
    child<QCheckBox>("CBWtt")->setChecked(true);
    child<QComboBox>("CBTipoPunto")->setCurrentIndex(1);
    type("EditGruppo", "7");
    type("EditNumVariazioni", "3");
    child<QCheckBox>("CBSoppOsc")->setChecked(true);
    trigger("Apply");

    EXPECT_FALSE(m_form->IsModified());
    EXPECT_EQ(m_form->CurrentKeyText(), "5");
    EXPECT_EQ(recordLabel(), "2");
    platform::db::Connection check = plant.reader();
    platform::db::Statement st = check.prepare(
        "SELECT A.Descrizione, A.WTT, A.TIPOPUNTO, A.Gruppo, B.TSS_NumVariazioni, B.TSS_SoppOsc "
        "FROM SINGLEPOINTINFORMATION AS A, TS_SEMPLICE AS B WHERE B.INDICESPI = A.ID AND A.ID = 5");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.column(0).toText(), "O'Hara");
    EXPECT_EQ(st.column(1).toInt(), -1);
    EXPECT_EQ(st.column(2).toInt(), 10);
    EXPECT_EQ(st.column(3).toInt(), 7);
    EXPECT_EQ(st.column(4).toInt(), 3);
    EXPECT_EQ(st.column(5).toInt(), -1);
    EXPECT_FALSE(st.step());
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TS_SEMPLICE WHERE INDICESPI = 5"), 1);
}

TEST_F(RecordEditorTest, AFormThatWritesItsKeyGoesOnWithTheRowItWrote)
{
    plant.db().execute("INSERT INTO DATASET_LIST (ID, INDX) VALUES (20, 1)");
    open<OwnKeyEditor>();
    const auto rows = [this] {
        return plant.db()
            .scalar("SELECT GROUP_CONCAT(ID || ':' || INDX, ' ') FROM (SELECT * FROM DATASET_LIST ORDER BY ID)")
            .toText();
    };
    trigger("Add");
    type("EditId", "7"); // below the highest key
    type("EditIndx", "1");
    trigger("Apply");
    EXPECT_EQ(m_form->CurrentKeyText(), "7");
    type("EditIndx", "2");
    trigger("Apply");
    EXPECT_EQ(rows(), "7:2 20:1");
    // The key rewritten: the form follows the row to its new key.
    type("EditId", "9");
    trigger("Apply");
    EXPECT_EQ(m_form->CurrentKeyText(), "9");
    type("EditIndx", "3");
    trigger("Apply");
    EXPECT_EQ(rows(), "9:3 20:1");
    EXPECT_EQ(text("EditId"), "9");
    // A save that fails keeps the key the row has.
    type("EditId", "20");
    {
        MessageBoxHook hook;
        trigger("Apply");
    }
    EXPECT_EQ(m_form->CurrentKeyText(), "9");
    EXPECT_EQ(rows(), "9:3 20:1");
}

TEST_F(RecordEditorTest, ApplyUpdatesMainAndDetailRowAndEmptyTextIsNull)
{
    addPoint(3, "three", 2, 9);
    open();
    type("EditDescrizione", "");
    type("EditNumVariazioni", "4");
    child<QCheckBox>("CBWtt")->setChecked(true);
    EXPECT_TRUE(m_form->IsModified());
    trigger("Apply");
    EXPECT_FALSE(m_form->IsModified());
    EXPECT_TRUE(
        plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION WHERE ID = 3").isNull());
    EXPECT_EQ(plant.count("SELECT WTT FROM SINGLEPOINTINFORMATION WHERE ID = 3"), -1);
    EXPECT_EQ(plant.count("SELECT TSS_NumVariazioni FROM TS_SEMPLICE WHERE INDICESPI = 3"), 4);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    // Reloaded, the Yes/No column checks its box again.
    child<QCheckBox>("CBWtt")->setChecked(false);
    m_form->ClearModified();
    trigger("MoveFirst");
    EXPECT_TRUE(child<QCheckBox>("CBWtt")->isChecked());
}

TEST_F(RecordEditorTest, FailingDetailInsertRollsBackShowsMessage25AndSecondApplyInsertsAgain)
{
    plant.db().executeScript(
        "CREATE TRIGGER refuse_13 BEFORE INSERT ON TS_SEMPLICE WHEN NEW.TSS_NumVariazioni = 13 "
        "BEGIN SELECT RAISE(ABORT, 'not unique'); END");
    MessageBoxHook boxes(Answer::Ok);
    open();
    trigger("Add");
    type("EditDescrizione", "first try");
    type("EditNumVariazioni", "13");
    trigger("Apply");

    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Point address not unique");
    EXPECT_EQ(boxes.boxes()[0].caption, ProgramFileName());
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(m_form->CurrentKeyText(), "");
    EXPECT_TRUE(m_form->IsModified());
    EXPECT_EQ(text("EditDescrizione"), "first try");

    type("EditNumVariazioni", "12");
    trigger("Apply");
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TS_SEMPLICE WHERE TSS_NumVariazioni = 12"), 1);
    EXPECT_FALSE(m_form->CurrentKeyText().isEmpty());
}

TEST_F(RecordEditorTest, FailingMainUpdateShowsMessage24AndKeepsTheRow)
{
    addPoint(2, "two", 1, 1);
    plant.db().executeScript(
        "CREATE TRIGGER refuse_dup BEFORE UPDATE ON SINGLEPOINTINFORMATION "
        "WHEN NEW.Descrizione = 'dup' BEGIN SELECT RAISE(ABORT, 'not unique'); END");
    MessageBoxHook boxes(Answer::Ok);
    open();
    type("EditDescrizione", "dup");
    trigger("Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "IEC Index not unique");
    EXPECT_EQ(m_form->CurrentKeyText(), "2");
    EXPECT_TRUE(m_form->IsModified());
    EXPECT_EQ(plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION").toText(), "two");
}

// An editor whose after-save step fails once with an error that is not the database's.
class FailingAfterSave : public SinglePointEditor
{
public:
    using SinglePointEditor::SinglePointEditor;
    bool fail = true;

protected:
    void AfterSave() override
    {
        if (fail)
            throw std::runtime_error("card position lost");
    }
};

TEST_F(RecordEditorTest, AnyErrorDuringSaveRollsBackAndLeavesTheFormAsBefore)
{
    MessageBoxHook boxes(Answer::Ok);
    auto *form = open<FailingAfterSave>();
    trigger("Add");
    type("EditGruppo", "6");
    trigger("Apply");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("card position lost"));
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TS_SEMPLICE"), 0);
    EXPECT_EQ(form->CurrentKeyText(), "");
    EXPECT_TRUE(form->IsModified());

    form->fail = false;
    trigger("Apply");
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 1);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TS_SEMPLICE"), 1);
}

class LimitedEditor : public SinglePointEditor
{
public:
    using SinglePointEditor::SinglePointEditor;

protected:
    int MaxRecords() override { return 2; }
};

TEST_F(RecordEditorTest, AddIsRefusedSilentlyAtMaxRecords)
{
    addPoint(1, "one", 0, 0);
    MessageBoxHook boxes(Answer::Ok);
    open<LimitedEditor>();
    trigger("Add"); // one saved: below the limit
    EXPECT_TRUE(m_form->IsModified());
    trigger("Apply");
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 2);
    trigger("Add");
    EXPECT_FALSE(m_form->IsModified());
    EXPECT_EQ(m_form->CurrentKeyText(), "2");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(RecordEditorTest, ClosingWithChangesAsksMessage500)
{
    addPoint(1, "one", 0, 0);
    struct Case
    {
        const char *name;
        bool modify;
        Answer answer;
        bool asked;
        bool closed;
    };
    const Case cases[] = {
        {"unchanged closes without asking", false, Answer::No, false, true},
        {"changed and No stays open", true, Answer::No, true, false},
        {"changed and Yes closes", true, Answer::Yes, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxHook boxes(c.answer);
        open();
        if (c.modify)
            type("EditDescrizione", "changed");
        child<QPushButton>("ButtonCancel")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(boxes.boxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes.boxes()[0].text,
                      "Actual record has been modified but not saved.\nClose the window?");
        }
        EXPECT_EQ(m_form.isNull(), c.closed);
        if (!c.closed) {
            EXPECT_TRUE(m_form->isVisible());
        }
        delete m_form.data();
    }
    EXPECT_EQ(plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION").toText(), "one");
}

TEST_F(RecordEditorTest, OkSavesAChangedRecordAndCloses)
{
    addPoint(1, "one", 0, 0);
    MessageBoxHook boxes(Answer::No);
    open();
    type("EditDescrizione", "saved by Ok");
    child<QPushButton>("ButtonOk")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_form.isNull());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(plant.db().scalar("SELECT Descrizione FROM SINGLEPOINTINFORMATION").toText(),
              "saved by Ok");
}

TEST_F(RecordEditorTest, DeleteRemovesRowsAndShowsTheNextKeyByText)
{
    addPoint(8, "eight", 0, 0);
    addPoint(9, "nine", 0, 0);
    addPoint(10, "ten", 0, 0);
    open();
    trigger("Next");
    ASSERT_EQ(m_form->CurrentKeyText(), "9");
    trigger("Delete");
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE ID = 9"), 0);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM TS_SEMPLICE WHERE INDICESPI = 9"), 0);
    // "10" does not sort above "9": the last record is shown.
    EXPECT_EQ(m_form->CurrentKeyText(), "10");
    EXPECT_EQ(text("EditDescrizione"), "ten");
    EXPECT_EQ(recordLabel(), "2");
    EXPECT_FALSE(m_form->IsModified());
}

TEST_F(RecordEditorTest, DeleteOfAnUnsavedRecordDropsItAndShowsTheLastRecord)
{
    addPoint(8, "eight", 0, 0);
    addPoint(9, "nine", 0, 0);
    open();
    trigger("Add");
    trigger("Delete");
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 2);
    EXPECT_EQ(m_form->CurrentKeyText(), "9");
    EXPECT_EQ(text("EditDescrizione"), "nine");
    EXPECT_FALSE(m_form->IsModified());
}

TEST_F(RecordEditorTest, DeletingTheOnlyRecordLeavesAnEmptyDisabledForm)
{
    addPoint(8, "eight", 0, 0);
    open();
    trigger("Delete");
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(m_form->CurrentKeyText(), "");
    EXPECT_FALSE(m_form->ClientArea()->isEnabled());
    EXPECT_FALSE(child<QAction>("Delete")->isEnabled());
}

TEST_F(RecordEditorTest, KeepLastColumnGivesTheNextRecordTheValueSavedLast)
{
    open();
    trigger("Add");
    type("EditGruppo", "7");
    type("EditNumVariazioni", "5");
    trigger("Apply");
    trigger("Add");
    EXPECT_EQ(text("EditGruppo"), "7");
    EXPECT_EQ(text("EditNumVariazioni"), "1"); // not kept: back to its default
}

TEST_F(RecordEditorTest, ComboShowsAValueOutsideItsListAsFreeTextAndWritesItBack)
{
    addPoint(1, "one", 0, 0);
    plant.db().execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 99");
    addPoint(2, "two", 0, 0);
    plant.db().execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = 20 WHERE ID = 2");
    open();
    auto *combo = child<QComboBox>("CBTipoPunto");
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "99");
    type("EditDescrizione", "again");
    trigger("Apply");
    EXPECT_EQ(plant.count("SELECT TIPOPUNTO FROM SINGLEPOINTINFORMATION WHERE ID = 1"), 99);
    trigger("Next");
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->currentText(), "IEC 61850");
    type("EditDescrizione", "listed again"); // the stored value is saved, not the caption
    trigger("Apply");
    EXPECT_EQ(plant.count("SELECT TIPOPUNTO FROM SINGLEPOINTINFORMATION WHERE ID = 2"), 20);
    plant.db().execute("UPDATE SINGLEPOINTINFORMATION SET TIPOPUNTO = NULL WHERE ID = 1");
    trigger("MoveFirst");
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(RecordEditorTest, LocateRecordShowsTheMatchingRowOrDisablesTheForm)
{
    addPoint(1, "one", 0, 0);
    addPoint(2, "two", 5, 0);
    auto *form = new SinglePointEditor(plant.db());
    m_form = form;
    EXPECT_TRUE(form->LocateRecord(QStringLiteral("Gruppo"), QStringLiteral("5")));
    EXPECT_EQ(form->CurrentKeyText(), "2");
    EXPECT_EQ(recordLabel(), "2");
    EXPECT_FALSE(form->LocateRecord(QStringLiteral("Descrizione"), QStringLiteral("none")));
    EXPECT_FALSE(form->ClientArea()->isEnabled());
}

} // namespace
} // namespace plantforge::test
