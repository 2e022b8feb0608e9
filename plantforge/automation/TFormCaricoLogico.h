// Logical loads (CARICHI_LOGICI, at most 32): six automation points of the load and the same
// six points of up to sixteen physical loads, on six pages. The load's open command is its
// number in ARMAMENTI, so saving and deleting a load keep its arming rows in step.
#pragma once

#include "plantforge/automation/AutomationPoints.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>
#include <map>
#include <set>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace plantforge {

class TFormCaricoLogico : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kMaxLoads = 32;
    static constexpr int kPages = 6;
    static constexpr int kPhysicalLoads = 16;

    explicit TFormCaricoLogico(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // Kinds of the points a page names.
    enum class Kind { DoublePoint, SingleCommand, Measure };

protected:
    QString GetSelectSql() const override
    {
        return QStringLiteral("SELECT * FROM CARICHI_LOGICI");
    }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    // The arming rows of the load's old number go, and its arming row takes the load's release
    // command, inside the save's transaction.
    void AfterSave() override;
    int MaxRecords() override { return kMaxLoads; }

private:
    struct Physical
    {
        QLineEdit *edit, *description;
        Kind kind;
        int page; // 0-based
    };
    struct Logical
    {
        QLineEdit *edit, *description;
        const AutomationPoints *points;
        int page;
    };
    void readCandidates();
    void buildPage(int page);
    void refreshDescriptions(QLineEdit *changed);
    bool refuse(int page, QLineEdit *edit, int message);
    const AutomationPoints &physicalOf(Kind kind) const;
    // The open, release and close commands of the other loads.
    std::vector<long long> otherLoadsCommands();
    long long storedOpenCommand();

    AutomationPoints m_physicalDp, m_automationDp, m_physicalSc, m_automationSc, m_physicalMe,
        m_automationMe, m_described;
    std::map<long long, long long> m_cardSlot; // physical single command -> POSTOCARTA
    std::vector<Physical> m_physical;          // in registration order
    std::array<Logical, kPages> m_logical{};
    std::vector<QWidget *> m_labels;
    std::set<QLineEdit *> m_unbound; // columns the plant's table lacks
    QTabWidget *m_pages = nullptr;
    long long m_oldOpen = 0; // staged by Validate for AfterSave
};

} // namespace plantforge
