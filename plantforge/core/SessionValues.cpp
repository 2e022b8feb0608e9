// The session values shared by the shell and the editors.
#include "plantforge/core/SessionValues.h"

namespace plantforge {

namespace {

constexpr int kCentreSlots = 6;
constexpr int kDefaultProtocolVersion = 2;

struct Values
{
    int protocolVersion = kDefaultProtocolVersion;
    std::uint16_t centreMask = 0;
    QString userName;
    QString scdRepositoryPath;
    QString cidTemplatePath;
};

Values &values()
{
    static Values v;
    return v;
}

} // namespace

int CentreSlotCount()
{
    return kCentreSlots;
}

int CurrentProtocolVersion()
{
    return values().protocolVersion;
}

void SessionValues::setProtocolVersion(int version)
{
    values().protocolVersion = version;
}
std::uint16_t SessionValues::centreMask()
{
    return values().centreMask;
}
void SessionValues::setCentreMask(std::uint16_t mask)
{
    values().centreMask = mask;
}
QString SessionValues::currentUserName()
{
    return values().userName;
}
void SessionValues::setCurrentUserName(const QString &name)
{
    values().userName = name;
}
bool SessionValues::isSuperuser()
{
    return values().userName == QLatin1String("superuser");
}
QString SessionValues::scdRepositoryPath()
{
    return values().scdRepositoryPath;
}
void SessionValues::setScdRepositoryPath(const QString &path)
{
    values().scdRepositoryPath = path;
}
QString SessionValues::cidTemplatePath()
{
    return values().cidTemplatePath;
}
void SessionValues::setCidTemplatePath(const QString &path)
{
    values().cidTemplatePath = path;
}

void SessionValues::reset()
{
    values() = Values();
}

} // namespace plantforge
