// The 256-byte header of the ".iod" image variant; the CRC trailer leaves it out.
//
// OFFSET   SIZE  FIELD
//    0       2   CSV seconds x 1000, little-endian (CP56Time2a milliseconds)
//    2       1   CSV minutes & 0x3F
//    3       1   CSV hours & 0x1F
//    4       1   CSV day & 0x1F
//    5       1   CSV month & 0x0F
//    6       1   CSV year % 100 & 0x7F
//    7       1   ";"
//    8       L   CSV name                          } only when the CSV name is not empty
//    8+L     1   ";"                               }
//    9+L     L   CSV name again                    }
//    9+2L    1   ";"                               }
//   10+2L    W   plant name up to its first blank  }
//   10+2L+W  8   " - VRNO;"                        }
//   18+2L+W  ..  zero
#pragma once

#include "dbpush/compiler/GeneralBlockData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dbpush {

class PlantProblems;

class ImageHeader
{
public:
    static constexpr std::size_t kSize = 256;

    // False, with the problem reported, when the texts do not fit the header.
    static bool Build(const CsvStamp &stamp, const std::string &plantName, PlantProblems &problems,
                      std::vector<std::uint8_t> &out);
};

} // namespace dbpush
