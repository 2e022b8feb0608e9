// The RTU status store and the derivation of unit states.
#include "linkwatch/core/CRtuStatusStore.h"

#include "platform/bytes/ByteReader.h"

#include <algorithm>

namespace linkwatch {

namespace {

template <std::size_t N>
void copyRecord(std::array<std::uint8_t, N> &record, std::span<const std::uint8_t> data,
                std::size_t at = 0)
{
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(at), record.end(), 0);
    const std::size_t n = std::min(data.size(), N - at);
    std::copy_n(data.begin(), n, record.begin() + static_cast<std::ptrdiff_t>(at));
}

bool validCard(int card)
{
    return card >= 0 && card < CRtuStatusStore::kCards;
}

// Flag-word bits that mean a fault, by configured card type.
std::uint16_t faultBits(std::uint8_t type)
{
    switch (type) {
    case 3: case 4: case 15: return 0x0010 | 0x0020;
    case 5: return 0x0010 | 0x0004;
    case 6: case 7: return 0x0010 | 0x0020 | 0x0200;
    case 8: return 0x0010 | 0x0040 | 0x0080 | 0x0100;
    case 10: case 12: return 0x0010;
    case 11: return 0x0200;
    case 17: case 23: return 0x0010 | 0x0040 | 0x0080 | 0x0020 | 0x0200;
    case 21: return 0x0020 | 0x0080;
    default: return 0;
    }
}

} // namespace

CRtuStatusStore::CRtuStatusStore()
{
    for (int i = StateIndex::FirstCard; i < StateIndex::PowerSupply1; ++i)
        m_states[static_cast<std::size_t>(i)] = UnitState::Absent;
}

void CRtuStatusStore::StoreConfig(std::span<const std::uint8_t> data)
{
    copyRecord(m_config, data);
}

void CRtuStatusStore::StoreStatus(std::span<const std::uint8_t> data)
{
    copyRecord(m_status, data);
    platform::ByteReader r(m_status);
    for (std::size_t i = 0; i < kCards; ++i) {
        r.skip(2, "card types");
        m_flags[i] = r.u16be("slot flags");
    }
}

std::uint8_t CRtuStatusStore::ConfiguredType(int card) const
{
    return validCard(card) ? m_status[static_cast<std::size_t>(4 * card)] : 0;
}

std::uint8_t CRtuStatusStore::EquippedType(int card) const
{
    return validCard(card) ? m_status[static_cast<std::size_t>(4 * card + 1)] : 0;
}

std::uint16_t CRtuStatusStore::SlotFlags(int card) const
{
    return validCard(card) ? m_flags[static_cast<std::size_t>(card)] : 0;
}

int CRtuStatusStore::CardDataSize(std::uint8_t type)
{
    switch (type) {
    case 3: case 4: case 10: return 50;
    case 5: case 22: return 116;
    case 6: case 7: return 103;
    case 8: return 51;
    case 11: case 12: return 53;
    case 15: case 21: return 42;
    case 17: return 106;
    case 23: return 65;
    default: return 0;
    }
}

void CRtuStatusStore::StoreCardData(int card, std::span<const std::uint8_t> data)
{
    if (!validCard(card))
        return;
    CardDataRecord &record = m_cards[static_cast<std::size_t>(card)];
    const std::uint8_t type = ConfiguredType(card);
    record[0] = type;
    const std::size_t size = static_cast<std::size_t>(CardDataSize(type));
    if (size == 0)
        return;
    // Only the type's own bytes belong to the card; whatever a longer reply carries beyond them
    // is not taken, and a shorter one leaves the rest zero.
    std::fill_n(record.begin() + 1, size, 0);
    std::copy_n(data.begin(), std::min(data.size(), size), record.begin() + 1);
}

const CRtuStatusStore::CardDataRecord &CRtuStatusStore::GetCardData(int card) const
{
    static const CardDataRecord none{};
    return validCard(card) ? m_cards[static_cast<std::size_t>(card)] : none;
}

void CRtuStatusStore::StoreCpuDetail(char letter, std::span<const std::uint8_t> data)
{
    if (letter == 'A')
        copyRecord(m_cpuA, data);
    else if (letter == 'B')
        copyRecord(m_cpuB, data);
}

