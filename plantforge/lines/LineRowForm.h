// The record-editor life cycle of a protocol line's parameter form: the line's one row of its
// parameter table (key ID_PROT), its checks before any write, and its rows, points and binding
// written in one transaction. LineFormDialog shows it modally for the hub.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QTabWidget;

namespace plantforge {

class TGestRange;

class LineRowForm : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    // A control's binding and what a line without a row shows in it.
    struct Field
    {
        Binding binding;
        const char *defaultText;
    };

    // `table`: the line's parameter table; empty for a line that is its binding alone.
    LineRowForm(platform::db::Connection &db, const char *name, const QString &caption,
                const QString &table, QWidget *parent = nullptr);

    // The hub's opening call: fills the form for the line.
    void LoadProtocol(long long lineId, int lineType);
    long long LineId() const { return m_lineId; }
    int LineType() const { return m_lineType; }
    // True once a save of this opening committed.
    bool Saved() const { return m_saved; }
    // No room beyond its layout's hint: the pages are small.
    QSize PreferredSize() const { return {}; }

signals:
    void closed();

protected:
    // Before the line's row is read; `hasRow` tells whether it exists. A form that posts a row
    // for a new line does it here.
    virtual void BeforeLoadLine(bool hasRow) { (void)hasRow; }
    // After the row (or the defaults) went into the controls, still filling quietly.
    virtual void AfterLoadLine(bool hadRow) { (void)hadRow; }

    // Binds `fields` to the line's table; ID_PROT is bound by the base.
    void BindFields(std::span<const Field> fields);

    // A refused check: the catalogue text in a box titled "ERROR", the focus on `focus` (its
    // page first). Answers false, for `return refuse(...)`.
    bool refuse(int message, QWidget *focus, const QString &suffix = {});
    // A spin that holds no valid number only receives the focus.
    bool spinsValid(std::initializer_list<TGestRange *> spins);
    // Shows the page of `tabs` that holds `w`.
    static void showPageOf(QWidget *w);

    // The control centre the line serves (PARMS_BIND_CENT), -1 when none; whether another line
    // serves `centre` already; the line's binding row written (inside the save).
    int StoredCentre();
    bool CentreTakenByOtherLine(int centre);
    void WriteCentreBinding(int centre);

    // Layout helpers: a labelled combo with its items, a labelled spin with its "+" and "-"
    // buttons, a labelled line edit; each named as given, its label "Label" + name.
    QComboBox *addCombo(QWidget *page, QFormLayout *rows, const char *name,
                        const QString &caption, const QStringList &items);
    TGestRange *addSpin(QWidget *page, QFormLayout *rows, const char *name,
                        const QString &caption, int minimum, int maximum, int step,
                        int maxLength = 0, bool nullShownEmpty = false,
                        const QString &storedNullText = {});
    QLineEdit *addEdit(QWidget *page, QFormLayout *rows, const char *name,
                       const QString &caption, int maxLength);

    QString GetSelectSql() const override;
    void AfterCommit() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The ID_PROT column: the hub's line, whatever was stored.
    QString LineIdText() { return QString::number(m_lineId); }
    void KeepLineId(const QString &) {}
    QString m_table;
    long long m_lineId = 0;
    int m_lineType = 0;
    bool m_saved = false;
};

} // namespace plantforge
