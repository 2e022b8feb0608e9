// "Protocol Modbus Ethernet Parameters": a Modbus TCP master line on the Ethernet port of a
// Frenn card, the card's addresses (and its backup partner's), five PARMS_MODBUS columns, and
// up to 32 slaves known by IP address and unit identifier, each with an optional exception
// register. Everything is checked before the first write and saved in one transaction.
#pragma once

#include "plantforge/lines/LineRowForm.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class TFrameBindFrenn_ETH;
class TFrameDataProc;
class TFrameEditIp;
class TGestRange;

struct ModbusEthSlaveRecord
{
    QString unitId; // empty: the slot is not configured
    bool loaded = false;
    QString backupUnitId;
    QString remoteIp, backupRemoteIp;
    int funReadDig = 0, funReadAna = 0, readExcReg = 0;
    int excPoint = 0;
};

class TFrmCnfProtModbusEth : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kSlots = 32;

    explicit TFrmCnfProtModbusEth(platform::db::Connection &db, QWidget *parent = nullptr);
    ~TFrmCnfProtModbusEth() override;

    QSize PreferredSize() const;
    int CurrentSlot() const { return m_current; }
    const ModbusEthSlaveRecord &Slot(int slot) const { return m_slots[slot]; }

protected:
    void BeforeLoadLine(bool hasRow) override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;

private:
    void buildDesign();
    void InitSlaveArrays();
    void LoadSlaves();
    void LoadExceptionRegPoints();
    void ShowSlave(int slot);
    void StoreSlave(int slot);
    void CheckSlaves();
    void CheckSlaveIps();
    bool CheckSlaveIp(const QString &address);
    bool CheckLineIps();
    bool CheckBoardIp(const QString &address, bool partner);
    bool portAddressTaken(std::uint32_t address);
    void SaveSlaves();
    void DeleteSlave(int slot);
    void SaveExceptionRegPoints();
    long long partnerCard(long long card);

    void ButtonNextSlaveClick();
    void ButtonPrevSlaveClick();
    void EditUnitIdChange();
    void ComboBoxExcRegChange();
    void FrameBindFrenn_ETH1ComboBoxLineeChange();
    void excChoiceClick();
    void slaveError(int message, int slot, QWidget *focus = nullptr);

    long long m_cardAtLoad = 0;
    int m_current = 0;
    bool m_showing = false;
    QStringList m_missingSlaveColumns; // of SLAVES_MODBUS at load; the save is refused
    std::vector<ModbusEthSlaveRecord> m_slots;

    TFrameBindFrenn_ETH *FrameBindFrenn_ETH1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheetExcpReg = nullptr;
    TFrameEditIp *FrameEditLocIpAddr = nullptr, *FrameEditBckIpAddr = nullptr,
                 *FrameEditIpNetmask = nullptr, *FrameEditIpDefGtw = nullptr,
                 *FrameEditIpAddr = nullptr, *FrameEditBckIpAddrSlv = nullptr;
    QLabel *LabelBckIP = nullptr, *LabelSwTmo = nullptr, *LabelBckAddr = nullptr,
           *LabelBckIpAddr = nullptr;
    QWidget *m_switchBox = nullptr;
    TGestRange *m_switchTmo = nullptr, *m_poll = nullptr, *m_tmoRx = nullptr, *m_retry = nullptr;
    std::vector<QLabel *> m_slotNumbers;
    QLineEdit *EditUnitId = nullptr, *EditBckUnitId = nullptr;
    QWidget *PanelReadFunc = nullptr;
    QComboBox *ComboBoxFunReadSt = nullptr, *ComboBoxFunReadReg = nullptr,
              *ComboBoxExcReg = nullptr;
    QRadioButton *RBExcpNotUsed = nullptr, *RBExcpUsed = nullptr, *RBExcpWtt = nullptr;
    TFrameDataProc *FrameDataProcExcpReg = nullptr;
};

} // namespace plantforge
