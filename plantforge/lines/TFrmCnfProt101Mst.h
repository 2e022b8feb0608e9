// The parameter form of the serial master lines: IEC 101 master on a leased line (TYPE 3), over
// the telephone network (TYPE 14) and IEC 103 master (TYPE 17). The line's row of
// [PARMS_101-Elkan] is the record; the serial binding, the remote devices and their command and
// status points are held in memory and written with it in the save's one transaction.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/lines/MasterRemotes.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class TFrameBindElkan;
class TFrameDataProc;
class TGestRange;

class TFrmCnfProt101Mst : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kSlots = 32;
    static constexpr int kMaxRemotes = 31;
    static constexpr int kMaxPstnRemotes = 16;

    explicit TFrmCnfProt101Mst(platform::db::Connection &db, QWidget *parent = nullptr);
    ~TFrmCnfProt101Mst() override;

    void LoadProtocol(long long lineId, int lineType);
    // Room for every tab, a shown point frame included.
    QSize PreferredSize() const;
    // True once a save has been committed.
    bool Saved() const { return m_saved; }

    // The remote state, for the form's own checks and for tests.
    const std::vector<TRemote101Master> &Slots() const { return m_slots; }
    const std::vector<TFrontEndsParms> &PstnRemotes() const { return m_pstn; }
    int CurrentSlot() const { return m_current; }
    int LiveRemotes() const { return m_live; }

    // The controls' handlers, as the design names them.
    void BtAddClick();
    void BtDeleteRemClick();
    void Button1Click(); // "+"
    void Button2Click(); // "-"
    void ButtonAddPstnRemoteClick();
    void ButtonDelPstnRemoteClick();
    void ButtonNextSlaveClick();
    void ButtonPrevSlaveClick();

signals:
    void closed();

