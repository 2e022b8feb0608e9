// The boolean-expression editor and its CSV transfer. The expression texts are outside input
// on import: they go into the table as bound values only, and are never read as SQL.
#include "plantforge/automation/TFormBoolExpr.h"

#include "plantforge/automation/AutomationPoints.h"
#include "plantforge/automation/SaveFailed.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/ProgramFolders.h"
#include "plantforge/core/ReadCsvFile.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/core/WriteCsvFile.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <set>

namespace plantforge {

namespace {

constexpr char kFilter[] = "comma separated value (csv) (*.csv)";

using F = TFormBoolExpr;
constexpr Binding kRows[] = {
    {nullptr, u"", withDefault(member<&F::GetIndexText, &F::SetIndexText>("INDX"), "0")},
    {"MemoExpr", u"", memo("EXPR_STR", false)},
};

} // namespace

TFormBoolExpr::TFormBoolExpr(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    setObjectName(QStringLiteral("FormBoolExpr"));
    setWindowTitle(QStringLiteral("Automation Boolean Expressions"));
    auto *grid = new QGridLayout(ClientArea());
    LabelIndx = makeNamed<QLabel>(ClientArea(), "LabelIndx", QStringLiteral("Index"));
    EditExprIndx = makeNamed<QLineEdit>(ClientArea(), "EditExprIndx");
    acceptDigitsOnly(EditExprIndx);
    MemoExpr = makeNamed<QPlainTextEdit>(ClientArea(), "MemoExpr");
    auto *buttons = new QHBoxLayout;
    ButtonExp = makeNamed<QPushButton>(ClientArea(), "ButtonExp", QStringLiteral("Export"));
    ButtonImp = makeNamed<QPushButton>(ClientArea(), "ButtonImp", QStringLiteral("Import"));
    buttons->addWidget(ButtonExp);
    buttons->addWidget(ButtonImp);
    buttons->addStretch(1);
    grid->addWidget(LabelIndx, 0, 0);
    grid->addWidget(EditExprIndx, 0, 1);
    grid->addWidget(MemoExpr, 1, 0, 1, 3);
    grid->addLayout(buttons, 2, 0, 1, 3);

    const auto changed = [this] {
        if (IsFilling())
            return;
        SetModified();
        setTransferEnabled(false);
    };
    connect(EditExprIndx, &QLineEdit::textChanged, this, changed);
    connect(MemoExpr, &QPlainTextEdit::textChanged, this, [this, changed] {
        // The table's column holds at most 255 characters.
        const QString text = MemoExpr->toPlainText();
        if (text.size() > kMaxLength) {
            QTextCursor cursor = MemoExpr->textCursor();
            MemoExpr->setPlainText(text.left(kMaxLength));
            cursor.movePosition(QTextCursor::End);
            MemoExpr->setTextCursor(cursor);
            return;
        }
        changed();
    });
    connect(ButtonExp, &QPushButton::clicked, this, &TFormBoolExpr::ButtonExpClick);
    connect(ButtonImp, &QPushButton::clicked, this, &TFormBoolExpr::ButtonImpClick);

    SetTableName(QStringLiteral("BOOLEAN_EXPRESSIONS"));
    BindControls(QStringLiteral("BOOLEAN_EXPRESSIONS"), kRows);
    EnableControls(false);
    setTransferEnabled(false);
}

QString TFormBoolExpr::GetIndexText()
{
    return EditExprIndx->text();
}

void TFormBoolExpr::SetIndexText(const QString &text)
{
    QString shown = text;
    // A new expression, or a stored one numbered 0, takes the next free index.
    if (text.trimmed() == QLatin1String("0")) {
        const platform::db::Value highest =
            Database().scalar("SELECT MAX(INDX) AS MAX_IDX FROM BOOLEAN_EXPRESSIONS");
        shown = QString::number(highest.isNull() ? 1 : highest.toInt() + 1);
    }
    m_loadedIndex = shown;
    EditExprIndx->setText(shown);
}

void TFormBoolExpr::setTransferEnabled(bool enabled)
{
    ButtonExp->setEnabled(enabled);
    ButtonImp->setEnabled(enabled);
}

void TFormBoolExpr::EnableControls(bool enable)
{
    // The index can be typed: it is checked for emptiness and uniqueness before a save.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelIndx, EditExprIndx, MemoExpr})
        w->setEnabled(enable);
}

void TFormBoolExpr::ReportMainWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormBoolExpr::ReportDetailWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormBoolExpr::DeleteRecord()
{
    // By the row's key: two rows sharing an index are two expressions.
    ExecSql(QStringLiteral("DELETE FROM BOOLEAN_EXPRESSIONS WHERE rowid = ?"),
            {CurrentKeyText().toLongLong()});
}

bool TFormBoolExpr::refuse(QWidget *control, int message)
{
    control->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool TFormBoolExpr::Validate()
{
    if (MemoExpr->toPlainText().isEmpty())
        return refuse(MemoExpr, 80);
    if (EditExprIndx->text().isEmpty())
        return refuse(EditExprIndx, 81);
    const std::optional<long long> index = WholeNumber::parse(EditExprIndx->text());
    if (!index)
        return refuse(EditExprIndx, 81);
    // "07" is the loaded 7: only another number needs the look-up.
    if (index != WholeNumber::parse(m_loadedIndex) &&
        Database().scalar("SELECT COUNT(*) FROM BOOLEAN_EXPRESSIONS WHERE INDX = ?", {*index})
                .toInt() > 0)
        return refuse(EditExprIndx, 82);
    return true;
}

// --- CSV transfer ---------------------------------------------------------------------------

void TFormBoolExpr::ExportCsv(const QString &path)
{
    QStringList lines;
    platform::db::Statement st =
        Database().prepare("SELECT INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS");
    while (st.step()) {
        QString text = st.column(1).isNull() ? QString()
                                              : QString::fromStdString(st.column(1).toText());
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        lines << QStringLiteral("EXPR;") + QString::number(st.column(0).toInt()) +
                     QLatin1Char(';') + CsvQuoted(text);
    }
    WriteCsvFile(path, lines);
}

void TFormBoolExpr::ImportCsv(const QString &path)
{
    CsvTable rows;
    ReadCsvFile(path, rows, CsvQuotes::Doubled);
    std::set<long long> seen;
    std::vector<std::pair<long long, QString>> expressions;
    bool faulty = false;
    for (const QStringList &row : rows) {
        if (row.size() != 3 || row[0] != QLatin1String("EXPR")) {
            faulty = true;
            continue;
        }
        const std::optional<long long> index = WholeNumber::parse(row[1]);
        if (!index || !seen.insert(*index).second) {
            faulty = true;
            continue;
        }
        expressions.emplace_back(*index, row[2]);
    }
    if (faulty) {
        platform::ui::errorBox(this, ProgramFileName(),
                               QStringLiteral("The file holds faulty lines; no expression was "
                                              "imported."));
        return;
    }
    {
        // All or nothing: a failure in the middle leaves the old expressions.
        platform::db::Transaction transaction(Database());
        Database().execute("DELETE FROM BOOLEAN_EXPRESSIONS");
        platform::db::Statement insert =
            Database().prepare("INSERT INTO BOOLEAN_EXPRESSIONS (INDX, EXPR_STR) VALUES (?, ?)");
        for (const auto &[index, text] : expressions) {
            insert.reset();
            insert.bindAll({index, text.toStdString()});
            insert.step();
        }
        transaction.commit();
    }
    ReloadRecordSet();
    LocateRecord(QStringLiteral("INDX"), QStringLiteral("1"));
}

void TFormBoolExpr::ButtonExpClick()
{
    QFileDialog dialog(this, QString(),
                       QDir::cleanPath(ProgramFolders::fromApplication().plantFolder()),
                       QLatin1String(kFilter));
    dialog.setObjectName(QStringLiteral("SaveDialogExp"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        ExportCsv(dialog.selectedFiles().first());
    } catch (const platform::IoError &e) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(e.what()));
    }
}

void TFormBoolExpr::ButtonImpClick()
{
    QFileDialog dialog(this, QString(),
                       QDir::cleanPath(ProgramFolders::fromApplication().plantFolder()),
                       QLatin1String(kFilter));
    dialog.setObjectName(QStringLiteral("OpenDialogImp"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        ImportCsv(dialog.selectedFiles().first());
    } catch (const platform::Error &e) {
        platform::ui::errorBox(this, ProgramFileName(), QString::fromStdString(e.what()));
    }
}

} // namespace plantforge
