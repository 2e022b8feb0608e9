// Normalized measured values (image tables 3 and 9): analog and digital local cards, Marlux,
// LAN, BRIX and IEC 103 lines, automation and IEC 61850 points.
#pragma once

#include "dbpush/points/MonitorPointCompiler.h"
#include "dbpush/tables/PointRowIds.h"

#include <cstdint>
#include <map>
#include <span>

namespace dbpush {

class CMeasuredValue : public MonitorPointCompiler
{
public:
    explicit CMeasuredValue(platform::db::Connection &db);

    // First treatment word of each restored line point, for the board rebuild.
    const std::map<std::uint32_t, std::uint32_t> &MeasureTreatmentMap() const
    {
        return m_treatments;
    }

    // What the threshold block of a line point in engineering units (record offset 167)
    // holds: its data reduction, its zero suppression and its four thresholds (low alarm, low
    // pre-alarm, high pre-alarm, high alarm), each with whether it is set.
    struct HeldThresholds
    {
        bool dataReduction = false;
        bool zeroSuppression = false;
        float dataReductionValue = 0.0f;
        float zeroValue = 0.0f;
        bool thresholdSet[4] = {};
        float thresholds[4] = {};
    };
    static HeldThresholds ThresholdsHeld(std::span<const std::uint8_t> block);

    // The card scales: percent onto -128..127 and 0..65535, seconds onto 0..25500.
    static std::int8_t S8(float percent);
    static std::uint16_t U16(float percent);
    // True for the filter values that mean no alarm filter (-1, and 0 up to the first tenth).
    static bool NoFilter(float seconds);
    static std::uint16_t F16(float seconds);

protected:
    std::vector<PointSource> Sources(MonitorCompileContext &ctx) override;
    std::set<std::uint32_t> *EndingSet(MonitorCompileContext &ctx, bool wtt) override;
    bool RestoreRecord(std::span<const std::uint8_t> record, bool wtt, RestoreLog &log) override;

private:
    std::map<std::uint32_t, std::uint32_t> m_treatments;
    // IDs of the measured-value rows by INDICEMNV, for the treatment of their line rows.
    PointRowIds m_ids;
};

} // namespace dbpush