protected:
    QString GetSelectSql() const override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;
    void AfterLoadRecord() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The ID_PROT column: the hub's line, whatever was stored.
    QString LineIdText() { return QString::number(m_lineId); }
    void KeepLineId(const QString &) {}
    bool CauseLenIsTwo() const;
    QString ModemTypeText();
    void ShowModemType(const QString &t);
    QString LineStatusText();
    void KeepLineStatus(const QString &t);
    struct PointTab
    {
        TFrameDataProc *frame = nullptr;
        QCheckBox *box = nullptr;   // commands
        QRadioButton *nu = nullptr; // states: "Not Used", "Used", "Wtt"
        QRadioButton *used = nullptr;
        QRadioButton *wtt = nullptr;
        QLabel *remoteNumber = nullptr;
        QLineEdit *linkCopy = nullptr;
        QLabel *linkCopyLabel = nullptr;
        QPushButton *next = nullptr;
        QPushButton *prev = nullptr;
        QWidget *page = nullptr;
        const char *description = nullptr;
    };

    void buildDesign();
    QWidget *buildParamsPage();
    QWidget *buildModemPage();
    QWidget *buildPstnParamsPage();
    QWidget *buildPstnRemotePage();
    QWidget *buildLineStatusPage();
    QWidget *buildRemotePage();
    QWidget *buildLinkStatusPage();
    QWidget *buildPointPage(MasterPoint point, const char *pageName, const char *frameName,
                            const char *control, const QString &caption, const char *description);
    TGestRange *spin(QWidget *parent, QGridLayout *grid, int row, const char *name,
                     const QString &caption, int minimum, int maximum, int step, int width);
    void bindParams();
    void presetControls(bool newRow);

    void CheckBoxSecProcClick();
    void ComboBoxCauseLenChange();
    void CBLinkProtChange();
    void CBLinkAddrLenChange();
    void FrameBindElkanComboBoxLineeChange();
    void FrameBindElkanComboBoxTipoIntChange();
    void RadioGroupProxyClick();
    void CheckBoxFileTransClick();
    void EditDataLinkAddrChange();
    void EditRtuNameChange();
    void pointControlClick(MasterPoint point);
    void CheckBoxTCCallClick();
    void RBTsLinkNuClick();
    void CheckBoxLineStatusClick();

    bool is103() const { return m_type == 17; }
    bool is101() const { return m_type == 3; }
    bool balanced() const;
    int linkAddrLength() const;
    bool pointActive(MasterPoint point) const;
    void refuse(int message, const QString &suffix = {}, QWidget *focus = nullptr);
    void showPage(int page);

    void LoadRemotes();
    void LoadPstnRemotes();
    void ShowRemote(int slot);
    void ShowRemotePoints(int slot);
    void StoreRemote(int slot);
    void StoreRemotePoints(TRemote101Master &slot);
    void ShowPstnRemote(int position);
    void StorePstnRemote(int position);
    void EnableRemoteControls(bool on);
    int FirstFreeSlot() const;
    void CheckRemotes();
    void CheckPstnRemotes();
    void CheckBinding();
    void deleteRemoteRow(int slot, const std::array<int, kMasterPoints> &points);
    void writeRemotes();
    void writePstnRemotes();

    long long m_lineId = 0;
    int m_type = 3;
    bool m_pstnLine = false;
    bool m_saved = false;
    int m_lineStatusIndex = 0;
    QString m_password; // what the password edit holds, kept out of every log

    std::vector<TRemote101Master> m_slots;
    int m_current = -1;
    int m_live = 0;
    int m_deletedCount = 0;
    std::vector<TFrontEndsParms> m_pstn;
    std::vector<TFrontEndsParms> m_pstnRemoved;
    int m_pstnCurrent = 0;

    QTabWidget *PageControl = nullptr;
    TFrameBindElkan *FrameBindElkan = nullptr;
    TGestRange *m_nRetry, *m_txTout, *m_rtsTx, *m_txRts, *m_retryDelay, *m_nRetryCall, *m_tmaxConn,
        *m_hangupTmo, *m_tmaxCall, *m_switchTmo, *m_tmoFTransf, *m_callDelay, *m_cycleTest;
    QLineEdit *EditGiTmo, *EditInitStr, *EditDialStr, *EditSecProc;
    QComboBox *CBLinkProt, *CBLinkAddrLen, *ComboBoxDirBit, *CBCommAddrLen, *CBObjAddrLen,
        *ComboBoxCauseLen, *ComboBoxOrigAddr, *ComboBoxIECPollCycle, *ComboBoxFxCarr,
        *ComboBoxPream, *ComboBoxLineType, *ComboBoxPollCycle;
    QCheckBox *CheckBoxDCD, *CheckBoxSecProc;
    QRadioButton *RBHangupDtr, *RBHangupEscape;
    QLabel *LabelDirBit, *LabelOrigAddr, *LabelFxCarr, *LabelPream, *LabelSecProc, *LabelSwitchTmo;
    QWidget *m_switchTmoRow = nullptr;
    QWidget *m_rtsRow = nullptr, *m_txRtsRow = nullptr;

    // 101/103 "Remote" tab.
    QLineEdit *EditDataLinkAddr, *EditCommAddr, *EditComtradeDescr;
    QLabel *LabelDataLinkAddr, *LabelCommAddr, *LabelRemoteIndx, *LabelComtradeDescr,
        *LabelTmoFTransf;
    QPushButton *BtAdd, *BtDeleteRem, *Button1, *Button2;
    QRadioButton *RBGateway, *RBProxy;
    QCheckBox *CheckBoxSubRtus, *CheckBoxClockSync, *CheckBoxFileTrans, *CheckBoxConfClockSync;
    QWidget *m_gatewayBox = nullptr;
    QWidget *m_fileTransferBox = nullptr;
    std::array<PointTab, kMasterPoints> m_points;

    // Dial-up "Remote", "Link Status" and "Line Status" tabs.
    QLineEdit *EditRtuName, *EditNumtel, *EditPstnLinkAddr, *EditPstnCommAddr, *EditRtuNameLink;
    QLabel *LabelPstnRemote, *LabelLinkRemote;
    QCheckBox *CheckBoxEoi, *CheckBoxTCCall;
    QPushButton *ButtonAddPstnRemote, *ButtonDelPstnRemote, *ButtonNextSlave, *ButtonPrevSlave,
        *ButtonNextSlaveLink, *ButtonPrevSlaveLink;
    QRadioButton *RBTsLinkNu, *RBTsLinkUsed, *RBTsLinkWtt;
    QRadioButton *RBLineNu, *RBLineUsed, *RBLineWtt;
    TFrameDataProc *FrameDataProcTCCall = nullptr, *FrameDataTsLink = nullptr,
                   *FrameLineStatus = nullptr;
};

} // namespace plantforge
