// "IEC870-104 Passive on GPRS Parameters": an IEC 104 slave line carried by a GPRS modem
// (PARMS_104_GPRS) and the control centre it serves (PARMS_BIND_CENT).
#pragma once

#include "plantforge/lines/LineRowForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace plantforge {

class TFrameEditIp;
class TGestRange;

class TFrmCnfProt104_GPRS_Pass : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kLineType = 16;
    explicit TFrmCnfProt104_GPRS_Pass(platform::db::Connection &db, QWidget *parent = nullptr);

protected:
    void AfterLoadLine(bool hadRow) override;
    bool Validate() override;
    void AfterSave() override;

private:
    void buildDesign();
    void bindSpecialColumns();
    QString RemoteIpText();
    void KeepRemoteIp(const QString &t);
    QString StandbyIpText();
    void KeepStandbyIp(const QString &t);
    void CheckBoxIP1AssignedClick();
    void CheckBoxIP2AssignedClick();
    void CheckBoxStandbyClick();
    bool checkAddresses();
    bool usedLocally(const QString &address);

    QString m_loadedRemote, m_loadedStandby;

    QTabWidget *m_pages = nullptr;
    QComboBox *ComboBoxCent, *CBPort;
    QLineEdit *EditCommAddr, *EditLogin, *EditPasswd, *EditAsyncMap;
    QCheckBox *CheckBoxCPUSlaveOpen, *CheckBoxIP1Assigned, *CheckBoxStandby, *CheckBoxIP2Assigned,
        *CheckBoxNegAddr, *CheckBoxNegIpComp;
    TFrameEditIp *FrameEditRemIp1, *FrameEditStndByIp;
    QLabel *LabelRemIp1, *LabelStndByIp;
    QPlainTextEdit *MemoInitStr, *EditConnStr, *EditHangUpStr;
    TGestRange *m_t0, *m_t1, *m_t2, *m_t3, *m_k, *m_w;
};

} // namespace plantforge
