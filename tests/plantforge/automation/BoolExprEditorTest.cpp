// The boolean-expression editor: proposed indexes, its checks, delete by row, and the CSV
// export and import through the buttons, read back as bytes.
#include "AutomationFixture.h"

#include "plantforge/automation/TFormBoolExpr.h"
#include "plantforge/core/ReadCsvFile.h"
#include "support/ModalHelper.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace plantforge::test {
namespace {

class BoolExprEditor : public AutomationTest
{
protected:
    void expression(int index, const char *text)
    {
        db().execute("INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (?, ?)",
                     {index, text});
    }
    QString memo(QWidget *f) { return child<QPlainTextEdit>(f, "MemoExpr")->toPlainText(); }
    void typeMemo(QWidget *f, const QString &text)
    {
        auto *m = child<QPlainTextEdit>(f, "MemoExpr");
        m->selectAll();
        QTest::keyClick(m, Qt::Key_Delete);
        QTest::keyClicks(m, text);
    }
    // The rows as "index:text", in table order.
    QStringList rows()
    {
        QStringList out;
        platform::db::Statement st = db().prepare("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS");
        while (st.step())
            out << QString::number(st.column(0).toInt()) + u':' +
                       QString::fromStdString(st.column(1).toText());
        return out;
    }
    // Presses the button and names `file` in the dialog it opens.
    void transfer(QWidget *f, const char *button, const char *dialog, const QString &file)
    {
        support::DialogAnswers answers;
        answers.on(QLatin1String(dialog), [file](QDialog &d) {
            auto *name = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            d.accept();
        });
        child<QPushButton>(f, button)->click();
        EXPECT_EQ(answers.seen(), QStringList{QLatin1String(dialog)});
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(BoolExprEditor, AddProposesTheNextFreeIndex)
{
    auto *f = open<TFormBoolExpr>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Automation Boolean Expressions"));
    trigger(f, "Add");
    EXPECT_EQ(textOf(f, "EditExprIndx"), QStringLiteral("1"));
    typeMemo(f, QStringLiteral("A AND B"));
    trigger(f, "Apply");
    ASSERT_EQ(shown(), QStringList());
    expression(2, "C");
    expression(7, "D");
    trigger(f, "Add");
    EXPECT_EQ(textOf(f, "EditExprIndx"), QStringLiteral("8"));
    EXPECT_EQ(rows(), (QStringList{"1:A AND B", "2:C", "7:D"}));
}

TEST_F(BoolExprEditor, AStoredIndexZeroShowsTheNextFreeOne)
{
    expression(0, "X");
    expression(4, "Y");
    auto *f = open<TFormBoolExpr>();
    EXPECT_EQ(textOf(f, "EditExprIndx"), QStringLiteral("5"));
    EXPECT_EQ(memo(f), QStringLiteral("X"));
}

struct CheckCase
{
    const char *name;
    const char *index, *text;
    const char *message; // empty: saved
};

// Expression 7 is stored; the new one is checked against it.
const CheckCase kChecks[] = {
    {"Saved", "9", "A OR B", ""},
    {"EmptyText", "9", "", "Invalid Boolean Expression"},
    {"EmptyIndex", "", "A", "Invalid Index"},
    {"TakenIndex", "7", "A", "Boolean Expression Index Not Unique"},
    // Numbers are compared, not texts.
    {"TakenIndexWithLeadingZero", "07", "A", "Boolean Expression Index Not Unique"},
};

class BoolExprChecks : public BoolExprEditor, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(BoolExprChecks, RefuseOrSave)
{
    const CheckCase &c = GetParam();
    expression(7, "old");
    auto *f = open<TFormBoolExpr>();
    trigger(f, "Add");
    type(f, "EditExprIndx", QLatin1String(c.index));
    typeMemo(f, QLatin1String(c.text));
    trigger(f, "Apply");
    if (!*c.message) {
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(rows(), (QStringList{"7:old", "9:A OR B"}));
        return;
    }
    EXPECT_EQ(shown(), QStringList{QLatin1String(c.message)});
    EXPECT_EQ(rows(), QStringList{"7:old"});
}

INSTANTIATE_TEST_SUITE_P(Save, BoolExprChecks, testing::ValuesIn(kChecks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BoolExprEditor, ReSavingTheShownIndexWithLeadingZeroIsNoClash)
{
    expression(7, "old");
    auto *f = open<TFormBoolExpr>();
    type(f, "EditExprIndx", QStringLiteral("07"));
    trigger(f, "Apply");
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(rows(), QStringList{"7:old"});
}

TEST_F(BoolExprEditor, DeleteRemovesTheShownRowOnly)
{
    expression(3, "first");
    expression(3, "second");
    auto *f = open<TFormBoolExpr>();
    ASSERT_EQ(memo(f), QStringLiteral("first"));
    trigger(f, "Delete");
    EXPECT_EQ(rows(), QStringList{"3:second"});
}

TEST_F(BoolExprEditor, ExportAndImportThroughTheButtonsKeepEveryCharacter)
{
    expression(1, "A;B");
    expression(2, "NOT \"X\" AND 'Y'");
    expression(5, "C\r\nOR D");
    auto *f = open<TFormBoolExpr>();
    ASSERT_TRUE(child<QPushButton>(f, "ButtonExp")->isEnabled());
    const QString csv = dir.filePath(QStringLiteral("expr.csv"));
    transfer(f, "ButtonExp", "SaveDialogExp", csv);
    // Quotes doubled inside the quoted text, line breaks dropped, CR LF line ends.
    EXPECT_EQ(bytesOf(csv), QByteArray("EXPR;1;\"A;B\"\r\n"
                                       "EXPR;2;\"NOT \"\"X\"\" AND 'Y'\"\r\n"
                                       "EXPR;5;\"COR D\"\r\n"));
    db().execute("DELETE FROM BOOLEAN_EXPRESSIONS");
    expression(9, "gone");
    transfer(f, "ButtonImp", "OpenDialogImp", csv);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(rows(), (QStringList{"1:A;B", "2:NOT \"X\" AND 'Y'", "5:COR D"}));
    // The import shows expression 1.
    EXPECT_EQ(memo(f), QStringLiteral("A;B"));
}

TEST_F(BoolExprEditor, ButtonsWaitForTheShownRecordToBeSaved)
{
    expression(1, "A");
    auto *f = open<TFormBoolExpr>();
    typeMemo(f, QStringLiteral("B"));
    EXPECT_FALSE(child<QPushButton>(f, "ButtonExp")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "ButtonImp")->isEnabled());
    trigger(f, "Apply");
    EXPECT_TRUE(child<QPushButton>(f, "ButtonExp")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "ButtonImp")->isEnabled());
}

// The editor has moved through the old rows before the import: afterwards it shows and moves
// through the imported ones only, from expression 1.
TEST_F(BoolExprEditor, AfterAnImportTheEditorShowsTheImportedRows)
{
    expression(1, "a");
    expression(2, "b");
    expression(3, "c");
    auto *f = open<TFormBoolExpr>();
    trigger(f, "MoveLast");
    ASSERT_EQ(memo(f), QStringLiteral("c"));
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    write(csv, "EXPR;2;\"y\"\r\nEXPR;1;\"x\"\r\n");
    transfer(f, "ButtonImp", "OpenDialogImp", csv);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(memo(f), QStringLiteral("x"));
    EXPECT_EQ(textOf(f, "EditExprIndx"), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(f, "LabelRecNum")->text(), QStringLiteral("2"));
    trigger(f, "MoveFirst");
    EXPECT_EQ(memo(f), QStringLiteral("y"));
    trigger(f, "MoveLast");
    EXPECT_EQ(memo(f), QStringLiteral("x"));
    trigger(f, "Next");
    EXPECT_EQ(memo(f), QStringLiteral("x")) << "no third row";
    EXPECT_EQ(shown(), QStringList());
}

struct ImportCase
{
    const char *name;
    QByteArray file;
    QStringList rows; // after the import
    bool refused;
};

const ImportCase kImports[] = {
    {"QuotedSemicolon", "EXPR;3;\"A;B\"\r\n", {"3:A;B"}, false},
    {"NoLines", "\r\n\r\n", {}, false},
    {"SameIndexTwice", "EXPR;5;\"A\"\r\nEXPR;5;\"B\"\r\n", {"9:old"}, true},
    {"LowerCaseTag", "expr;5;\"A\"\r\n", {"9:old"}, true},
    {"TwoFields", "EXPR;5\r\n", {"9:old"}, true},
    {"IndexNoNumber", "EXPR;five;\"A\"\r\n", {"9:old"}, true},
    {"IndexOneAndNulBytes", QByteArray("EXPR;1\0\0;\"A\"\r\n", 14), {"9:old"}, true},
    {"IndexWithBlanks", "EXPR; 4 ;\"A\"\r\n", {"4:A"}, false},
};

class BoolExprImports : public BoolExprEditor, public testing::WithParamInterface<ImportCase>
{
};

TEST_P(BoolExprImports, ReplaceEveryExpressionOrNone)
{
    const ImportCase &c = GetParam();
    expression(9, "old");
    auto *f = open<TFormBoolExpr>();
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    write(csv, c.file);
    f->ImportCsv(csv);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(shown().size(), c.refused ? 1 : 0);
    if (!c.refused) {
        // No expression 1: nothing is shown and editing is off.
        EXPECT_EQ(memo(f), QString());
        EXPECT_FALSE(child<QPlainTextEdit>(f, "MemoExpr")->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BoolExprImports, testing::ValuesIn(kImports),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CsvQuoting, DoubledQuotesReadAsOneOnlyWhenAsked)
{
    const QString line = QStringLiteral("a;\"x\"\"y\";\"\";\"p;q\"");
    EXPECT_EQ(splitCsvText(line, CsvQuotes::Doubled),
              (CsvTable{{"a", "x\"y", "", "p;q"}}));
    EXPECT_EQ(splitCsvText(line), (CsvTable{{"a", "xy", "", "p;q"}}));
}

} // namespace
} // namespace plantforge::test
