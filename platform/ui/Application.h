// The GUI programs' application object: errors escaping an event handler end the action, not
// the program.
#pragma once

#include "platform/core/Notice.h"

#include <QApplication>

namespace platform {
class Error;
}

namespace platform::ui {

// Swallows SilentAbort; any other platform::Error, or any other std::exception, leaving an
// event handler is shown in an error box captioned with the application's display name, and
// the event loop carries on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // What notify() does with an escaped error; for handlers run outside event delivery.
    static void showError(const platform::Error &error);

private:
    // The libraries' notices become message boxes while the application runs.
    platform::NoticeEdge m_notices;
};

} // namespace platform::ui
