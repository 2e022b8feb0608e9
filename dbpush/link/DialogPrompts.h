// The session's questions, asked with the program's dialogs.
#pragma once

#include "dbpush/link/SessionPrompts.h"

#include <array>
#include <cstdint>

namespace platform {
class Settings;
}

namespace dbpush {

class DialogPrompts : public SessionPrompts
{
public:
    // What the dialogs take from the compiled plant.
    struct PlantFacts
    {
        std::array<std::uint32_t, 6> cpuAddresses{};
        bool redundantCpu = false;
        bool automation = false;
    };

    DialogPrompts(PlantFacts facts, platform::Settings &profile);

    std::optional<LinkChoice> askLinkSettings(QWidget *parent) override;
    std::optional<Credentials> askCredentials(QWidget *parent) override;
    bool confirmIdentification(QWidget *parent, const IdentificationRecord &a,
                               const IdentificationRecord *b) override;

private:
    PlantFacts m_facts;
    platform::Settings &m_profile;
};

} // namespace dbpush
