// The address alarms of the polled remotes: for each remote of a protocol line an optional
// single point (kind 7, "Address Alarm"), edited in the framework's point frame, and its row
// of TABELLA_ALLIND_BRIX. Not a record editor: it steps through the remotes itself and writes
// the alarm points and their rows in one transaction when Ok is pressed.
#pragma once

#include <QWidget>

#include <map>
#include <set>

class QLabel;
class QPushButton;
class QRadioButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrameDataProc;

class Tfrm_addr_alarm : public QWidget
{
    Q_OBJECT
public:
    struct TRemoteId
    {
        int LineId = 0;
        int SlaveAddress = 0;
        bool operator<(const TRemoteId &o) const
        {
            return LineId != o.LineId ? LineId < o.LineId : SlaveAddress < o.SlaveAddress;
        }
    };

    Tfrm_addr_alarm(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    ~Tfrm_addr_alarm() override;

    void ButtonFirstClick();
    void ButtonPrevClick();
    void ButtonNextClick();
    void ButtonLastClick();
    void RadioButtonAddrAlarmNUClick();
    void ButtonApplyClick();
    void ButtonOkClick();
    void ButtonCancelClick();

    int RemoteCount() const { return int(Remotes.size()); }
    bool IsModified() const { return Modified; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();
    void readLists();
    void ShowRemote();
    void FrameChanged();
    void ApplyFrame();
    void SaveAlarmPoints();
    void setNavigation(bool enabled);
    bool usedSelected() const;
    // The UI edge of the buttons: a refusal ends the action, a database error is shown.
    template <class F> void guarded(F &&action);

    platform::db::Connection &m_db;
    std::set<TRemoteId> Remotes;
    std::map<TRemoteId, QString> RemoteIpAddress;
    std::map<TRemoteId, int> AlarmPointIndex;
    std::map<TRemoteId, bool> AlarmRowStored;
    std::map<int, int> LineOnCard, CardPosition, CardTypeOfLine;
    std::map<int, QString> CardTypeName;
    std::set<TRemoteId>::const_iterator CurrentRemote;
    int CurrentRecord = 0;
    bool Modified = false;
    bool ClosingByOk = false;
    bool m_showing = false;

    QLabel *LabelSubRack, *LabelCard, *LabelLine, *LabelLinkAddrTitle, *LabelLinkAddr,
        *LabelTipoSk, *LabelRecNum;
    QPushButton *ButtonFirst, *ButtonPrev, *ButtonNext, *ButtonLast, *ButtonOk, *ButtonCancel,
        *ButtonApply;
    QRadioButton *RadioButtonAddrAlarmNU, *RadioButtonAddrAlarm, *RadioButtonAddrAlarmWtt;
    TFrameDataProc *FrameAddrAlarm;
};

} // namespace plantforge
