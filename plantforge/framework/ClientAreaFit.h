// How a window of the main window is sized and placed: its layout's size hint (or the size the
// form gave itself, when larger), never beyond the main window's client area, and inside it.
// A form larger than the client area then scrolls its own client area.
#pragma once

#include <QRect>
#include <QSize>

class QMainWindow;
class QMdiSubWindow;
class QWidget;

namespace plantforge {

class ClientAreaFit
{
public:
    // The main window's client area (its MDI area's viewport) in global coordinates, found
    // from any widget inside the main window or owned by one of its windows; without a main
    // window shown, a small screen's 1024 x 600 at the top left of the screen.
    static QRect clientArea(const QWidget *from);

    // The largest size `window` (a top-level window) may take: the client area less its frame.
    static QSize room(const QWidget *window);

    // Sizes an MDI child that has been shown to its form's hint (`own`: a size the form set
    // itself, kept when larger), within the MDI area, and moves it inside the area.
    static void fitSubWindow(QMdiSubWindow *sub, QSize own = {});

    // The same for a top-level window (a dialog) before it is shown; a window of a fixed size
    // keeps it, cut to the client area where that is smaller.
    static void fitWindow(QWidget *window, QSize own = {});

    // Moves a top-level window inside the client area: centred on it unless it lies inside
    // already.
    static void place(QWidget *window);

    // From now on, every window shown while `main` is (a form's dialog, an editor a form
    // opens) that Qt sized by itself takes its layout's hint; every one but those of a fixed
    // design size is kept within the client area, and every one is placed inside it.
    static void keepWindowsInside(QMainWindow *main);
};

} // namespace plantforge
