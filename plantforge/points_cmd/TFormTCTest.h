// The command-test pairs of the automation (TC_TEST, at most 20): each pairs the automation
// index of a single command with that of a single point, both produced by the automation.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QMap>
#include <QSet>

class QLabel;
class QLineEdit;

namespace plantforge {

class TFormTCTest : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kMaxPairs = 20;

    explicit TFormTCTest(platform::db::Connection &db, QWidget *mdiParent = nullptr);

protected:
    QString GetSelectSql() const override { return QStringLiteral("SELECT * FROM TC_TEST"); }
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    int MaxRecords() override { return kMaxPairs; }

private:
    // Automation index -> description of the points a pair may name.
    struct Lookup
    {
        QMap<QString, QString> descriptions;
        QSet<long long> indexes;
    };
    static Lookup readLookup(platform::db::Connection &db, const char *sql);
    bool refuse(QLineEdit *edit, int message);

    Lookup m_points, m_commands;
    QLabel *LabelAutomIdx, *LabelDescr, *LabelAutomIdx1, *LabelDescr1;
    QLineEdit *EditObjNumber, *EditDescr, *EditObjNumber1, *EditDescr1;
};

} // namespace plantforge
