// The line form's modal window.
#include "plantforge/lines/LineFormDialog.h"

#include "plantforge/framework/ClientAreaFit.h"

#include <QVBoxLayout>

namespace plantforge {

void LineFormDialog::holdForm()
{
    setObjectName(m_form->objectName() + QStringLiteral("Window"));
    setWindowTitle(m_form->windowTitle());
    if (m_frame.titleBar)
        setWindowFlags(m_frame.titleBar);
    m_form->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
}

void LineFormDialog::formClosed()
{
    done(m_saved() ? Accepted : Rejected);
}

void LineFormDialog::LoadProtocol(long long lineId, int lineType)
{
    m_load(lineId, lineType);
    // Some forms take their caption from the line's type.
    setWindowTitle(m_form->windowTitle());
    // Never beyond the main window's client area: the form's client area scrolls instead.
    if (m_frame.fixedSize)
        setFixedSize(sizeHint().expandedTo(m_room()));
    ClientAreaFit::fitWindow(this, m_room());
}

} // namespace plantforge
