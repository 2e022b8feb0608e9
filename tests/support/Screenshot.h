// Pictures of forms as the offscreen platform draws them, for review, in the test output folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <functional>
#include "support/BuildPaths.h"

namespace support {

inline QString screenshotPath(const QString &name)
{
    QDir().mkpath(QString::fromStdString(support::binaryDir() + "/screenshots"));
    return QString::fromStdString(support::binaryDir() + "/screenshots/%1.png").arg(name);
}

struct Shot
{
    QString path;  // empty when saving failed
    QRect visible; // the part of the form on screen, in the form's coordinates
};

// Shows `form` maximised in an MDI area of `screen` size, as the main window would on a small
// screen, and saves the area's picture; `whileShown` looks at the form before it leaves.
inline Shot grabInScreen(QWidget *form, const QString &name, QSize screen = {1024, 600},
                         const std::function<void()> &whileShown = {})
{
    QMdiArea area;
    area.resize(screen);
    QMdiSubWindow *sub = area.addSubWindow(form);
    area.show();
    sub->showMaximized();
    form->show();
    // The layouts settle as the event loop would let them before anything is drawn.
    QCoreApplication::processEvents();
    const QString path = screenshotPath(name);
    const bool saved = area.grab().toImage().save(path);
    const QPoint origin = form->mapTo(area.viewport(), QPoint());
    const QRect visible =
        QRect(origin, form->size()).intersected(area.viewport()->rect()).translated(-origin);
    if (whileShown)
        whileShown();
    // The form belongs to the caller, not to the area that is going away.
    sub->setWidget(nullptr);
    form->setParent(nullptr);
    return {saved ? path : QString(), visible};
}

// As grabInScreen, and whether `scroll` showed its scroll bars while the form was on screen.
struct ScrolledShot : Shot
{
    bool vertical = true;
    bool horizontal = true;
};

inline ScrolledShot grabScrolledInScreen(QWidget *form, const QString &name,
                                         const QAbstractScrollArea *scroll,
                                         QSize screen = {1024, 600})
{
    ScrolledShot out;
    static_cast<Shot &>(out) = grabInScreen(form, name, screen, [&] {
        out.vertical = scroll->verticalScrollBar()->isVisible();
        out.horizontal = scroll->horizontalScrollBar()->isVisible();
    });
    return out;
}

} // namespace support
