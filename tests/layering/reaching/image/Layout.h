// A header that stays in its layer; its comment may name dbpush::BoardBlob.
#pragma once

#include "platform/bytes/ByteReader.h"

namespace image {
struct Layout;
}
