// Application object that turns escaped platform errors into error boxes.
#include "platform/ui/Application.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"

#include <exception>

namespace platform::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_notices([](const platform::Notice &n) { return showNotice(n); })
{}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::SilentAbort &) {
        return true;
    } catch (const platform::Error &error) {
        showError(error);
        return true;
    } catch (const std::exception &error) {
        // The last resort for what no handler expected: say so, and keep the program running.
        errorBox(activeWindow(), applicationDisplayName(),
                 QStringLiteral("Unexpected error: ") + QString::fromUtf8(error.what()));
        return true;
    }
}

void Application::showError(const platform::Error &error)
{
    if (dynamic_cast<const platform::SilentAbort *>(&error))
        return;
    errorBox(activeWindow(), applicationDisplayName(), QString::fromUtf8(error.what()));
}

} // namespace platform::ui
