// The multicast test commands (MULTICAST, at most 20): a multicast object, named by its CA and
// IOA, tied to a single point of the automation.
#pragma once

#include "plantforge/automation/AutomationPoints.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <vector>

class QLineEdit;

namespace plantforge {

class TFormTestCommand : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 20;

    explicit TFormTestCommand(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QString GetSelectSql() const override { return QStringLiteral("SELECT * FROM MULTICAST"); }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    int MaxRecords() override { return kMaxRows; }

private:
    bool refuse(QLineEdit *edit, int message);

    AutomationPoints m_points;
    QLineEdit *EditObjNumber1, *EditDescr1, *EditIOAMulticast, *EditCAMulticast, *EditDescr;
    std::vector<QWidget *> m_enabled;
};

} // namespace plantforge
