// The texts dbupgrade shows, character for character.
#pragma once

#include <QString>

namespace dbupgrade::DialogTexts {

inline QString caption()
{
    return QStringLiteral("dbupgrade");
}
inline QString groupBox()
{
    return QStringLiteral("Dbupgrade");
}
inline QString title()
{
    return QStringLiteral("Upgrade database version Configuration RTU");
}
inline QString version()
{
    return QStringLiteral("Version 01.12.02");
}
inline QString ownerNotice()
{
    return QStringLiteral("VRNO engineering tools");
}
inline QString authorLine()
{
    return QStringLiteral("Plant database upgrade");
}
inline QString upgradeButton()
{
    return QStringLiteral("Upgrade !");
}
inline QString aboutMenu()
{
    return QStringLiteral("Infor&mazioni su dbupgrade...");
}
inline QString aboutCaption()
{
    return QStringLiteral("Info About Dbupgrade");
}
inline QString aboutVersion()
{
    return QStringLiteral("Dbupgrade Version 01.12.02");
}
inline QString fileFilter()
{
    return QStringLiteral("Access files (*.mdb)");
}
inline QString resultCaption()
{
    return QStringLiteral("Dbupgrade");
}
inline QString updated()
{
    return QStringLiteral("Done ! Configuration correctly updated.");
}
// %1: the plant's file name without its folder.
inline QString differences()
{
    return QStringLiteral("Done !\nConfiguration updated. Check log file: \n\n  %1.log  ");
}
inline QString notUpdated()
{
    return QStringLiteral("Error !\nConfiguration not updated. Check log file: \n\n  %1.log  ");
}

} // namespace dbupgrade::DialogTexts
