// One IED of the plant-wide IED list as the communications hub holds it while it is open: its
// FRONTEND_61850 row, the FCDA selection and, once an SCL file was read for it, its model.
#pragma once

#include "plantforge/iec61850/import/IedImport.h"

#include <cstdint>
#include <map>
#include <string>

namespace plantforge::iec61850 {

struct TCnfIEDRec
{
    std::string IedName;
    std::string RemIpAddr;
    std::string IcdFileName;
    std::int32_t IcdFileSz = 0;
    std::string IcdId;
    std::string IcdToolId;
    std::int32_t IcdVer = 0;
    std::int32_t IcdRev = 0;
    std::int32_t Id = 0; // FRONTEND_61850.ID; 0 until the first save
    std::int32_t Psel = 0;
    std::int32_t Ssel = 0;
    std::int32_t Tsel = 0;
    TextMap FcdaMap;
    TextSet ReportBlocks;
    TextSet GooseBlocks;
    TextSet TimeTaggedFcda;
    bool ToImport = false;
    TIedConfig Model;
};

using IedMap = std::map<std::string, TCnfIEDRec>;

} // namespace plantforge::iec61850
