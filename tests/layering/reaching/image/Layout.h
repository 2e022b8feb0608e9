// A header that stays in its layer.
#pragma once

#include "platform/bytes/ByteReader.h"
