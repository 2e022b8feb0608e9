// The automation's boolean expressions (BOOLEAN_EXPRESSIONS, at most 200 made here): one
// numbered expression text at a time, and the whole table exported to or imported from a CSV
// file of "EXPR";index;"text" lines.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plantforge {

class TFormBoolExpr : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kMaxExpressions = 200;
    static constexpr int kMaxLength = 255;

    explicit TFormBoolExpr(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // Every expression to `path`, one line each, in table order.
    void ExportCsv(const QString &path);
    // Every expression replaced by those of `path`, or nothing changed when any line is faulty.
    void ImportCsv(const QString &path);

    QString GetIndexText();
    void SetIndexText(const QString &text);

protected:
    // The table has no key column of its own: its rows are keyed by their row id.
    QString GetSelectSql() const override
    {
        return QStringLiteral("SELECT rowid, INDX, EXPR_STR FROM BOOLEAN_EXPRESSIONS");
    }
    QString GetKeyField() const override { return QStringLiteral("rowid"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    void AfterFirstLoad() override { setTransferEnabled(true); }
    void AfterCommit() override { setTransferEnabled(true); }
    void AfterLoadRecord() override { setTransferEnabled(true); }
    int MaxRecords() override { return kMaxExpressions; }

private:
    void setTransferEnabled(bool enabled);
    void ButtonExpClick();
    void ButtonImpClick();
    bool refuse(QWidget *control, int message);

    QString m_loadedIndex;
    QLabel *LabelIndx;
    QLineEdit *EditExprIndx;
    QPlainTextEdit *MemoExpr;
    QPushButton *ButtonExp, *ButtonImp;
};

} // namespace plantforge
