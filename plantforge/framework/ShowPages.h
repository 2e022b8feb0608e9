// Bringing a control of a form with tab controls into view.
#pragma once

#include <QTabWidget>
#include <QWidget>

namespace plantforge {

// Every tab control holding `w` (a page sits in the control's stack) shows the page that holds
// it, so a refused control can take the focus.
inline void showPagesOf(QWidget *w)
{
    for (QWidget *page = w; page && page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
}

} // namespace plantforge
