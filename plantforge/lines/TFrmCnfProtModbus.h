// "Protocol Modbus Parameters": a serial line of the Modbus family (DCS, master, slave, Marlux,
// IEC 1107 meters, Pexolt, QRNS) with its PARMS_MODBUS row, its serial binding, up to 32 slaves
// (8 meters) with their register ranges, and the slaves' diagnostic points. Everything is
// checked before the first write and saved in the record editor's one transaction.
#pragma once

#include "plantforge/lines/LineRowForm.h"
#include "plantforge/lines/ModbusRangeRule.h"

#include <QStringList>

#include <array>
#include <map>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class LineFormHost;
class TFrameBindElkan;
class TFrameDataProc;
class TGestRange;

// The link-status points of one slave of a DCS line with backup (one per port).
struct TSlaveLinkAlarms
{
    bool used = false, timeTagged = false;
    QString iecPortA, iecPortB, descrPortA, descrPortB;
    bool centre[3] = {false, false, false};
    bool event[3] = {false, false, false};
    bool localLog = false, localPrint = false;
};

struct ModbusSlaveRecord
{
    QString address; // empty: the slave is not configured
    int slaveType = 0;
    bool loaded = false;
    QString backupAddress;
    std::array<QString, 18> ranges; // RANGE_MSP_LW .. RANGE_CBO_HI, in column order
    TSlaveLinkAlarms link;
    bool osc = false;
    QString oscDescr;
    std::array<QString, 8> factors;
    std::array<bool, 7> restOn{};
    std::array<QString, 7> digitalDescr;
    int excPoint = 0, alarmPoint = 0;
    int funReadDig = 0, funReadAna = 0, readExcReg = 0;
    int errorMask = 0;
    bool disableExcReply = false;
    QString alarmRegAddr;
};

class TFrmCnfProtModbus : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kSlaves = 32;
    static constexpr int kMeters = 8;
    enum Page { ParamsPage, ModemPage, ChannelsPage, LinkPage, UnusedPage, ExcPage, PexoltPage,
                AlarmPage };

    TFrmCnfProtModbus(platform::db::Connection &db, LineFormHost &host, QWidget *parent = nullptr);
    ~TFrmCnfProtModbus() override;

    QSize PreferredSize() const;
    int CurrentSlave() const { return m_current; }
    const ModbusSlaveRecord &Slave(int n) const { return m_slaves[n]; }

    // The slave table.
    void InitSlaveArrays();
    void LoadSlaves();
    void ShowSlave(int n);
    void StoreSlave(int n);
    void CheckSlaves();
    void CheckRegisterRanges();
    void SaveSlaves();
    void DeleteSlave(int n);

protected:
    void BeforeLoadLine(bool hasRow) override;
    void AfterLoadLine(bool hadRow) override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;

