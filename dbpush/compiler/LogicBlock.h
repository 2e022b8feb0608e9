// The automation logic block section (layout in LogicBlockLayout.h): one pass over the
// plant's logics, multicast test commands, loads, load triggers, network anomalies, test
// commands and IEC 61850 entries. Every fault is a compile message and the pass goes on, so
// that one run reports them all; rows beyond a section's slots are reported, never written.
//
// The pass adds one card point to the IEC address map for each relay card that holds a load's
// open command and rewrites the general block's point count to match.
#pragma once

#include "dbpush/compiler/EquationSet.h"
#include "dbpush/compiler/ImageSections.h"
#include "dbpush/compiler/LogicBlockLayout.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dbpush {

// The block's records as its read half gives them back (texts as UTF-8, references as
// written). Their layouts are at the top of the files that write them: LogicBlock.cpp (header,
// logics, multicast), LogicalLoads.cpp (loads), LoadTriggers.cpp (the rest).
struct LogicParameterHeader
{
    std::string multicastListener, unicastListener, multicastListenerEth2, unicastListenerEth2;
    std::array<std::string, 5> groups, groupsEth2;
    std::uint16_t multicastPort = 0, unicastPort = 0, multicastPortEth2 = 0, unicastPortEth2 = 0;
    std::uint16_t testFrameTimeout = 0, testFrameInterval = 0, ccsTimeout = 0;
    std::uint8_t zekaType = 0, multicastCount = 0, multicastInterval = 0, ccsTtl = 0,
                 armingTimeout = 0, unicastReceive = 0;
};

struct SrrLogicRecord
{
    std::string description;
    std::array<LogicRef, 9> objects; // DS1_SC_4_OBJ .. BLK_TELESCATTO_OBJ
    LogicRef own;
    std::uint32_t maintenanceMs = 0, fallback = 0, multicastIoa = 0, multicastCa = 0;
};

struct AndLogicInput
{
    bool remote = false;
    LogicRef point; // the local point, or the remote link's test-frame point
    std::string address, addressEth2;
    std::uint32_t ioa = 0, ca = 0, timeoutMs = 0, ioaEth2 = 0, caEth2 = 0, timeoutMsEth2 = 0;
};

struct AndLogicRecord
{
    std::string description;
    LogicRef own;
    std::array<AndLogicInput, 2> inputs;
};

struct MulticastRecord
{
    std::string description;
    LogicRef point;
    std::uint32_t ioa = 0, ca = 0;
};

struct LoadRecord
{
    LogicRef bitstring, armed, open, restore, close, logicalDp, power, blockingDp;
    LogicRef testFrame, multicast, operation, release;
    std::array<LogicRef, 16> opens, restores, closes, dps, powers, blockingDps;
    std::uint8_t singleCommandLoad = 0;
    std::uint32_t cardPoint = 0, gooseEnable = 0;
    std::string gooseControlBlock;
};

struct LoadTriggerRecord
{
    std::uint8_t centre = 0; // centre + 1
    std::uint32_t bitstring = 0;
    std::string listener;
    std::uint16_t ca = 0;
    std::uint32_t ioa = 0;
    std::uint8_t type = 0;
    LogicRef anomaly;
};

struct NetworkAnomalyRecord
{
    std::string listener;
    std::uint16_t ca = 0;
    LogicRef first, second;
    std::uint16_t period = 0, latency = 0;
};

struct TestCommandPair
{
    LogicRef first, second;
};

struct GooseOutputRecord
{
    std::string name, strAppId, controlBlock, mac, description;
    std::uint32_t confRev = 0;
    std::uint16_t vlanId = 0, vlanPriority = 0, appId = 0;
    std::uint8_t vlan = 0;
};

struct IedTestSignals
{
    std::uint16_t sd43 = 0, rtuTest = 0, alarm = 0;
};

struct LogicBlockRecords
{
    LogicParameterHeader header;
    std::vector<SrrLogicRecord> srr;
    std::vector<AndLogicRecord> andLogics;
    std::vector<MulticastRecord> multicast;
    std::vector<LoadRecord> loads;
    // The used slots, in slot order: a trigger with its centre set, an anomaly with an address.
    std::vector<LoadTriggerRecord> triggers;
    std::vector<NetworkAnomalyRecord> anomalies;
    // Every slot (an unused one is all zero).
    std::array<TestCommandPair, LogicLayout::kCopyPairSlots> copyPairs;
    std::array<TestCommandPair, LogicLayout::kTestPairSlots> testPairs;
    std::string gooseIedName, gooseAccessPoint;
    std::vector<GooseOutputRecord> goose;
    std::uint16_t test61850Command = 0, test61850Executed = 0;
    std::uint32_t test61850Timeout = 0;
    std::array<IedTestSignals, LogicLayout::kIedSignalSlots> iedSignals;
};

class AutomationLogicBlock : public RawReadSection
{
public:
    static constexpr std::size_t kSize = 485188;

    // equations: the compile's equation set, whose copy equations become test-command pairs.
    explicit AutomationLogicBlock(std::shared_ptr<const EquationSet> equations = {},
                                  std::shared_ptr<LogicBlockResults> results = {});

    void CompileLogicBlock(CompileContext &ctx);
    // Writes the filled block and lets it go; a second write needs a new fill.
    void WriteLogicBlock(platform::ByteWriter &out);

    bool Compile(CompileContext &ctx) override
    {
        CompileLogicBlock(ctx);
        return true;
    }
    void Write(CompileContext &, platform::ByteWriter &out) override { WriteLogicBlock(out); }
    // Keeps the fixed-size block as it stands and reads its records into records(); a count
    // past its slots or a text without its end refuses it.
    void Read(SectionReadContext &ctx, platform::ByteReader &in) override;
    const LogicBlockRecords &records() const { return m_records; }
    // The records of a whole block (kSize bytes); anything else throws platform::FormatError.
    static LogicBlockRecords ReadRecords(std::span<const std::uint8_t> block);

    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }
    const LogicBlockResults &results() const { return *m_results; }

private:
    std::shared_ptr<const EquationSet> m_equations;
    std::shared_ptr<LogicBlockResults> m_results;
    std::vector<std::uint8_t> m_bytes;
    LogicBlockRecords m_records;
};

} // namespace dbpush
