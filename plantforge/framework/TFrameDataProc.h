// The per-centre treatment frame of one service point of a protocol or device form: IEC and
// common address, treatment and dataset per centre, held as a pending record until the
// owning form saves.
#pragma once

#include "plantforge/framework/TDataprocRec.h"

#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform::db {
class Connection;
}

namespace plantforge {

class CentreRows;
class TCentrePanel;

class TFrameDataProc : public QWidget
{
    Q_OBJECT
public:
    TFrameDataProc(platform::db::Connection &db, QWidget *parent = nullptr);
    ~TFrameDataProc() override;

    // Called after every change the engineer makes, not while the frame fills itself.
    std::function<void(TFrameDataProc *)> OnPointChanged;

    // Shows point `index` (pending, or read from the plant); false when it does not exist.
    bool LoadPoint(int index);
    void StoreShownCentre();
    void StoreCurrentPoint();
    void SetControlsEnabled(bool enabled);

    // A new pending point of `table` (SINGLEPOINTINFORMATION, SINGLECOMMAND, BITSTRING32BIT or
    // MEASUREDNORMALIZEDVALUE); returns its point index. Not shown until LoadPoint.
    int NewPoint(const QString &table, bool timeTagged, int pointKind, const QString &description);
    void MarkPointDeleted(int index);
    void MarkCurrentPointDeleted();
    // Checks the current point; shows the first failure's message and answers false.
    bool ValidateCurrentPoint();
    // Writes this frame's pending points and then `ownRows` (the owning form's rows) in one
    // transaction; on success the written records leave the pending map, on failure
    // everything is rolled back and stays pending. Called inside a transaction the caller
    // holds (a record editor's AfterSave), the records stay until ForgetWrittenPoints(),
    // which the caller runs once it has committed (AfterCommit).
    void WritePendingPoints(const std::function<void()> &ownRows = {});
    void ForgetWrittenPoints();

    int GetPointIecType(int index);
    bool GetPointTreatment(int index, TDataprocRec &record);
    // ID of the point's row; 0 while it is new or when it does not exist.
    int GetPointRowId(int index);
    bool GetTimeTagged() const;
    void SetTimeTagged(bool timeTagged);
    void SetPointKind(int pointKind);

    int CurrentPoint() const { return m_currentPoint; }
    int IdentificationType() const { return m_identificationType; }
    TCentrePanel *CentrePanel() const { return m_panel; }

    // The allocations and lookups of the pending records.
    int NextPointIndex();
    int NextIecAddress(int centre, const QString &table, const QString &indexColumn,
                       bool timeTagged);
    int DefaultCommonAddress(int centre);
    QString FindPointTable(int index);
    bool ReadPoint(int index);

    // Every pending record of the program, by point index.
    static const std::map<int, TDataprocRec> &PendingPoints();

private:
    void buildDesign();
    void ShowCentre();
    void storePanelIntoRecord();
    void changed();
    TDataprocRec *current();
    int protocolVersionOfPlant();
    bool fail(int message);
    bool checkAddressFreeInTable(const TDataprocRec &r, long long iec, long long common);
    std::vector<int> writeOwnPoints();
    void insertPointRow(const TDataprocRec &r);
    void updatePointRow(const TDataprocRec &r);
    void insertCentreRow(CentreRows &rows, const TDataprocRec &r, int centre);

    platform::db::Connection &m_db;
    TCentrePanel *m_panel = nullptr;
    std::set<int> m_ownPointIds;
    bool m_filling = false;
    int m_currentPoint = 0;
    int m_identificationType = 0;
    std::array<QString, kMaxCentres> m_loadedCommon;
    std::array<QString, kMaxCentres> m_loadedIec;
    QString m_loadedAutomIndex;
    std::vector<int> m_written;

    QLabel *LabelModality, *LabelAutomInd, *LabelDescr;
    QComboBox *CBModality;
    QLineEdit *EditAutomIndex, *EditDescr;
};

} // namespace plantforge
