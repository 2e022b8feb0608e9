// One fill of the automation logic block: what its steps share. Internal to the section.
#pragma once

#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/LogicBlockLayout.h"
#include "dbpush/compiler/LogicBlockPoints.h"

#include "platform/db/Statement.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <map>
#include <string>

namespace dbpush {

// The first row of Parametri_Generali, by column name (any case); a missing row or column
// reads as null.
class ParameterRow
{
public:
    explicit ParameterRow(platform::db::Connection &db);
    bool present() const { return m_present; }
    platform::db::Value value(const std::string &column) const;
    std::int32_t integer(const std::string &column) const;
    std::string text(const std::string &column) const;
    bool flag(const std::string &column) const;

private:
    bool m_present = false;
    std::map<std::string, platform::db::Value> m_values; // upper-case names
};

struct LogicPass
{
    CompileContext &ctx;
    LogicBlockPoints points;
    LogicBytes bytes;
    LogicBlockResults &results;
    const std::map<std::int32_t, std::int32_t> &copyMap;
    ParameterRow parameters;

    // Whether row i (0-based) has a slot; reports the first row that has none.
    bool slot(std::size_t i, std::size_t slots, const char *table, const char *what);
};

// Column readers of a row; a null or absent column reads as 0 / "" / false.
std::int32_t IntOf(platform::db::Statement &s, const char *column);
std::string TextOf(platform::db::Statement &s, const char *column);
bool FlagOf(platform::db::Statement &s, const char *column);

void CompileLogics(LogicPass &pass);          // SRR and AND logics, multicast test commands
void CompileParameterHeader(LogicPass &pass); // bytes 0-75
void CompileGooseOutput(LogicPass &pass);     // IED and access-point names, GOOSE records
void CompileLoads(LogicPass &pass);           // loads, command maps, card points
void CompileTriggersAndAnomalies(LogicPass &pass);
void CompileTestCommands(LogicPass &pass);    // copy-equation and TC_TEST pairs
void CompileTest61850(LogicPass &pass);       // IEC 61850 test command, IED test signals

// The read halves, in the same files as the steps that write the records.
struct LogicBlockRecords;
void ReadLogics(const LogicView &block, LogicBlockRecords &records);
void ReadParameterHeader(const LogicView &block, LogicBlockRecords &records);
void ReadGooseOutput(const LogicView &block, LogicBlockRecords &records);
void ReadLoads(const LogicView &block, LogicBlockRecords &records);
void ReadTriggersAndAnomalies(const LogicView &block, LogicBlockRecords &records);
void ReadTestCommands(const LogicView &block, LogicBlockRecords &records);
void ReadTest61850(const LogicView &block, LogicBlockRecords &records);
// A count of records at at, refused past slots.
std::size_t SlotCount(const LogicView &block, std::size_t at, std::size_t width,
                      std::size_t slots, const char *what);

} // namespace dbpush
