// The Services menu entries the shell itself handles: password change and companion starts.
#pragma once

namespace plantforge {

class CompanionStarter;
class TFormMain;

class ServicesMenuHandler
{
public:
    ServicesMenuHandler(TFormMain &main, CompanionStarter &companions);

    void ModifyPassword1Click();
    void Download1Click();
    void Linkwatch1Click();

private:
    TFormMain &m_main;
    CompanionStarter &m_companions;
};

} // namespace plantforge
