// SRR logics (LOGICHE_SRR, at most ten): an output single point parameterised by nine input
// single points and two timers.
#pragma once

#include "plantforge/automation/TFormBaseLogicheVolq.h"

#include <array>
#include <vector>

namespace plantforge {

class TFormLogicheSrr : public TFormBaseLogicheVolq
{
    Q_OBJECT
public:
    static constexpr int kMaxLogics = 10;
    static constexpr int kInputs = 9;

    explicit TFormLogicheSrr(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QString LogicTableName() const override { return QStringLiteral("LOGICHE_SRR"); }
    void EnableLogicControls(bool enable) override;
    bool Validate() override;
    int MaxRecords() override { return kMaxLogics; }

private:
    std::array<QLineEdit *, kInputs> m_inputs{};
    std::vector<QWidget *> m_enabled;
};

} // namespace plantforge
