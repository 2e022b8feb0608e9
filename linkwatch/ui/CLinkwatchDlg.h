// linkwatch's main dialog: the connection, the 16 rack buttons and the open windows.
#pragma once

#include "linkwatch/core/CRtuStatusStore.h"
#include "linkwatch/core/MonitorSession.h"
#include "linkwatch/ui/LinkwatchConfig.h"

#include <QDialog>

#include <array>
#include <vector>

class QPushButton;

namespace platform::ras {
class Dialer;
}

namespace linkwatch {

class CCardDlgBase;
class CCpuDlg;
class CRackDlg;

class CLinkwatchDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLinkUp = 1;
    static constexpr int kLinkConnecting = 2;
    static constexpr int kLinkDown = 3;
    static constexpr int kRackWindows = 2;
    static constexpr int kCardWindows = 3;
    static constexpr int kCpuWindows = 2;

    CLinkwatchDlg(platform::ras::Dialer &dialer, LinkwatchConfig config = {},
                  QWidget *parent = nullptr);
    ~CLinkwatchDlg() override;

    // Asks for the link, connects and opens the dialogue; false when the link did not come up
    // (the dialog stays open with its racks disabled).
    bool OnInitDialog();

    bool Connect();
    bool ConnectWithRetry();
    bool OpenSocket();
    bool CloseSocket();
    void Disconnect(bool report);
    int LinkState() const { return m_linkState; }

    void UpdateRackButton(int rack);
    void RefreshRacks();
    void OnRackButton(int rack);

    bool OpenCardWindow(int card);
    CCardDlgBase *FindCardWindow(int card) const;
    bool FocusCardWindow(int card);
    void RemoveCardWindow(CCardDlgBase *window);
    bool OpenCpuWindow(char letter);
    void RemoveCpuWindow(CCpuDlg *window);
    void RemoveRackWindow(CRackDlg *window);
    bool IsCpuMaster(char letter) const;
    bool IsCpuMissing(char letter) const;

    void NotifyCardWindows(int card, int code);
    void NotifyCpuWindows(char letter);

    const CRtuStatusStore &Store() const { return m_store; }
    MonitorSession &Session() { return m_session; }
    const std::vector<CRackDlg *> &RackWindows() const { return m_rackWindows; }
    const std::vector<CCardDlgBase *> &CardWindows() const { return m_cardWindows; }
    const std::vector<CCpuDlg *> &CpuWindows() const { return m_cpuWindows; }
    QPushButton *RackButton(int rack) const { return m_rackButtons[static_cast<std::size_t>(rack)]; }
    std::int16_t ShownRackState(int rack) const { return m_shownRackStates[static_cast<std::size_t>(rack)]; }
    QString PeerAddress() const { return m_peer; }

protected:
    void accept() override; // "Close"
    void reject() override; // Esc, close box

private:
    bool CreateCardWindow(int card);
    bool CreateCpuWindow(char letter);
    void EndDialog(int result);

    platform::ras::Dialer &m_dialer;
    LinkwatchConfig m_config;
    CRtuStatusStore m_store;
    MonitorSession m_session;
    int m_linkState = kLinkDown;
    int m_connectionAttempts = 1;
    QString m_peer;
    std::array<QPushButton *, 16> m_rackButtons{};
    std::array<std::int16_t, 16> m_shownRackStates{};
    std::vector<CRackDlg *> m_rackWindows;
    std::vector<CCardDlgBase *> m_cardWindows;
    std::vector<CCpuDlg *> m_cpuWindows;
    bool m_ending = false;
};

} // namespace linkwatch
