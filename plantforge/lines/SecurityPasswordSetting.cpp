// The default security-procedure password setting.
#include "plantforge/lines/SecurityPasswordSetting.h"

#include "platform/settings/Settings.h"

namespace plantforge {

QString DefaultSecurityPassword()
{
    const platform::Settings settings(QStringLiteral("plantforge"));
    return settings
        .value(QStringLiteral("Iec101Slave/DefaultSecurityPassword"), QStringLiteral("KLUVERAN"))
        .toString();
}

} // namespace plantforge
