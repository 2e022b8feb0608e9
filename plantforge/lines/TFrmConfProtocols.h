// The "Communications" window: the plant's protocol lines (added, configured and removed here,
// each written at once), the RTU's service ports and local IP addresses (the one row of
// Comunications, written by Ok after its checks), the routes and static routes, and the
// consistency pass that runs whenever the window closes.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/lines/HubClosePass.h"
#include "plantforge/lines/HubRouting.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TEthRouteInfo.h"

#include <array>
#include <map>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace plantforge {

class HubIedPage;
class TFrameEditIp;

class TFrmConfProtocols : public Tfrm_base_db_table, public LineFormHost
{
    Q_OBJECT
public:
    // `lineForms`: the parameter forms by line type; a type without one opens nothing.
    TFrmConfProtocols(platform::db::Connection &db, const LineFormRegistry *lineForms,
                      QWidget *parent = nullptr);
    ~TFrmConfProtocols() override;

    // Line types that can be added, listed and configured here.
    static const std::vector<int> &KnownLineTypes();
    // Catalogue text 2000 + TYPE; empty for a type without one.
    static QString LineTypeName(int type);

    // Puts the IED list on the "IEC61850" page and opens it; its edits mark the record
    // modified and Ok saves it after the other pages, in the same transaction.
    void InstallIedPage(HubIedPage *page);
    HubIedPage *IedPage() const { return m_iedPage; }

    bool OpenLineForm(int type, long long id);
    void RefreshLineList();

    // The actions of the "Protocols" page.
    void AddProtClick(int type);
    void ChangeFilterClick(int type);
    void BtnCnfClick();
    void BtnDelClick();

    // The static routes of the plant as the hub holds them until Ok.
    const std::vector<TEthRouteInfo> &EthRoutes() const { return m_ethRoutes; }
    void ButtonAddRouteClick(int port);

    // The local addresses in check order: Port A, Port B, ETH 0, ETH 1, ETH 2 of UC1, then UC2.
    void FocusLocalIp(int index);

    // LineFormHost
    int CurrentLineType() const override { return m_currentLineType; }
    void KeepBackMeasurement(long long idPt) override { m_keptBack.insert(idPt); }

protected:
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct LocalPort
    {
        QCheckBox *ipcp = nullptr; // ports A and B only
        TFrameEditIp *ip = nullptr, *mask = nullptr, *gtw = nullptr;
        std::vector<QWidget *> ruled; // what the IPCP box disables
    };

    void buildPortsPage(QWidget *page);
    void buildProtocolsPage(QWidget *page);
    void buildServicesPage(QWidget *page);
    void buildLocalIpPage(QWidget *page, int unit);
    void buildRoutingPage(QWidget *page);
    void bindComunications();
    void ipcpClick(LocalPort &port);

    bool CheckLocalIps();
    bool CheckDefaultGateways();
    void SaveEthRoutes();
    void PruneOrphanRemotes();
    void ResetEthernetCardIp(long long id);
    void removeLineRows(long long id);
    long long selectedLineId() const;

    // Routing page.
    void LoadRouting();
    void ShowRoute();
    bool StoreShownRoute();
    void ButtonApplyRouteClick();

    template <class F> bool guardedAction(F &&action);

    const LineFormRegistry *m_lineForms;
    int m_currentLineType = 0;
    std::set<int> m_lineTypeFilter;
    RemoteSnapshot m_opening;
    std::set<long long> m_keptBack;

    QTabWidget *m_pages = nullptr;
    QWidget *m_iedTab = nullptr;
    HubIedPage *m_iedPage = nullptr;
    QWidget *m_routingPage = nullptr;
    std::array<QWidget *, 2> m_unitPages{};
    QTreeWidget *m_list = nullptr;
    QPushButton *m_btnCnf = nullptr, *m_btnDel = nullptr;
    QMenu *m_addMenu = nullptr, *m_filterMenu = nullptr;
    std::map<int, QAction *> m_addItems, m_filterItems;

    // Local addresses, index as in FocusLocalIp.
    std::array<LocalPort, 10> m_local;

    HubRouting m_routing;
    int m_shownRoute = 0;
    bool m_saveRoutingOnOk = false;
    QComboBox *m_routeDst = nullptr;
    QLineEdit *m_commAddr = nullptr;
    QLabel *m_routeIndex = nullptr;
    QLabel *m_routeDstLabel = nullptr, *m_commAddrLabel = nullptr;
    QPushButton *m_routeRemove = nullptr, *m_routeApply = nullptr;

    std::vector<TEthRouteInfo> m_ethRoutes;
};

} // namespace plantforge
