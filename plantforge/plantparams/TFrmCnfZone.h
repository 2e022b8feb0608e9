// The plant's 32 zones with their state point and optional remote command ([Zone]).
#pragma once

#include "plantforge/framework/RowSetBinding.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace plantforge {

struct TRecZona
{
    bool enabled = false;
    bool enabledAtLoad = false;
    bool remoteCommand = false;
    QString tc; // automation index of the remote command, as typed
    QString ts; // automation index of the state point, as typed
};

class TFrmCnfZone : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kZones = 32;
    static constexpr int kRows = 16;

    TFrmCnfZone(platform::db::Connection &db, QWidget *parent = nullptr);

    // Zone `index` (0-31) as the form holds it.
    TRecZona record(int index) const;

protected:
    void AfterLoadRecord() override;
    // Checks every enabled zone before anything is written; false after showing the error.
    bool Validate() override;
    void AfterCommit() override;
    void ReportMainWriteError(const platform::DbError &error) override;

private:
    void selectCell(int row, int column);
    // The panel's controls as the rules of the current zone's flags want them.
    void showFlags();
    void paintCell(int index);
    void enabledClick(bool on);
    void remoteClick(bool on);
    // The warnings of a save, in the order they are shown: zones that lose commands, indexes
    // that name no automation point.
    QStringList unmatchedWarnings();
    void showWarnings();

    // What the running save found; shown once its transaction has ended.
    QStringList m_warnings;
    QTableWidget *m_grid = nullptr;
    QLabel *m_zoneLabel = nullptr;
    QCheckBox *m_enabled = nullptr, *m_remote = nullptr;
    QLineEdit *m_tc = nullptr, *m_ts = nullptr;
    // The 32 rows of [Zone], a row for each enabled zone; declared last, after its controls.
    RowSetBinding m_zones;
};

} // namespace plantforge
