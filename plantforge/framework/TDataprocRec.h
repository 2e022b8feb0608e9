// One service point held by a treatment frame until its owning form saves.
#pragma once

#include <QString>

#include <array>

namespace plantforge {

// Room for every control centre; loops take their bound from CentreSlotCount().
constexpr int kMaxCentres = 6;

struct TDataprocRec
{
    int pointIndex = 0; // the table's index column and IEC_ADDR_LIST.ID_PT
    int rowId = 0;      // ID of the point's row; 0 for a new point
    int iecType = 0;    // structured-address kind, written to TIPO_PT
    int pointKind = 0;  // TIPOPUNTO, written only when the point is inserted
    QString table;
    bool deleted = false;
    bool isNew = false;
    bool timeTagged = false;
    // Per centre, as the texts shown to the engineer.
    std::array<QString, kMaxCentres> commonAddresses;
    std::array<QString, kMaxCentres> iecAddresses;
    QString automIndex; // one value for all centre rows
    std::array<bool, kMaxCentres> treated{};
    std::array<bool, kMaxCentres> event{};
    std::array<bool, kMaxCentres> spontaneous{};
    bool localLog = false;
    bool localPrint = false;
    std::array<int, kMaxCentres> datasets{}; // DATASET_LIST.ID; 0 = none
    QString description;
    int modality = 0; // 0 select before operate, 1 direct operate, 2 both

    // The addresses and automation index as stored (read) or allocated (new): validation
    // compares the edited values against these.
    std::array<QString, kMaxCentres> storedCommonAddresses;
    std::array<QString, kMaxCentres> storedIecAddresses;
    QString storedAutomIndex;
};

} // namespace plantforge
