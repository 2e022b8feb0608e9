// The parameter form of an IEC 104 master line (TYPE 15): the line's PARMS_104_MST row, its
// binding to the Ethernet port of a Frenn card, that card's addresses, and the table of the
// remote stations the line connects to, each with its special points. Everything is checked
// before the first write and saved in the record editor's one transaction.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/lines/TFrontEnds104Parms.h"

#include <array>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;

namespace plantforge {

class TFrameBindFrenn_ETH;
class TFrameDataProc;
class TFrameEditIp;
class TGestRange;

class TFrmCnfProt104_Mst : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kSlots = 32;

    TFrmCnfProt104_Mst(platform::db::Connection &db, QWidget *parent = nullptr);
    ~TFrmCnfProt104_Mst() override;

    void LoadProtocol(long long lineId);
    // Room for the whole client area, its buttons and every tab's caption.
    QSize PreferredSize() const;
    // True once a save has committed.
    bool Saved() const { return m_saved; }

    const TFrontEnds104Parms &Slot(int slot) const { return m_remotes[slot]; }
    int CurrentSlot() const { return m_currentSlot; }
    int HeldRemoteCount() const { return m_heldCount; }

signals:
    void closed();

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The ID_PROT column: the hub's line, whatever was stored.
    QString LineIdText() { return QString::number(m_lineId); }
    void KeepLineId(const QString &) {}
    // Remote table.
    void LoadRemotes(long long lineId);
    void ShowRemote(int slot);
    void StoreRemote(int slot);
    void EnableRemoteControls(bool enable);
    int FirstFreeSlot() const;
    void ButtonNextSlaveClick();
    void ButtonPrevSlaveClick();
    void BtAddClick();
    void BtDeleteRemClick();
    void CheckBoxRedundantClick();
    void RadioGroupProxyClick();
    void commandBoxClick(int point);
    void stateChoiceClick(int point);
    void showPointChoices();

    // Checks and writes.
    bool CheckLocalAddresses();
    bool CheckIpAddressUnique(const QString &address, bool isBackup);
    void CheckRemotes();
    void CheckRemoteAddressUnique(const QString &address, int slot);
    void UpdateRemote(int slot);
    void InsertRemote(int slot);
    void DeleteRemoteRows(int slot, const std::array<int, TFrontEnds104Parms::kPoints> &points);
    void renumberSubRtus();
    bool portAddressTaken(const QString &address);

    void FrameBindFrenn_ETH1ComboBoxLineeChange();
    long long neighbourCard(long long card);
    void remoteError(int message, QWidget *focus = nullptr);

    void buildDesign();
    QWidget *buildProtocolTab();
    QWidget *buildRemoteTab();
    QWidget *buildPointTab(int point);

    platform::db::Connection &db() const { return Database(); }

    long long m_lineId = 0;
    long long m_boundCard = 0;
    bool m_backupShown = false;
    bool m_saved = false;
    std::vector<TFrontEnds104Parms> m_remotes;
    int m_currentSlot = -1;
    int m_heldCount = 0;
    std::set<QString> m_addressSet;

    TFrameBindFrenn_ETH *FrameBindFrenn_ETH1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QComboBox *ComboBoxCommAddrLen = nullptr, *ComboBoxCauseLen = nullptr,
              *ComboBoxOrigAddr = nullptr, *ComboBoxObjAddrLen = nullptr;
    QLineEdit *EditGiTmo = nullptr;
    TGestRange *m_t1 = nullptr, *m_t2 = nullptr, *m_k = nullptr, *m_w = nullptr,
               *m_switchTmo = nullptr, *m_reconn = nullptr, *m_cycle = nullptr;
    QLineEdit *Edit_t2 = nullptr, *Edit_w = nullptr;
    QLabel *LabelSwTmo = nullptr, *LabelBckIP = nullptr;
    TFrameEditIp *FrameEditLocIpAddr = nullptr, *FrameEditIpNetmask = nullptr,
                 *FrameEditIpDefGtw = nullptr, *FrameEditBckIpAddr = nullptr;

    std::vector<QLabel *> m_slotNumbers; // "Remote Indx" of the Remote tab and the point tabs
    std::vector<QPushButton *> m_moveButtons;
    TFrameEditIp *FrameEditIpAddr = nullptr, *FrameEditIpAddrRed = nullptr;
    QLineEdit *EditCommAddr = nullptr, *EditCommAddrRed = nullptr;
    QComboBox *ComboBoxEoi = nullptr, *ComboBoxSelect = nullptr, *ComboBoxExecute = nullptr,
              *ComboBoxTime = nullptr;
    QCheckBox *CheckBoxRedundant = nullptr, *CheckBoxSubrtu = nullptr,
              *CheckBoxClockSync = nullptr;
    QGroupBox *GroupBoxRedundancy = nullptr;
    QRadioButton *RadioGateway = nullptr, *RadioProxy = nullptr;
    QPushButton *BtAdd = nullptr, *BtDeleteRem = nullptr;
    std::vector<QWidget *> m_remoteLabels;
    QLabel *LabelCycleTestCmd = nullptr;

    // Per special point: its tab, frame and choice (a check box for a command, three radio
    // buttons "Not Used", "Used", "Wtt" for a state point).
    struct PointTab
    {
        QWidget *tab = nullptr;
        TFrameDataProc *frame = nullptr;
        QCheckBox *command = nullptr;
        QRadioButton *notUsed = nullptr, *used = nullptr, *wtt = nullptr;
    };
    std::array<PointTab, TFrontEnds104Parms::kPoints> m_points;
    bool m_showing = false;
};

} // namespace plantforge
