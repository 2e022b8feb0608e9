// The slave line form in its modal window: Ok closes it accepted once the line was saved.
#include "plantforge/lines/TFrmCnfProt104Window.h"

#include "plantforge/lines/TFrmCnfProt104.h"

#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

TFrmCnfProt104Window::TFrmCnfProt104Window(platform::db::Connection &db, QWidget *owner)
    : LineForm(owner), m_form(new TFrmCnfProt104(db, this))
{
    setObjectName(m_form->objectName() + QStringLiteral("Window"));
    setWindowTitle(m_form->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    connect(m_form, &TFrmCnfProt104::closed, this,
            [this] { done(m_form->Saved() ? QDialog::Accepted : QDialog::Rejected); });
    // Never larger than a small screen: the form's client area scrolls instead.
    // The client area scrolls inside the form, so the form's own hint is too small: the window
    // is sized to what the client area needs, and the frame around it.
    const QSize need = m_form->ClientArea()->sizeHint() + QSize(48, 96);
    resize(std::min(std::max(need.width(), sizeHint().width()), 1024),
           std::min(std::max(need.height(), sizeHint().height()), 600));
}

void TFrmCnfProt104Window::LoadProtocol(long long lineId, int)
{
    m_form->LoadProtocol(lineId);
}

} // namespace plantforge
