// The dialog in which the engineer chooses the address format of every point kind.
#pragma once

#include <QWidget>

#include <map>

class QComboBox;
class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFormStructAddr : public QWidget
{
    Q_OBJECT
public:
    // A window of its own over `parent`; freed when it closes.
    TFormStructAddr(platform::db::Connection &db, QWidget *parent = nullptr);

    bool IsModified() const { return m_modified; }
    // The drop-down list of a point kind (1-28).
    QComboBox *listOf(int kind) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadFormats();
    void SaveFormats();
    void listChanged();

    platform::db::Connection &m_db;
    std::map<int, QComboBox *> m_lists;
    QPushButton *m_ok = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_modified = false;
    bool m_loading = false;
};

} // namespace plantforge
