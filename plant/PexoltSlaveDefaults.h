// What the Modbus line form proposes for a Pexolt slave's oscillography: the names of its seven
// digital channels and its eight conversion factors. The rebuild writes the same for a slave
// whose configuration holds no oscillography, so both programs read this one list.
#pragma once

namespace plant {

inline constexpr const char *kPexoltDigitalChannelNames[7] = {"Breaker Status", "lh", "tlh", "DI",
                                                              "DR", "T", "I2T"};
inline constexpr double kPexoltConversionFactor = 1.0;

} // namespace plant
