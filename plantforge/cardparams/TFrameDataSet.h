// The datasets DATASET_ID_A, DATASET_ID_B and DATASET_ID_C of a card's diagnostic points: one
// list per centre, read from the card's points and written to all of them.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;

namespace platform::db {
class Connection;
}

namespace plantforge {

struct CardFrames;

class TFrameDataSet : public QWidget
{
    Q_OBJECT
public:
    // Becomes the dataset frame of the form that owns `frames`.
    TFrameDataSet(platform::db::Connection &db, CardFrames &frames, QWidget *parent);

    // Fills the lists and selects the datasets of point `pointId` of the card (0: the card's
    // point with the lowest index); clears the modified flag.
    void LoadCard(long long cardId, long long pointId);
    // Whether every list shown has a selection; the save stops without a message when not.
    bool HasSelections() const;
    // Writes the chosen datasets to point `pointId` of the card (0: every point of the card);
    // a shown list without a selection aborts the save silently.
    void SaveDatasets(long long pointId);
    bool IsModified() const { return m_modified; }

    std::function<void()> OnChange;

private:
    static constexpr int kLists = 3; // centres A, B, C
    void fillList(QComboBox *list);
    void selectDataset(QComboBox *list, long long datasetId);

    platform::db::Connection &m_db;
    long long m_cardId = 0;
    bool m_modified = false;
    bool m_loading = false;
    std::array<QLabel *, kLists> m_labels{};
    std::array<QComboBox *, kLists> m_lists{};
};

} // namespace plantforge
