// The session's questions through dialogs 101, 156 and 150.
#include "dbpush/link/DialogPrompts.h"

#include "dbpush/link/CAuth.h"
#include "dbpush/link/CConfCom.h"
#include "dbpush/link/CIdentification.h"

namespace dbpush {

DialogPrompts::DialogPrompts(PlantFacts facts, platform::Settings &profile)
    : m_facts(facts), m_profile(profile)
{}

std::optional<LinkChoice> DialogPrompts::askLinkSettings(QWidget *parent)
{
    CConfCom dlg(m_facts.cpuAddresses, m_profile, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.choice();
}

std::optional<Credentials> DialogPrompts::askCredentials(QWidget *parent)
{
    CAuth dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return Credentials{dlg.GetUserName(), dlg.GetPassword()};
}

bool DialogPrompts::confirmIdentification(QWidget *parent, const IdentificationRecord &a,
                                          const IdentificationRecord *b)
{
    CIdentification dlg(m_facts.redundantCpu, m_facts.automation, parent);
    if (b)
        dlg.SetCpus(a, *b);
    else
        dlg.SetCpuA(a);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace dbpush
