// The frames of one card parameter form: its diagnostic points, service commands and their two
// treatment frames. The form owns the set; the frames reach their siblings through it.
#pragma once

#include <vector>

namespace plantforge {

class TFrameDataSet;
class TFrameServiceTc;
class Tframe_dig_diag_treat;
class Tframe_generic_fault;

struct CardFrames
{
    // In the order the form created them: loading numbers new points in this order.
    std::vector<Tframe_generic_fault *> faults;
    std::vector<TFrameServiceTc *> services;
    Tframe_dig_diag_treat *treat = nullptr;   // treatment of the diagnostic points
    Tframe_dig_diag_treat *treatTc = nullptr; // treatment of the service commands
    TFrameDataSet *dataset = nullptr;         // the datasets of the diagnostic points, if any
    bool withDatasets = false;                // the frames were loaded with the dataset frame

    // The dataset frame takes part in load, check and save.
    bool datasetsInUse() const { return withDatasets && dataset; }

    // The highest IEC address any frame of the form holds for `centre` (0 for none), so that
    // a proposal never repeats an address a sibling has not saved yet.
    long long highestHeld(int centre) const;
    bool anyFaultUsed() const;
};

} // namespace plantforge
