// How a card's diagnostic points (or its service commands) are treated: per centre whether it
// receives them, as events and spontaneously, with which dataset, and local print and log.
// The per-centre part is the framework's treatment panel; its centre tabs also choose the
// centre the form's point frames show. One treatment serves every point of the card.
#pragma once

#include <QWidget>

#include <functional>

namespace platform::db {
class Connection;
}

namespace plantforge {

struct CardFrames;
class TCentrePanel;

class Tframe_dig_diag_treat : public QWidget
{
    Q_OBJECT
public:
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
    int ShownCentre() const;
    void SetTabsVisible(bool visible);

    std::function<void()> OnChange;

private:
    void load(long long pointIndex, bool commandIndex);
    void showCentreOnFrames(int centre);
    void storeCentreOfFrames(int centre);
    void writeCentres(long long pointIndex);

    platform::db::Connection &m_db;
    CardFrames &m_frames;
    bool m_forCommands;
    bool m_modified = false;
    long long m_cardId = 0;
    bool m_fileTransferOnly = false;
    TCentrePanel *m_panel;
};

} // namespace plantforge
