#include "plantforge/framework/ClientAreaFit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace plantforge {

namespace {

constexpr QSize kSmallScreen(1024, 600);
// Set on a window sized by fitWindow: its size, fixed or not, is kept within the client area.
constexpr const char *kFittedProperty = "fittedToClientArea";

// The frame a top-level window adds around its client rectangle (none before it is shown).
QSize frameOf(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

bool fixedSize(const QWidget *window)
{
    return window->minimumSize() == window->maximumSize();
}

// Lays out what is pending, so the hints below are those of the form as it is shown.
void settleLayouts()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

int clampInto(int at, int length, int start, int span)
{
    if (length >= span)
        return start;
    return std::clamp(at, start, start + span - length);
}

// The main window above `window` (its owner, or its owner's), if any.
const QMainWindow *mainWindowOf(const QWidget *window)
{
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (const auto *main = qobject_cast<const QMainWindow *>(w))
            return main;
    return nullptr;
}

QRect clientAreaOf(const QMainWindow *main)
{
    const QWidget *client = main->centralWidget();
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(client))
        client = area->viewport();
    return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
}

void placeIn(QWidget *window, const QRect &client)
{
    if (client.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    if (window->isVisible() && client.contains(frame))
        return;
    QRect at(QPoint(), frame.size());
    at.moveCenter(client.center());
    at.moveTo(clampInto(at.x(), at.width(), client.x(), client.width()),
              clampInto(at.y(), at.height(), client.y(), client.height()));
    window->move(at.topLeft());
}

// Sees every window shown while the main window is (the forms, their dialogs, the editors a
// form opens without an owner): one Qt sized by itself (capped at two thirds of the screen)
// takes its layout's hint instead; every one is kept inside the client area, once its frame
// is known.
class WindowKeeper : public QObject
{
public:
    explicit WindowKeeper(QMainWindow *main) : QObject(main), m_main(main)
    {
        qApp->installEventFilter(this);
    }
    ~WindowKeeper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog) || window == m_main ||
            !m_main->isVisible())
            return false;
        const QMainWindow *owner = mainWindowOf(window);
        if (owner && owner != m_main)
            return false;
        const QRect client = clientAreaOf(m_main);
        const QSize space = client.size() - frameOf(window);
        if (space.isEmpty())
            return false;
        if (fixedSize(window)) {
            // A fixed design size is the form's own; only a size fitted before the frame was
            // known is cut to the client area.
            if (window->property(kFittedProperty).toBool() &&
                window->size() != window->size().boundedTo(space))
                window->setFixedSize(window->size().boundedTo(space));
        } else {
            const QSize own =
                window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
            if (own.boundedTo(space) != window->size())
                window->resize(own.boundedTo(space));
        }
        placeIn(window, client);
        return false;
    }

private:
    QMainWindow *m_main;
};

} // namespace

QRect ClientAreaFit::clientArea(const QWidget *from)
{
    // A top-level window's parent widget is the window that owns it. Before the main window
    // is shown (the login) its client area has no size yet.
    const QMainWindow *main = from ? mainWindowOf(from) : nullptr;
    if (main && main->centralWidget() && main->isVisible())
        return clientAreaOf(main);
    // A window opened on its own keeps to the smallest screen the tools run on.
    const QScreen *screen = from ? from->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    return QRect(origin, kSmallScreen);
}

QSize ClientAreaFit::room(const QWidget *window)
{
    return clientArea(window).size() - frameOf(window);
}

void ClientAreaFit::fitSubWindow(QMdiSubWindow *sub, QSize own)
{
    QMdiArea *area = sub->mdiArea();
    QWidget *form = sub->widget();
    if (!area || !form)
        return;
    settleLayouts();
    const QSize frame = sub->size() - form->size();
    QSize wanted = form->sizeHint();
    if (own.isValid())
        wanted = wanted.expandedTo(own);
    const QSize space = area->viewport()->size();
    const QSize size = (wanted + frame).boundedTo(space).expandedTo(sub->minimumSizeHint());
    const QPoint at(clampInto(sub->x(), size.width(), 0, space.width()),
                    clampInto(sub->y(), size.height(), 0, space.height()));
    sub->setGeometry(QRect(at, size));
}

void ClientAreaFit::fitWindow(QWidget *window, QSize own)
{
    const QSize space = room(window);
    if (space.isEmpty())
        return;
    if (fixedSize(window)) {
        window->setFixedSize(window->size().boundedTo(space));
    } else {
        window->ensurePolished();
        settleLayouts();
        QSize wanted = window->sizeHint();
        if (own.isValid())
            wanted = wanted.expandedTo(own);
        window->resize(wanted.boundedTo(space));
    }
    window->setProperty(kFittedProperty, true);
    place(window);
}

void ClientAreaFit::keepWindowsInside(QMainWindow *main)
{
    new WindowKeeper(main);
}

void ClientAreaFit::place(QWidget *window)
{
    placeIn(window, clientArea(window));
}

} // namespace plantforge
