// The IEC_ADDR_LIST rows of a record's points as the form edits them in its own controls: a
// record that expands into several points (an IEC 103 message of several measured values), or
// a point whose centres the form shows itself (a LAN point's centres A to C). Each point has its
// own IEC address and common address on each centre and its automation index; the treatment
// and dataset of a centre are the record's. Read point by point with the record, staged for the
// save's transaction and taken as stored only once that transaction committed.
#pragma once

#include "plantforge/framework/CentreRows.h"
#include "plantforge/framework/PointCentreRows.h"

#include <QString>

#include <array>
#include <vector>

namespace platform::db {
class Connection;
}

namespace plantforge {

class ObjectCentreRows : public CentreRowsKeeper
{
public:
    static constexpr int kCentres = PointCentreRows::kCentres;

    // One point as the form shows it and as the database holds it (an empty stored IEC address:
    // the centre has no row).
    struct Point
    {
        QString id = QStringLiteral("0"); // the point index the record refers to; "0": none
        bool used = false;
        QString autom, automStored;
        std::array<QString, kCentres> iec, iecStored, comm, commStored;
    };
    // What every point's row of a centre takes from the record.
    struct Centre
    {
        int treat = 0;
        int datasetId = 0;
    };
    using Centres = std::array<Centre, kCentres>;

    // `centres`: the first centres the form edits; it leaves the rows of the others alone.
    explicit ObjectCentreRows(int centres = kCentres) : m_centres(centres) {}
    // The record's points, in the order of its references to them.
    void AddPoint();
    int size() const { return int(m_points.size()); }
    Point &operator[](int point) { return m_points.at(std::size_t(point)); }
    const Point &operator[](int point) const { return m_points.at(std::size_t(point)); }

    // Point `point` is now `id`, shown as its rows are stored; the rows go back for the
    // proposals of the centres without one.
    std::array<PointCentreRows::Stored, kCentres> Load(platform::db::Connection &db, int point,
                                                       const QString &id, bool used);

    // The save's rows of every point: a used point's shown centres are inserted or updated
    // (TIPO_PT 0, INVERT 0), every other row it holds is removed, and an unused point no longer
    // refers to a point. Under identification type 2 the rows of an untreated centre hold no
    // addresses.
    void Stage(CentreRows &rows, const Centres &centres, int identificationMode);
    // The save's rows of a form that edits the addresses alone: each shown centre's row of
    // point `point` gets its IEC address, common address and automation index (0 and 0 on a
    // centre of `noAddresses`), a centre without row gets one of TIPO_PT `type`, and a centre no
    // longer shown loses its row; treatment, dataset and inversion stay as stored.
    void StageAddresses(CentreRows &rows, int point, int type,
                        const std::array<bool, kCentres> &noAddresses);
    // The point index the staged rows of `point` belong to, and whether it keeps any (its point
    // row stays while one of its centre rows does).
    long long StagedId(int point) const { return m_staged.at(std::size_t(point)).id; }
    bool KeepsRows(int point) const { return m_staged.at(std::size_t(point)).keepsRows; }

    void Commit() override;
    // Nothing staged counts; the points refer again to what the record still holds.
    void RolledBack() override;

private:
    struct Staged
    {
        bool staged = false;
        long long id = 0;
        QString previousId;
        bool keepsRows = false;
        QString automStored;
        std::array<QString, kCentres> iecStored, commStored;
    };

    // What a save stages of `p` before its centres: its index and automation index.
    static Staged staging(const Point &p);

    int m_centres;
    std::vector<Point> m_points;
    std::vector<Staged> m_staged;
};

} // namespace plantforge
