// AND logics (LOGICHE_AND, at most ten): an output single point over two contributors, each
// a local automation point or a point of a remote device named by its addresses, CA and IOA.
#pragma once

#include "plantforge/automation/TFormBaseLogicheVolq.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace plantforge {

class TFrameEditIp;

class TFormLogicheAnd : public TFormBaseLogicheVolq
{
    Q_OBJECT
public:
    static constexpr int kMaxLogics = 10;

    explicit TFormLogicheAnd(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // Readers and writers of the four address columns.
    QString GetIpRem1() { return ipText(0, false); }
    QString GetIpRem2() { return ipText(1, false); }
    QString GetIpRem1Eth2() { return ipText(0, true); }
    QString GetIpRem2Eth2() { return ipText(1, true); }
    void SetIpRem1(const QString &t) { setIpText(0, false, t); }
    void SetIpRem2(const QString &t) { setIpText(1, false, t); }
    void SetIpRem1Eth2(const QString &t) { setIpText(0, true, t); }
    void SetIpRem2Eth2(const QString &t) { setIpText(1, true, t); }

protected:
    QString LogicTableName() const override { return QStringLiteral("LOGICHE_AND"); }
    void EnableLogicControls(bool enable) override;
    bool Validate() override;
    int MaxRecords() override { return kMaxLogics; }

private:
    // One contributor's controls.
    struct Contributor
    {
        QRadioButton *local = nullptr, *remote = nullptr;
        QCheckBox *locRem = nullptr;
        QWidget *panelLoc = nullptr, *panelRem = nullptr;
        QLineEdit *localIndex = nullptr, *remoteIndex = nullptr, *ca = nullptr, *ioa = nullptr,
                  *timeout = nullptr;
        TFrameEditIp *ip = nullptr, *ipEth2 = nullptr;
        std::vector<QWidget *> enabled; // what EnableLogicControls switches
    };
    void buildContributor(int n);
    void RadioBtnLocale1Click();
    void CheckLocRem1Click();
    QString ipText(int n, bool eth2) const;
    void setIpText(int n, bool eth2, const QString &text);

    std::array<Contributor, 2> m_contributors;
};

} // namespace plantforge
