// The plant's 32 zones with their state point and optional remote command ([Zone]).
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <optional>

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

    const TRecZona &record(int index) const { return m_records[index]; }

protected:
    void AfterLoadRecord() override;
    // Checks every enabled zone before anything is written; false after showing the error.
    bool Validate() override;
    void AfterSave() override;
    void AfterCommit() override;
    void ReportMainWriteError(const platform::DbError &error) override;

private:
    void selectCell(int row, int column);
    void showRecord();
    void paintCell(int index);
    void enabledClick(bool on);
    void remoteClick(bool on);
    // The warnings of a save, in the order they are shown: zones that lose commands, indexes
    // that name no automation point.
    QStringList unmatchedWarnings();
    void showWarnings();

    std::array<TRecZona, kZones> m_records{};
    // What the running save found; shown once its transaction has ended.
    QStringList m_warnings;
    int m_current = 0;
    QTableWidget *m_grid = nullptr;
    QLabel *m_zoneLabel = nullptr;
    QCheckBox *m_enabled = nullptr, *m_remote = nullptr;
    QLineEdit *m_tc = nullptr, *m_ts = nullptr;
};

} // namespace plantforge
