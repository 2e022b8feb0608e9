// The line form's modal window.
#include "plantforge/lines/LineFormDialog.h"

#include "plantforge/lines/LineRowForm.h"

#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

LineFormDialog::LineFormDialog(LineRowForm *form, QWidget *owner) : LineForm(owner), m_form(form)
{
    setObjectName(form->objectName() + QStringLiteral("Window"));
    setWindowTitle(form->windowTitle());
    form->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    connect(form, &LineRowForm::closed, this,
            [this] { done(m_form->Saved() ? Accepted : Rejected); });
}

void LineFormDialog::LoadProtocol(long long lineId, int lineType)
{
    m_form->LoadProtocol(lineId, lineType);
    // Some forms take their caption from the line's type.
    setWindowTitle(m_form->windowTitle());
    // Never taller or wider than a small screen: the form's client area scrolls instead.
    const QSize hint = sizeHint();
    resize(std::min(hint.width(), 1024), std::min(hint.height(), 600));
}

} // namespace plantforge
