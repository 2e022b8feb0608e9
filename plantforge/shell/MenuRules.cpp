// The enabling rules of the main menu: one editor at a time, plant commands by session state.
#include "plantforge/shell/MenuRules.h"

#include <QSet>

namespace plantforge {

std::optional<bool> timerRule(const QString &name, const MenuState &s)
{
    const bool p = s.plantOpen;
    const bool a = s.editorActive;
    static const QSet<QString> notActive = {"File1", "Services1"};
    static const QSet<QString> plantNotActive = {"Plant1", "MonitorDirection1", "ControlDirection1",
                                                 "ToolButtonSave"};
    static const QSet<QString> plant = {"MnuClose", "SaveAs1", "Find1", "PlantDoc",
                                        "PowerConsumption1"};
    static const QSet<QString> noPlant = {"MnuOpen", "DeletePlant", "MnuNewPlant"};
    static const QSet<QString> noPlantNotActive = {"ToolButtonNew", "ToolButtonOpen"};
    static const QSet<QString> superuserOnly = {"General", "Communications1"};
    if (notActive.contains(name))
        return !a;
    if (plantNotActive.contains(name))
        return p && !a;
    if (plant.contains(name))
        return p;
    if (noPlant.contains(name))
        return !p;
    if (noPlantNotActive.contains(name))
        return !p && !a;
    if (superuserOnly.contains(name))
        return s.superuser;
    return std::nullopt;
}

std::optional<bool> zekbRule(const QString &name, int zekaType, bool enabGooseOut)
{
    const bool bit0 = (zekaType & 0x01) != 0;
    const bool bit1 = (zekaType & 0x02) != 0;
    static const QSet<QString> byBit1 = {"Armamenti1", "AnomaliaRete", "CarichiLogici1"};
    static const QSet<QString> byBit0 = {"LogiceSRR1", "LogicheAnd1", "TestCommand1", "TCtest1"};
    static const QSet<QString> byGoose = {"GooseOut1", "AssociazioneCaricoGoose1"};
    if (byBit1.contains(name))
        return bit1;
    if (byBit0.contains(name))
        return bit0;
    if (byGoose.contains(name))
        return bit1 && enabGooseOut;
    return std::nullopt;
}

} // namespace plantforge
