#include "plantforge/framework/ClientAreaFit.h"

#include <QAbstractScrollArea>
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

// Keeps a window inside the client area once shown, when its frame is known: a window sized
// before it was shown may be a frame's width too large.
class KeepInside : public QObject
{
public:
    static constexpr const char *kName = "KeepInsideClientArea";

    explicit KeepInside(QWidget *window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto *window = static_cast<QWidget *>(watched);
            const QSize space = ClientAreaFit::room(window);
            const QSize size = window->size().boundedTo(space);
            if (!space.isEmpty() && size != window->size()) {
                if (fixedSize(window))
                    window->setFixedSize(size);
                else
                    window->resize(size);
            }
            ClientAreaFit::place(window);
        }
        return false;
    }
};

} // namespace

QRect ClientAreaFit::clientArea(const QWidget *from)
{
    // A top-level window's parent widget is the window that owns it.
    for (const QWidget *w = from; w; w = w->parentWidget()) {
        const auto *main = qobject_cast<const QMainWindow *>(w);
        if (!main || !main->centralWidget())
            continue;
        const QWidget *client = main->centralWidget();
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(client))
            client = area->viewport();
        return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    }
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
    place(window);
    if (!window->findChild<QObject *>(QLatin1String(KeepInside::kName),
                                      Qt::FindDirectChildrenOnly))
        new KeepInside(window);
}

void ClientAreaFit::place(QWidget *window)
{
    const QRect client = clientArea(window);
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

} // namespace plantforge
