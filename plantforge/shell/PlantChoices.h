// The choices of the plant creation dialog.
#pragma once

namespace plantforge {

struct PlantChoices
{
    bool fullSizeRtu = true; // "VRNO" (Rtu_type 1), else "VRNO/RTU-S" (Rtu_type 2)
    bool leasedLine = false; // Rtu_line_type 1, else 2 (PSTN)
    bool amendment2 = true;  // PROTVERS 2, else 1
};

} // namespace plantforge
