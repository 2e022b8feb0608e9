// Version texts of plantforge.
#include "plantforge/core/ProgramVersion.h"

#include "vrno/Version.h"

namespace plantforge {

QString formatVersionNumber(int major, int minor, int build)
{
    return QString::asprintf("%d.%02d.%02d", major, minor, build);
}

QString GetVersionNumber()
{
    return formatVersionNumber(vrno::kVersionMajor, vrno::kVersionMinor, vrno::kVersionBuild);
}

QString plantVersionOf(const QString &versionText)
{
    const int first = versionText.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : versionText.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? versionText : versionText.left(second);
}

} // namespace plantforge