const CRtuStatusStore::CpuDetailRecord &CRtuStatusStore::GetCpuDetail(char letter) const
{
    return letter == 'A' ? m_cpuA : m_cpuB;
}

std::int16_t CRtuStatusStore::State(int index) const
{
    return index >= 0 && index < kStates ? m_states[static_cast<std::size_t>(index)] : 0;
}

std::int16_t CRtuStatusStore::CpuState(int cpuByte) const
{
    const std::uint8_t b = m_status[static_cast<std::size_t>(cpuByte)];
    if (!(b & 0x40))
        return UnitState::Absent;
    if (b & (0x80 | 0x10 | 0x08 | 0x04 | 0x02 | 0x01))
        return UnitState::Fault;
    return UnitState::Ok;
}

std::int16_t CRtuStatusStore::PowerSupplyState(std::uint8_t soundBit, std::uint8_t presentBit) const
{
    const std::uint8_t b = m_status[kPowerByte];
    if (b & soundBit)
        return UnitState::Ok;
    if (b & presentBit)
        return UnitState::Fault;
    return UnitState::Absent;
}

std::int16_t CRtuStatusStore::CardState(int card) const
{
    const std::uint8_t t = ConfiguredType(card);
    const std::uint8_t e = EquippedType(card);
    const std::uint16_t f = SlotFlags(card);
    if (t == 2 || t == 9 || t == 13 || t == 14 || t == 16)
        return UnitState::Ok;
    if (t == 0 && e == 0)
        return UnitState::Absent;
    if (t != e)
        return e != 0 ? UnitState::Mismatch : UnitState::Fault;
    if (f & 0x0008)
        return UnitState::NotConfigured;
    if (!(f & 0x0001) || !(f & 0x0002))
        return UnitState::Mismatch;
    if (f & faultBits(t))
        return UnitState::Fault;
    return UnitState::Ok;
}

int CRtuStatusStore::CardIndexOf(int rack, int position)
{
    return rack == 0 ? position : 14 * rack - 7 + position;
}

int CRtuStatusStore::RackOf(int card)
{
    return (card + 7) / 14;
}

std::int16_t CRtuStatusStore::RackState(int rack) const
{
    const int first = CardIndexOf(rack, 0);
    const int count = rack == 0 ? 7 : 14;
    if (rack == 0) {
        if (State(StateIndex::CpuA) == UnitState::Fault ||
            State(StateIndex::CpuB) == UnitState::Fault ||
            State(StateIndex::PowerSupply1) == UnitState::Fault ||
            State(StateIndex::PowerSupply2) == UnitState::Fault)
            return UnitState::Fault;
    }
    bool mismatch = false;
    bool allAbsent = true;
    for (int c = first; c < first + count; ++c) {
        const std::int16_t s = State(StateIndex::FirstCard + c);
        if (s == UnitState::Fault)
            return UnitState::Fault;
        mismatch = mismatch || s == UnitState::Mismatch;
        allAbsent = allAbsent && s == UnitState::Absent;
    }
    if (mismatch)
        return UnitState::Mismatch;
    if (rack != 0 && allAbsent)
        return UnitState::Absent;
    return UnitState::Ok;
}

void CRtuStatusStore::UpdateStates()
{
    auto set = [this](int index, std::int16_t value) {
        m_states[static_cast<std::size_t>(index)] = value;
    };
    set(StateIndex::CpuA, CpuState(kCpuAByte));
    set(StateIndex::CpuB, CpuState(kCpuBByte));
    set(2, UnitState::Ok);
    set(StateIndex::TimeGps, UnitState::Ok);
    set(StateIndex::PowerSupply2, PowerSupplyState(0x04, 0x08));
    set(StateIndex::PowerSupply1, PowerSupplyState(0x10, 0x20));
    for (int i = 4; i <= 7; ++i)
        set(i, UnitState::Ok);
    for (int c = 0; c < kCards; ++c)
        set(StateIndex::FirstCard + c, CardState(c));
    // Racks last: they read the card and CPU states just derived.
    for (int r = 0; r < kRacks; ++r)
        set(StateIndex::FirstRack + r, RackState(r));
}

} // namespace linkwatch
