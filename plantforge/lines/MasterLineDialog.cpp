#include "plantforge/lines/MasterLineDialog.h"

#include "plantforge/lines/TFrmCnfProt101Mst.h"

#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

MasterLineDialog::MasterLineDialog(platform::db::Connection &db, QWidget *owner)
    : LineForm(owner), m_form(new TFrmCnfProt101Mst(db, this))
{
    setObjectName(QStringLiteral("FrmCnfProt101MstWindow"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_form);
    connect(m_form, &TFrmCnfProt101Mst::closed, this,
            [this] { done(m_form->Saved() ? QDialog::Accepted : QDialog::Rejected); });
}

void MasterLineDialog::LoadProtocol(long long lineId, int lineType)
{
    m_form->LoadProtocol(lineId, lineType);
    setWindowTitle(m_form->windowTitle());
    // Never larger than a small screen: the form's client area scrolls instead.
    const QSize hint = sizeHint().expandedTo(m_form->PreferredSize());
    resize(std::min(hint.width(), 1024), std::min(hint.height(), 600));
}

} // namespace plantforge
