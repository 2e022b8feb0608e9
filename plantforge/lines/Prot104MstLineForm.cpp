#include "plantforge/lines/Prot104MstLineForm.h"

#include "plantforge/lines/TFrmCnfProt104_Mst.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

Prot104MstLineForm::Prot104MstLineForm(platform::db::Connection &db, QWidget *owner)
    : LineForm(owner), m_form(new TFrmCnfProt104_Mst(db, this))
{
    setObjectName(QStringLiteral("FrmCnfProt104_MstWindow"));
    setWindowTitle(m_form->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    // Ok closes the form after its save, Cancel without one.
    connect(m_form, &TFrmCnfProt104_Mst::closed, this,
            [this] { done(m_form->Saved() ? Accepted : Rejected); });
}

void Prot104MstLineForm::LoadProtocol(long long lineId, int)
{
    m_form->LoadProtocol(lineId);
    // A fixed window that fits a small screen: the form's client area scrolls inside it.
    // Sized for the whole client area, the buttons below it included.
    // Wide enough for every tab's caption where the screen allows.
    QSize area = m_form->ClientArea()->sizeHint();
    if (auto *pages = m_form->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
        area.setWidth(std::max(area.width(), pages->tabBar()->sizeHint().width() + 16));
    const QSize hint = sizeHint().expandedTo(area + QSize(24, 60));
    setFixedSize(std::min(hint.width(), 1024), std::min(hint.height(), 600));
}

} // namespace plantforge
