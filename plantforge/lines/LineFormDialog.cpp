// The line form's modal window.
#include "plantforge/lines/LineFormDialog.h"

#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

namespace {
// The smallest screen the tools run on.
constexpr QSize kSmallScreen(1024, 600);
} // namespace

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
    // Never taller or wider than a small screen: the form's client area scrolls instead.
    const QSize size = sizeHint().expandedTo(m_room()).boundedTo(kSmallScreen);
    if (m_frame.fixedSize)
        setFixedSize(size);
    else
        resize(size);
}

} // namespace plantforge
