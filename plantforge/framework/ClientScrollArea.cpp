#include "plantforge/framework/ClientScrollArea.h"

#include <QEvent>

namespace plantforge {

ClientScrollArea::ClientScrollArea(QWidget *parent) : QScrollArea(parent) {}

QSize ClientScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize hint(frame, frame);
    if (const QWidget *content = widget())
        hint += widgetResizable() ? content->sizeHint() : content->size();
    return hint;
}

bool ClientScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // Controls shown or hidden inside change what the form as a whole asks for.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace plantforge
