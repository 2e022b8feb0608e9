// The password a new IEC 101 slave line offers for its security procedure: a program setting,
// so that no password is built into the program.
#pragma once

#include <QString>

namespace plantforge {

// The setting "Iec101Slave/DefaultSecurityPassword" of plantforge's settings file; without it
// the delivered default.
QString DefaultSecurityPassword();

} // namespace plantforge
