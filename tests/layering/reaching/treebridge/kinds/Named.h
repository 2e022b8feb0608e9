// A header that takes a type from dbpush's namespace, for the check that must find it.
#pragma once

namespace dbpush::older {
inline void keep(const dbpush::Kept &) {}
}
