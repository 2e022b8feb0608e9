// The shown point's six IEC_ADDR_LIST rows as a point editor edits them in the centre panel:
// read with the record, checked before the save, staged for the save's transaction and taken
// as stored only once that transaction committed. Any point editor with a centre panel keeps
// one; what differs per kind (how the next free IEC address is found, how an address is
// unique under protocol version 1) comes from the editor.
#pragma once

#include "plantforge/framework/CentreRows.h"

#include <QString>

#include <array>
#include <functional>

class QLineEdit;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TCentrePanel;

class PointCentreRows final : public CentreRowsKeeper
{
public:
    static constexpr int kCentres = 6;
    // The messages of a refused write: the IEC index (point row) or the point's address
    // (the rows after it) is taken.
    static constexpr int kIecIndexNotUnique = 24;
    static constexpr int kPointAddressNotUnique = 25;

    // One centre's row; a centre without row (or a NULL column) keeps the missing values.
    struct Stored
    {
        int iecAddr = -1;
        int treat = 0;
        int datasetId = -1;
        int automIndex = 0;
        int commAddr = -1;
        bool exists = false; // the centre has a row
    };
    static std::array<Stored, kCentres> Read(platform::db::Connection &db, long long point);

    // The next IEC address a centre proposes: under protocol version 2 the highest address of
    // the centre outside 200001..200064 plus one (200000 goes on at 200065); otherwise the
    // highest the kind's query finds (`kindMaxSql` ends in "CENTRO = "), with the same skip of
    // the reserved block when `skipReserved`.
    static int NextFreeIecAddress(platform::db::Connection &db, int centre,
                                  const QString &kindMaxSql, bool skipReserved = false);
    // The common address a centre proposes when the point's row has none: the last of the
    // centre's rows (only while the point has no row there), else the common address of a 104
    // or 101 line bound to the centre, else 0.
    static int ProposedCommonAddress(platform::db::Connection &db, int centre,
                                     bool pointHasRow = false);
    // MAX(INDICE_IEC) + 1 over every point kind; 1 for a plant without points.
    static int NextPointIndex(platform::db::Connection &db);

    PointCentreRows(platform::db::Connection &db, TCentrePanel &panel, QLineEdit &automIndex);

    // The proposed IEC address of a centre on which the point has no row.
    std::function<int(int centre)> NextIecAddress;
    // Protocol version 1: the address is unique among the kind's points (shows its refusal).
    std::function<bool(long long iec, long long comm, int centre)> UniqueUnderVersion1;
    // The highest automation index accepted.
    long long MaxAutomationIndex = 65535;
    // Whether the update of a row writes its TIPO_PT, as the insert does.
    bool TypeOnUpdate = true;
    // Whether a changed common address alone has the pair tested for uniqueness too.
    bool UniqueOnCommonChange = false;
    // Whether a refused automation index shows its message in an "ERROR" box and abandons
    // the save silently, rather than through the error message of a refused check.
    bool AutomIndexRefusalBoxed = false;

    // Shows the rows of point `pointIndex` (a new record: the proposals) in the panel.
    void Load(const QString &pointIndex);
    const QString &PointIndex() const { return m_pointIndex; }
    bool HasTreatedCentre() const;
    // The centres and the automation index: false after the refusal's message; an address
    // taken under protocol version 2 shows 1006 and abandons the save silently.
    bool Validate(QWidget *parent);
    // The save's rows: TIPO_PT `iecType` (0 when the plant's protocol version is 2), no dataset unless
    // `withDatasets`. The stored values advance only with Commit.
    void Stage(CentreRows &rows, int iecType, bool withDatasets);
    void Commit() override;
    // After a rolled-back save: what the database still holds.
    void RolledBack() override;
    // Every centre's row of the shown point, for a delete.
    void StageDelete(CentreRows &rows) const;

private:
    struct Kept
    {
        std::array<QString, kCentres> iecAddr, commAddr, datasetIds;
        std::array<int, kCentres> treat{};
        QString automIndex;
    };

    platform::db::Connection &m_db;
    TCentrePanel &m_panel;
    QLineEdit &m_automIndex;
    QString m_pointIndex = QStringLiteral("0");
    Kept m_stored;   // as the database holds them (treat and datasets: as last saved)
    Kept m_staged;   // as the running save writes them
    bool m_hasStaged = false;
};

} // namespace plantforge
