// Everything received from the RTU, byte for byte, and the states derived from the status.
//
// RtuStatusRecord, 880 bytes (data of reply 255):
// OFFSET SIZE FIELD
//  0+4i    4 SlotStatusEntry of card i (0..216): configured type, equipped type, flags (BE)
//    868   1 CPU A byte        0x40 configured, 0x20 master, 0x80 not equipped, 0x10 config
//                              alarm, 0x08 firmware lost, 0x04 RAM, 0x02 RTU, 0x01 flash alarm
//    869   1 CPU B byte
//    870   1 power supplies    0x20/0x10 supply 1 present/sound, 0x08/0x04 supply 2
//    871   1 time and GPS
//    872   1 channel 1         873 its buffer fill in percent
//    874   1 channel 2         875 its buffer fill in percent
//    876   1 channel 3         877 not read
//    878   1 printer           879 its buffer fill in percent
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace linkwatch {

// State codes of CPUs, slots, racks and power supplies.
namespace UnitState {
inline constexpr std::int16_t Absent = 1;
inline constexpr std::int16_t NotConfigured = 2;
inline constexpr std::int16_t Ok = 3;
inline constexpr std::int16_t Fault = 4;
inline constexpr std::int16_t Mismatch = 5;
} // namespace UnitState

// Entries of the derived state table.
namespace StateIndex {
inline constexpr int CpuA = 0;
inline constexpr int CpuB = 1;
inline constexpr int TimeGps = 3;
inline constexpr int FirstCard = 8;
inline constexpr int FirstRack = 225;
inline constexpr int PowerSupply1 = 241;
inline constexpr int PowerSupply2 = 242;
} // namespace StateIndex

class CRtuStatusStore
{
public:
    static constexpr int kConfigSize = 233;
    static constexpr int kStatusSize = 880;
    static constexpr int kCardRecordSize = 117;
    static constexpr int kCpuDetailSize = 19;
    static constexpr int kCards = 217;
    static constexpr int kRacks = 16;
    static constexpr int kStates = 243;

    static constexpr int kCpuAByte = 868;
    static constexpr int kCpuBByte = 869;
    static constexpr int kPowerByte = 870;
    static constexpr int kTimeByte = 871;
    static constexpr int kChannel1Byte = 872;
    static constexpr int kChannel1Fill = 873;
    static constexpr int kChannel2Byte = 874;
    static constexpr int kChannel2Fill = 875;
    static constexpr int kPrinterByte = 878;
    static constexpr int kPrinterFill = 879;

    using ConfigRecord = std::array<std::uint8_t, kConfigSize>;
    using StatusRecord = std::array<std::uint8_t, kStatusSize>;
    using CardDataRecord = std::array<std::uint8_t, kCardRecordSize>;
    using CpuDetailRecord = std::array<std::uint8_t, kCpuDetailSize>;

    CRtuStatusStore();

    // Each Store takes the data of one reply as it came; a reply shorter than its record
    // leaves the rest of the record zero, a longer one gives only the record's bytes.
    void StoreConfig(std::span<const std::uint8_t> data);
    const ConfigRecord &GetConfig() const { return m_config; }
    void StoreStatus(std::span<const std::uint8_t> data);
    // As received: the flag words are big-endian here; SlotFlags gives them as numbers.
    const StatusRecord &GetStatus() const { return m_status; }
    std::uint8_t ConfiguredType(int card) const;
    std::uint8_t EquippedType(int card) const;
    std::uint16_t SlotFlags(int card) const;

    // A reply without data clears the card's data bytes; the size kept is the card type's.
    void StoreCardData(int card, std::span<const std::uint8_t> data);
    const CardDataRecord &GetCardData(int card) const;
    // Data bytes a card of this configured type keeps (0 for a type without card data).
    static int CardDataSize(std::uint8_t type);

    void StoreCpuDetail(char letter, std::span<const std::uint8_t> data);
    const CpuDetailRecord &GetCpuDetail(char letter) const;

    void UpdateStates();
    std::int16_t State(int index) const;

    std::int16_t CpuState(int cpuByte) const;
    std::int16_t PowerSupplyState(std::uint8_t soundBit, std::uint8_t presentBit) const;
    std::int16_t CardState(int card) const;
    std::int16_t RackState(int rack) const;

    // Card index of position p (from 0) of a rack, and the rack of a card index.
    static int CardIndexOf(int rack, int position);
    static int RackOf(int card);

private:
    ConfigRecord m_config{};
    StatusRecord m_status{};
    std::array<std::uint16_t, kCards> m_flags{};
    std::array<CardDataRecord, kCards> m_cards{};
    CpuDetailRecord m_cpuA{};
    CpuDetailRecord m_cpuB{};
    std::array<std::int16_t, kStates> m_states{};
};

} // namespace linkwatch
