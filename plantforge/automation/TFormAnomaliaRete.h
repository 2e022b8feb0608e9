// Network-anomaly supervision (ANOMALIA_RETE, at most 20 listeners): read into twenty row
// frames when the window opens, written back whole at "Ok".
#pragma once

#include <QWidget>

#include <array>

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrameAnomaliaRete;

class TFormAnomaliaRete : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 20;

    explicit TFormAnomaliaRete(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    void LoadRows();
    // The used rows (those with an address) are checked in order; false after the message.
    bool Validate();
    // The table holds exactly the used rows, in frame order, or is left as it was.
    void SaveRows();

    void ButtonOkClick();

private:
    platform::db::Connection &m_db;
    std::array<TFrameAnomaliaRete *, kRows> m_frames{};
};

} // namespace plantforge
