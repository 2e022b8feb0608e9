// "Protocol IEC870-101 Parameters": an IEC 101 slave line (PARMS_101), the control centre it
// serves (PARMS_BIND_CENT) and the centre's optional blocked-spontaneous point.
#pragma once

#include "plantforge/lines/LineRowForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace plantforge {

class TFrameDataProc;
class TGestRange;

class TFrmCnfProt101 : public LineRowForm
{
    Q_OBJECT
public:
    static constexpr int kLineType = 1;
    explicit TFrmCnfProt101(platform::db::Connection &db, QWidget *parent = nullptr);

    int BlockedSpontPoint() const { return m_blockedPoint; }

protected:
    void BeforeLoadLine(bool hasRow) override;
    void AfterLoadLine(bool hadRow) override;
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;

private:
    void buildDesign();
    void buildLockedSpontPage();
    void ComboBoxCentChange();
    void ComboBoxLineTypeChange();
    void ComboBoxCauseLenChange();
    void CheckSecClick();
    void CheckBoxSbloccoClick();
    bool checkPstn();
    bool checkAddresses();
    int pointKind() const;

    int m_rtuLineType = 0;
    int m_blockedPoint = 0;

    QTabWidget *m_pages = nullptr;
    QWidget *m_pstnPage = nullptr;
    QComboBox *ComboBoxCent, *ComboBoxPort, *ComboBoxLineType, *ComboBoxLlc, *ComboBoxLinkAddrLen,
        *ComboBoxCommAddrLen, *ComboBoxCauseLen, *ComboBoxOrigAddr;
    QLabel *LabelComboBoxOrigAddr;
    QLineEdit *EditNumtel1, *EditInitStr, *EditDialCmd, *EditSecPasswd;
    QLabel *LabelSec;
    QCheckBox *CheckSec;
    TGestRange *m_linkAddr, *m_commAddr, *m_nRetry, *m_txTout, *m_rtsTx, *m_txRts, *m_retryCallTmo,
        *m_callRetry, *m_hangTmo, *m_spontCallTmo;
    QRadioButton *RadioButtonLockSpontNU, *RadioButtonLockSpontU, *RadioButtonLockSpontWtt;
    TFrameDataProc *FrameLockedSpont;
};

} // namespace plantforge
