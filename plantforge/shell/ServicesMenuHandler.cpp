// Services: the download program follows the plant's line type; the monitor needs no plant.
#include "plantforge/shell/ServicesMenuHandler.h"

#include "plantforge/core/Messages.h"
#include "plantforge/shell/CompanionStarter.h"
#include "plantforge/shell/TFormMain.h"
#include "plantforge/shell/TFormNuovaPasswd.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

namespace plantforge {

ServicesMenuHandler::ServicesMenuHandler(TFormMain &main, CompanionStarter &companions)
    : m_main(main), m_companions(companions)
{}

void ServicesMenuHandler::ModifyPassword1Click()
{
    if (!m_main.login())
        return;
    TFormNuovaPasswd dialog(*m_main.login(), &m_main);
    dialog.exec();
}

void ServicesMenuHandler::Download1Click()
{
    // The download program is chosen by the plant, so it needs one.
    if (!m_main.PlantOpen()) {
        platform::ui::errorBox(&m_main, ProgramFileName(),
                               QStringLiteral("Open a plant first: the download program is "
                                              "chosen by the plant's line type."));
        return;
    }
    int lineType = 0;
    try {
        lineType =
            int(m_main.database().scalar("SELECT Rtu_line_type FROM Parametri_Generali ").toInt());
    } catch (const platform::DbError &e) {
        platform::ui::errorBox(&m_main, ProgramFileName(), QString::fromStdString(e.message()));
        return;
    }
    m_companions.startDbpush(lineType, &m_main);
}

void ServicesMenuHandler::Linkwatch1Click()
{
    m_companions.startLinkwatch(&m_main);
}

} // namespace plantforge
