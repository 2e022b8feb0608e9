// The plant's 32 zones with their state point and optional remote command ([Zone]).
#pragma once

#include "plantforge/plantparams/PlainParamForm.h"

#include <QByteArray>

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

class TFrmCnfZone : public PlainParamForm
{
    Q_OBJECT
public:
    static constexpr int kZones = 32;
    static constexpr int kRows = 16;

    TFrmCnfZone(platform::db::Connection &db, QWidget *parent = nullptr);

    const TRecZona &record(int index) const { return m_records[index]; }
    void ButtonOkClick();
    void ButtonCancelClick();

private:
    void selectCell(int row, int column);
    void showRecord();
    void paintCell(int index);
    void enabledClick(bool on);
    void remoteClick(bool on);
    // Checks every enabled zone before anything is written; false after showing the error.
    bool checkIndexes();
    void warnUnmatched();
    bool save();

    std::array<TRecZona, kZones> m_records{};
    int m_current = 0;
    QTableWidget *m_grid = nullptr;
    QLabel *m_zoneLabel = nullptr;
    QCheckBox *m_enabled = nullptr, *m_remote = nullptr;
    QLineEdit *m_tc = nullptr, *m_ts = nullptr;
};

} // namespace plantforge
