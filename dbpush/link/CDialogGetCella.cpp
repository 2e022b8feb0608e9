// The cell index dialog.
#include "dbpush/link/CDialogGetCella.h"

#include "dbpush/link/ShellStrings.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dbpush {

CDialogGetCella::CDialogGetCella(int &cellIndex, int numCelle, QWidget *parent)
    : QDialog(parent), m_cellIndex(cellIndex), m_numCelle(numCelle), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CDialogGetCella"));
    setWindowTitle(QStringLiteral("Distribuited Rtu"));
    m_edit->setObjectName(QStringLiteral("1014"));
    m_edit->setText(QString::number(cellIndex));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialogGetCella::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select cell index"), this));
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

void CDialogGetCella::accept()
{
    bool ok = false;
    const int index = m_edit->text().trimmed().toInt(&ok);
    if (!ok) {
        platform::ui::errorBox(this, ShellStrings::appTitle(), QStringLiteral("Enter an integer."));
        m_edit->setFocus();
        return;
    }
    // Cells are numbered from 1; an index outside the plant's cells would compile nothing.
    if (index < 1 || index > m_numCelle) {
        platform::ui::infoBox(this, ShellStrings::appTitle(), ShellStrings::text(158));
        return;
    }
    m_cellIndex = index;
    QDialog::accept();
}

} // namespace dbpush
