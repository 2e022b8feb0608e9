// How a card's diagnostic points (or its service commands) are treated: per centre whether it
// receives them, as events and spontaneously, with which dataset, and local print and log.
// Its centre tabs also choose the centre the form's point frames show.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QTabBar;

namespace platform::db {
class Connection;
}

namespace plantforge {

struct CardFrames;

class Tframe_dig_diag_treat : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;
    // `forCommands`: the frame of the service commands (TREAT 0 or 1, no event or dataset).
    Tframe_dig_diag_treat(platform::db::Connection &db, CardFrames &frames, const char *name,
                          bool forCommands, QWidget *parent);

    // The treatment of the card's points of one class: the file-transfer signals, or all
    // others; read from the point with the lowest index.
    void LoadCard(long long cardId, bool fileTransferOnly);
    // Writes the treatment to every point of the class loaded; inside the form's save.
    void SaveCard();
    void LoadCommand(long long commandId);
    void SaveCommand(long long commandIndex);

    bool IsCentreEnabled(int centre) const;
    bool IsModified() const { return m_modified; }
    int ShownCentre() const { return m_shown; }
    void SetTabsVisible(bool visible);

    std::function<void()> OnChange;

private:
    void readTreatment(long long pointIndex);
    void TabControlTreatChange(int index);
    void TabControlTreatChanging();
    void CBCentClick();
    void RBBuffClick();
    void showCentreOnFrames();
    void updateBoxVisibility();
    void ShowDataset(const QString &datasetId);
    void FillDatasetList(bool buffered);
    QString SelectedDatasetId() const;
    int treatOf(int centre) const;
    void changed();

    platform::db::Connection &m_db;
    CardFrames &m_frames;
    bool m_forCommands;
    bool m_loading = false;
    bool m_modified = false;
    long long m_cardId = 0;
    bool m_fileTransferOnly = false;
    int m_shown = 0;
    int m_enabled = 0, m_event = 0, m_spont = 0; // bit n = centre n
    std::array<QString, kCentres> m_datasetIds;

    QTabBar *TabControlTreat;
    QFrame *BevelSetDset;
    QLabel *LabelDataSet, *LabelDset;
    QRadioButton *RBBuff, *RBUnBuff;
    QComboBox *CBDataSetIndx;
    QCheckBox *CBCent, *CBEvent, *CBSpont, *CBLocLog, *CBLocPrint;
};

} // namespace plantforge
