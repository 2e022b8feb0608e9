// The general-block steps: each fills its fields of the block's plain struct (layout and write
// in GeneralBlock.h) from plain plant data. A value that would overflow its field or index area is reported and its
// field left untouched, so nothing lands outside the field it belongs to.
#pragma once

#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/GeneralBlockData.h"

#include <array>
#include <cstdint>

namespace dbpush {

class PlantProblems;

class GeneralBlockWriter
{
public:
    GeneralBlockWriter(GeneralBlockFields &fields, PlantProblems &problems)
        : m_fields(fields), m_problems(problems)
    {}

    CsvStamp FillConfigurationStamp(const ConfigurationStampData &stamp);
    // Writes the head; the image file name is blank-padded only in the block.
    void FillIdentification(const IdentificationData &id, const std::string &imageFileName);
    // Everything but the head, the stamp and the fault-recorder range; the per-centre line
    // records must have been written (see LineRecords) after the kind bytes were preset.
    // Each CONF_PROC row sets the time-tagged command validity of its centre.
    void FillGeneralParameters(const GeneralBlockInput &in, std::array<std::uint16_t, 8> &validity);
    void FillFaultRecorderRange(const std::optional<FaultRecorderRangeData> &range);
    void FillComunicationsWords(const ComunicationsData &c);

    // Byte 0 of the eight per-centre records := 3 (no line).
    void PresetLineKinds();

    void FillCentreProcedures(const std::vector<ConfProcRow> &rows, std::uint32_t &flagWord,
                              std::array<std::uint16_t, 8> &validity);
    void FillCentreRouting(const std::vector<BindCentRow> &rows);
    void FillCauseLengthFlags(const std::vector<CentreFlagRow> &rows101,
                              const std::vector<CentreFlagRow> &rows104);
    void FillZones(const std::vector<ZoneRow> &zones);
    void FillCellsAndPrinter(const GeneralParametersData &g);
    void FillSntp(const GeneralParametersData &g);
    void FillPtpV2(const GeneralParametersData &g);
    void MarkTimeSyncBlock();
    void FillTimeZone(float fusoOrario);
    void FillAuxSerialLine(const SerialPortData &port, int line);
    void FillUsers(const std::array<UserAccount, 3> &users);
    void FillStructAddrFormats(const std::array<int, 28> &codes);
    void FillAckE5Flags(const std::vector<AckE5Row> &rows);
    void FillFileTransfer(const GeneralBlockInput &in);
    void FillAddresses(const ComunicationsData &c, const std::vector<PortLoginRow> &logins,
                       std::uint32_t &flagWord);
    void FillEthRoutes(const std::vector<EthRouteRow> &routes);

private:
    GeneralBlockFields &m_fields;
    PlantProblems &m_problems;
};

} // namespace dbpush