private:
    struct Spin
    {
        TGestRange *range = nullptr;
        QLineEdit *edit = nullptr;
        QWidget *box = nullptr;
        QLabel *label = nullptr;
        void show(bool shown);
        void enable(bool on);
    };

    void buildDesign();
    QWidget *buildParamsPage();
    QWidget *buildModemPage();
    QWidget *buildChannelsPage();
    QWidget *buildPexoltPage();
    QWidget *buildLinkPage();
    QWidget *buildExcPage();
    QWidget *buildAlarmPage();
    Spin addSpin(QWidget *page, QGridLayout *grid, int row, const char *name,
                 const QString &caption, int minimum, int maximum, int step, int divisor,
                 bool withNull, int nullValue);
    QWidget *slaveNumberRow(QWidget *page, const char *numberName, const char *nextName,
                            const char *prevName);

    void loadParameters(bool hasRow);
    void writeParameters();
    void applyTypeBeforeSlaves();
    void applyTypeAfterSlaves();

    // Handlers.
    void EditSlaveAddrChange();
    void CBProtTypeChange();
    void FrameBindElkanComboBoxLineeChange();
    void FrameBindElkanCheckBoxBackupClick();
    void FrameBindElkanComboBoxTipoIntChange();
    void ComboBoxFxCarrChange();
    void setEndCharMode(bool endChar);
    void ButtonNextSlaveClick();
    void ButtonPrevSlaveClick();
    void CheckBoxOscClick();

    // Diagnostic points.
    void LoadLinkStatusPoints();
    void LoadExceptionRegPoints();
    void LoadAlarmRegPoints();
    void CollectUsedIecIndexes();
    int NextFreeIecIndex(bool timeTagged) const;
    bool CheckLinkStatusPoints();
    void SaveLinkStatusPoints();
    void SaveExceptionRegPoint();
    void SaveAlarmRegPoint();
    void RBNotAlarmClick();
    void CkBoxCentAClick();
    void ComboBoxExcRegChange();
    void excChoiceClick(bool alarm);

    void slaveError(int message, int n, const QString &text = {});
    bool backupRequired() const;
    bool linkPageShown() const;
    bool shownOnItsPage(const QWidget *w) const;
    void reportMissingSlaveColumns();
    int slaveLimit() const;

    LineFormHost &m_host;
    int m_current = 0;
    int m_protVers = 2;
    std::map<int, int> m_indexToValue, m_valueToIndex;
    std::vector<ModbusSlaveRecord> m_slaves;
    std::set<int> m_usedIec, m_usedIecWtt;
    bool m_showing = false;
    QStringList m_missingSlaveColumns; // of SLAVES_MODBUS at load; the save is refused

    TFrameBindElkan *FrameBindElkan = nullptr;
    QTabWidget *PageControl = nullptr;
    std::array<QWidget *, 8> m_pages{};
    Spin m_statusWord, m_spEvBuffer, m_dpEvBuffer, m_rceBuffer, m_sendSeq, m_tmoRx, m_tmoByte,
        m_endCh, m_poll, m_pollMis, m_dataRed, m_poll107, m_switchTmo, m_interFrame, m_rest,
        m_retry, m_retryTmo, m_rtsTx, m_txRts;
    QComboBox *CBProtType = nullptr, *ComboBoxLineType = nullptr, *ComboBoxFxCarr = nullptr,
              *ComboBoxPream = nullptr;
    QLabel *LabelProtType = nullptr, *LabelFxCarr = nullptr, *LabelPream = nullptr,
           *LabelLineType = nullptr;
    QGroupBox *GroupBoxRems = nullptr;
    QWidget *m_slaveHead = nullptr;

    std::vector<QLabel *> m_slaveNumbers;
    std::vector<QPushButton *> m_pageButtons; // the "+" and "-" of every page
    QPushButton *ButtonNextSlave = nullptr, *ButtonPrevSlave = nullptr;
    QLineEdit *EditSlaveAddr = nullptr, *EditSlaveAddrBck = nullptr;
    QLabel *LabelSlaveAddrBck = nullptr, *LabelSlaveType = nullptr;
    QComboBox *ComboBoxSlaveType = nullptr;
    QWidget *PanelRange = nullptr, *PanelReadFunc = nullptr;
    std::array<QLineEdit *, 18> m_rangeEdits{};
    QComboBox *ComboBoxFunReadSt = nullptr, *ComboBoxFunReadReg = nullptr,
              *ComboBoxExcReg = nullptr;
    QLabel *LabelFunReadSt = nullptr, *LabelFunReadReg = nullptr, *LabelExcReg = nullptr;
    QCheckBox *CheckBoxDisExc = nullptr;

    QWidget *PanelPexolt = nullptr, *PanelPexoltOsc = nullptr;
    QCheckBox *CheckBoxOsc = nullptr;
    QLineEdit *EditDescrOsc = nullptr;
    std::array<QLineEdit *, 8> m_factorEdits{};
    std::array<QRadioButton *, 7> m_restOn{}, m_restOff{};
    std::array<QLineEdit *, 7> m_digitalEdits{};

    // Link status.
    QRadioButton *RBNotAlarm = nullptr, *RBAlarmUsed = nullptr, *RBAlarmWTTag = nullptr;
    QWidget *PanelAlarm = nullptr;
    QLineEdit *EditIecAddrPortA = nullptr, *EditIecAddrPortB = nullptr,
              *DescriptionAlPortA = nullptr, *DescriptionAlPortB = nullptr;
    QLabel *LabelPortA = nullptr, *LabelPortB = nullptr, *LabelDescrA = nullptr,
           *LabelDescrB = nullptr;
    std::array<QCheckBox *, 3> m_centreBoxes{}, m_eventBoxes{};
    QCheckBox *CkBoxLocLog = nullptr, *CkBoxLocPrint = nullptr;

    // Exception and alarm registers.
    TFrameDataProc *FrameDataProcExcpReg = nullptr, *FrameAlarmReg = nullptr;
    QRadioButton *RBExcpNotUsed = nullptr, *RBExcpUsed = nullptr, *RBExcpWtt = nullptr;
    QRadioButton *RBAlarmRegNU = nullptr, *RBAlarmRegUsed = nullptr, *RBAlarmRegWtt = nullptr;
    std::array<QCheckBox *, 4> m_errorBoxes{};
    QLineEdit *EditAlarmRegAddr = nullptr;
    std::vector<QWidget *> m_alarmControls; // enabled only while the slave has an address
};

} // namespace plantforge
