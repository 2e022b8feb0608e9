// "PROXY Routing Information": per control-centre binding (PARMS_BIND_CENT), whether
// originator-address routing is used and which originator addresses (up to ten) belong to it.
// Edits of several centres are kept in memory and written together by Ok.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>
#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace plantforge {

class TFormRoutingInfo : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kAddresses = 10;

    explicit TFormRoutingInfo(platform::db::Connection &db, QWidget *parent = nullptr);

protected:
    void AfterLoadRecord() override;
    bool Validate() override;
    void AfterSave() override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct TProxyRoutInfoRec
    {
        bool ROUTING_USED = false;
        std::array<QString, kAddresses> addresses;
    };

    void ComboBoxCenterChange(int position);
    void CheckBoxOrigUsedClick();
    void StoreShownOrigin();
    void ShowOrigin();
    bool CheckOrigins();

    std::map<long long, TProxyRoutInfoRec> m_records;
    std::vector<long long> m_centreList; // list position -> ID_PROT
    long long m_shown = 0;               // ID_PROT shown; 0 for none
    QComboBox *m_centre = nullptr;
    QCheckBox *m_used = nullptr;
    std::array<QLineEdit *, kAddresses> m_edits{};
    std::array<QLabel *, kAddresses> m_labels{};
};

} // namespace plantforge
