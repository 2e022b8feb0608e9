// The arming editor (ARMAMENTI, at most 64): each row ties a load, named by its open command,
// to the trigger bitstring that arms it, the single points that report the arming and the
// command that releases the load.
#pragma once

#include "plantforge/automation/ArmingCandidates.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <vector>

class QLineEdit;
class QPushButton;
class QTimer;

namespace plantforge {

class TFormArmamentiNew : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 64;

    explicit TFormArmamentiNew(platform::db::Connection &db, QWidget *mdiParent = nullptr);

    // "Resume": the summary, shown modally.
    void BtnResumeClick();

protected:
    QString GetSelectSql() const override { return QStringLiteral("SELECT * FROM ARMAMENTI"); }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    int MaxRecords() override { return kMaxRows; }

private:
    enum class Kind { Bitstring, Load, ArmedState, OtherState, Release };
    struct Row
    {
        QLineEdit *edit, *description;
        Kind kind;
    };
    void EditCmd1Change();
    void EditCmdSblChange();
    void commandReceptionChange(QLineEdit *edit, QLineEdit *description);
    void lockRelease(const QString &release);
    bool refuse(QLineEdit *edit, int message);
    // Whether another row holds `value` in any of `columns`.
    bool takenElsewhere(long long value, std::initializer_list<const char *> columns);

    ArmingCandidates m_candidates;
    std::vector<Row> m_rows; // in the order they are checked
    std::vector<QWidget *> m_enabled;
    QLineEdit *EditBitStr1, *EditCmd1, *EditAlarm1, *EditAlarmTF, *EditAlarmMCast,
        *EditAlarmCmdAp, *EditAlarmCmdSbl, *EditCmdSbl;
    QLineEdit *EditDescr2, *EditDescr6, *EditDescr7, *EditDescr8;
    QPushButton *BtnResume;
    QTimer *Timer1;
    bool m_reacting = false;
};

} // namespace plantforge
