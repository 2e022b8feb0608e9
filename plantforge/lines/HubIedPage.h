// The hub's "IEC61850" page as the IEC 61850 engineering builds it (the IED list). The hub
// opens it once its other pages are loaded and has it write within the Ok's transaction.
#pragma once

#include <QWidget>

namespace plantforge {

class HubIedPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Reads the page's rows; after the hub's other pages are loaded.
    virtual void OpenPage() = 0;
    // Writes the page inside the hub's save transaction; errors propagate and undo the save.
    virtual void SavePage() = 0;
    // The save's transaction was committed: what it wrote is now the stored state.
    virtual void PageCommitted() = 0;

signals:
    // The engineer changed what the page holds: the hub's record counts as modified.
    void edited();
};

} // namespace plantforge
