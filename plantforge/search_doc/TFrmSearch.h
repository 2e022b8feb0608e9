// The point search form: filters, the result list with every centre's addresses, the Resume,
// copy, CSV export, sorting, and opening a found point in its editor.
#pragma once

#include "plantforge/search_doc/PointSearch.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <set>

class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrmSearch : public QWidget
{
    Q_OBJECT

public:
    // Builds the editor form of that class with its argument, or null when there is none.
    using FormFactory = std::function<QWidget *(const QString &formClass, const QVariant &arg)>;

    TFrmSearch(platform::db::Connection &db, FormFactory forms, QWidget *parent = nullptr);

    // Where "&Export" writes: asks for a file name; empty cancels. Tests put their own here.
    using SaveNameChooser = std::function<QString(QWidget *parent)>;
    static void setSaveNameChooser(SaveNameChooser chooser);

    const std::vector<TRecTelesegn> &results() const { return m_results; }
    const std::set<int> &selectedTypes() const { return m_selectedTypes; }
    const std::set<int> &selectedGroups() const { return m_selectedGroups; }
    QMenu *typePopup() const { return m_typePopup; }
    QMenu *groupPopup() const { return m_groupPopup; }
    // Ticks the popup's items from the selection, as showing it does.
    void refreshPopupTicks();

    void BtnFindClick();
    void BtnCopyClick();
    void BtnExportClick();
    void ButtonEditClick();
    void ListViewColumnClick(int column);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildResume();
    void ListViewSelectItem();
    bool openCandidate(const QString &formClass, const QVariant &arg, const QString &column,
                       int value);
    std::vector<QStringList> listRows(bool selectedOnly) const;

    platform::db::Connection &m_db;
    FormFactory m_forms;
    std::set<int> m_selectedTypes;
    std::set<int> m_selectedGroups;
    IoaCache m_cache;
    std::vector<TRecTelesegn> m_results;
    bool m_closing = false;

    QLineEdit *m_editCommAddr = nullptr;
    QLineEdit *m_editIndIec = nullptr;
    QLineEdit *m_editPosSk = nullptr;
    QLineEdit *m_editSubRack = nullptr;
    QTreeWidget *m_list = nullptr;
    QTreeWidget *m_resumeTypes = nullptr;
    QTreeWidget *m_resumeGroups = nullptr;
    QPushButton *m_buttonEdit = nullptr;
    QMenu *m_typePopup = nullptr;
    QMenu *m_groupPopup = nullptr;
};

} // namespace plantforge
