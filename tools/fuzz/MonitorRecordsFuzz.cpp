// The monitor replies as an RTU may send them, into linkwatch's status store: each reply is
// taken at most at its record's size (a short one leaves the rest zero), a card outside the
// RTU or a type without data is ignored, and every derived state stays one of the unit states.
#include "FuzzSupport.h"

#include "linkwatch/core/CRtuStatusStore.h"

#include <algorithm>
#include <vector>

namespace {

using linkwatch::CRtuStatusStore;

template <typename Record>
bool heldAsTaken(const Record &record, std::span<const std::uint8_t> data)
{
    const std::size_t n = std::min(data.size(), record.size());
    return std::equal(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n),
                      record.begin()) &&
           std::all_of(record.begin() + static_cast<std::ptrdiff_t>(n), record.end(),
                       [](std::uint8_t b) { return b == 0; });
}

bool isUnitState(std::int16_t s)
{
    return s >= linkwatch::UnitState::Absent && s <= linkwatch::UnitState::Mismatch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Replies one after another: kind, card index (or CPU), length, data.
    fuzz::Input in(data, size);
    CRtuStatusStore store;
    while (!in.atEnd()) {
        const std::uint8_t kind = in.byte();
        const int index = in.byte();
        const auto reply = in.take(in.u16() % 1100);
        switch (kind % 4) {
        case 0:
            store.StoreConfig(reply);
            fuzz::require(heldAsTaken(store.GetConfig(), reply), "configuration taken whole");
            break;
        case 1:
            store.StoreStatus(reply);
            fuzz::require(heldAsTaken(store.GetStatus(), reply), "status taken whole");
            break;
        case 2: {
            store.StoreCardData(index, reply);
            const auto &card = store.GetCardData(index);
            const int kept = CRtuStatusStore::CardDataSize(store.ConfiguredType(index));
            fuzz::require(kept >= 0 && kept < CRtuStatusStore::kCardRecordSize,
                          "a card's data fits its record");
            if (index < CRtuStatusStore::kCards && kept > 0)
                fuzz::require(std::equal(card.begin() + 1,
                                         card.begin() + 1 +
                                             std::min<std::ptrdiff_t>(
                                                 kept, static_cast<std::ptrdiff_t>(reply.size())),
                                         reply.begin()),
                              "card data taken at its type's size");
            break;
        }
        case 3: {
            const char letter = (index & 1) ? 'B' : 'A';
            store.StoreCpuDetail(letter, reply);
            fuzz::require(heldAsTaken(store.GetCpuDetail(letter), reply), "CPU detail taken");
            break;
        }
        }
    }
    store.UpdateStates();
    for (int card = 0; card < CRtuStatusStore::kCards; ++card)
        fuzz::require(isUnitState(store.CardState(card)), "card state is a unit state");
    for (int rack = 0; rack < CRtuStatusStore::kRacks; ++rack)
        store.RackState(rack);
    for (int i = 0; i < CRtuStatusStore::kStates; ++i)
        store.State(i);
    return 0;
}
