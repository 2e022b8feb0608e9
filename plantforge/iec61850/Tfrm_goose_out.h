// "Configuration Goose Output": the GOOSE control blocks the RTU publishes (GOOSE_OUT_61850, at
// most 64), each with its slot GCB1..GCB63 or GCBP, a free multicast address proposed for a new
// one, and "Gen. CID", which writes the RTU's CID file from what is stored.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plantforge {

class Tfrm_goose_out : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kMaxBlocks = 64;

    explicit Tfrm_goose_out(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    ~Tfrm_goose_out() override;

    // GCB1 .. GCB63, then GCBP.
    static const QStringList &ControlBlockNames();

    // Offers a save dialog and writes the CID file there; false when cancelled or failed.
    bool BtnGenCidClick();
    void ProposeFreeMacAddress();
    bool SaveFlag() const { return m_saved; }

    QString GetMac();
    void SetMac(const QString &text);
    QString GetBlock();
    void SetBlock(const QString &text);

    QLineEdit *EditName, *EditDescription, *EditConfRev, *EditAppIdString;
    QCheckBox *CBVLAN;
    QLineEdit *EditVLANID, *EditVLANPRIO, *EditAPPID;
    std::array<QLineEdit *, 6> EditMAC{};
    QComboBox *ComboBoxGCB;
    QPushButton *BtnGenCid;

protected:
    QString GetSelectSql() const override { return QStringLiteral("SELECT * FROM GOOSE_OUT_61850"); }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    void AfterCommit() override { m_saved = true; }
    void AfterResetControls() override;
    int MaxRecords() override { return kMaxBlocks; }
    void closeEvent(QCloseEvent *event) override;

private:
    void fillBlocks(bool excludeOthers);
    void showVlan();
    bool refuse(QWidget *focus, int message);

    std::vector<QWidget *> m_editing, m_vlan;
    bool m_saved = false;
    bool m_asked = false;
};

} // namespace plantforge
