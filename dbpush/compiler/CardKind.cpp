#include "dbpush/compiler/CardKind.h"

namespace dbpush {

const CardKind *FindCardKind(std::span<const CardKind> kinds, int cardType)
{
    for (const CardKind &kind : kinds)
        if (kind.cardType == cardType)
            return &kind;
    return nullptr;
}

} // namespace dbpush
