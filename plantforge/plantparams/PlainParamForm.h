// Base of the plant-wide parameter forms: a modified flag, "&Apply" enabled while modified,
// the close question while modified, and saves run in one transaction.
#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class PlainParamForm : public QWidget
{
    Q_OBJECT
public:
    PlainParamForm(platform::db::Connection &db, QWidget *parent);

    bool modified() const { return m_modified; }

protected:
    platform::db::Connection &db() { return m_db; }
    void setModified(bool modified);
    // A change event of a control: ignored while the form fills its controls.
    void markModified();
    // The button whose enabled state follows the modified flag.
    void setApplyButton(QPushButton *button);
    // Forms that close without asking.
    void setAskOnClose(bool ask) { m_askOnClose = ask; }
    // Runs `writes` in one transaction. A database error rolls back, is shown, and gives false.
    bool runSave(const std::function<void()> &writes);
    // Closes the form (its MDI frame too when it has one).
    void closeForm();
    QPushButton *addButton(const QString &name, const QString &caption);

    void closeEvent(QCloseEvent *event) override;

    // Set while the constructor fills the controls, so their change events are not edits.
    bool m_loading = true;

private:
    platform::db::Connection &m_db;
    QPushButton *m_apply = nullptr;
    bool m_modified = false;
    bool m_askOnClose = true;
};

// The error box of a database failure, captioned with the program's name.
void showDatabaseError(QWidget *parent, const std::exception &error);
// An error box titled "ERROR" with the given text.
void showErrorTitled(QWidget *parent, const QString &text);

} // namespace plantforge
