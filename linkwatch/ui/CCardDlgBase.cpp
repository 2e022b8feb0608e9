// Closing of the card windows.
#include "linkwatch/ui/CCardDlgBase.h"

#include "linkwatch/ui/CLinkwatchDlg.h"

#include <QCloseEvent>

namespace linkwatch {

CCardDlgBase::CCardDlgBase(CLinkwatchDlg *owner) : QDialog(owner), m_owner(owner)
{
    setModal(false);
}

void CCardDlgBase::done(int result)
{
    if (!m_removed) {
        m_removed = true;
        m_owner->RemoveCardWindow(this);
    }
    QDialog::done(result);
    deleteLater();
}

void CCardDlgBase::closeEvent(QCloseEvent *event)
{
    if (!m_removed) {
        m_removed = true;
        m_owner->RemoveCardWindow(this);
    }
    event->accept();
    deleteLater();
}

} // namespace linkwatch
