// The program's file version as plantforge shows and compares it.
#pragma once

#include <QString>

namespace plantforge {

// "%d.%02d.%02d" of major, minor and build: "1.12.00".
QString GetVersionNumber();
// The same for any version (4.5.12 gives "4.05.12").
QString formatVersionNumber(int major, int minor, int build);
// A version text cut before its second '.', as compared with a plant's version record.
QString plantVersionOf(const QString &versionText);

} // namespace plantforge
