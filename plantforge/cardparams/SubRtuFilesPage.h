// The page "Files from SubRtus" of the file transfer form: per sub-RTU (a remote device of an
// IEC 101 or 104 master line on a communication card) the interval and common address of the
// sequence-of-events file it delivers, and per centre those the RTU passes it on under. One
// FILE_TS_FROM_Elkan_PARMS row per sub-RTU, tied to the remote by its common address.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrameFileTransfer;

// One row held in memory; index 0-5 of each array is centre A-F, 6 the sub-RTU itself. An
// empty text stands for NULL.
struct TRecFileTsFromElkan
{
    static constexpr int kSubRtu = 6;
    using Texts = std::array<QString, 7>;
    long long Id = 0; // 0: made on the page, not stored yet
    Texts SoeIoaStart, SoeIoaEnd, SoeCommAddr, TranspIoaStart, TranspIoaEnd, TranspCommAddr;
};

class SubRtuFilesPage : public QWidget
{
    Q_OBJECT
public:
    SubRtuFilesPage(platform::db::Connection &db, QWidget *parent);

    // Marks the owning form modified (a record added, removed or edited and stored).
    std::function<void()> OnModified;

    void LoadSubRtuRanges();
    // The rules of the shown record; false after the message, with the list back on the
    // remote shown before.
    bool CheckSubRtuRecord();
    void StoreSubRtuRecord();
    // A centre address of a sub-RTU file that a local file of that centre already uses.
    bool CheckCommonAddresses(const std::array<TFrameFileTransfer *, 6> &centres);
    // Deletes, updates and inserts the rows; runs inside the form's save.
    void SaveSubRtuRanges();
    // The save was committed: the new rows have their IDs, the deleted ones are gone.
    void AfterCommit();

    const std::vector<TRecFileTsFromElkan> &Records() const { return SubRtuRecords; }

private:
    struct Group
    {
        std::array<QLineEdit *, 7> start, end, common;
        QGroupBox *box;
        std::vector<QLabel *> labels;
    };
    Group buildGroup(const char *name, const char *caption, const char *prefix);
    void ComboBoxSlaves101Change(int index);
    void CheckBoxTransfRecClick();
    void ShowSubRtuRecord();
    void EditSoeIoaStartSubChange(Group &group, QLineEdit *edit);
    bool checkGroup(const Group &group);
    void modified();

    platform::db::Connection &m_db;
    int SelectedRecord = -1;
    std::vector<TRecFileTsFromElkan> SubRtuRecords;
    std::set<long long> DeletedIds;
    std::vector<long long> ItemCommAddr;
    int PreviousItem = -1;
    bool SubRtuEdited = false;
    std::vector<std::pair<std::size_t, long long>> m_inserted; // record, new ID

    QComboBox *ComboBoxSlaves101;
    QCheckBox *CheckBoxTransfRec;
    Group m_soe, m_transp;
};

} // namespace plantforge
