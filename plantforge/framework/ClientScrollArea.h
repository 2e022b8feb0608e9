// The scrolled client area of a form: it asks for room for all of its content, so the window
// opens showing the form whole and scrolls only when the main window has less room than that.
#pragma once

#include <QScrollArea>

namespace plantforge {

class ClientScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ClientScrollArea(QWidget *parent = nullptr);

    // QScrollArea caps its hint at a few dozen lines of text and keeps the first one it took.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace plantforge
