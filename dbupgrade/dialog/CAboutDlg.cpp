// The About box: name, version and owner line.
#include "dbupgrade/dialog/CAboutDlg.h"

#include "dbupgrade/dialog/DialogTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dbupgrade {

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(DialogTexts::aboutCaption());
    auto *name = new QLabel(DialogTexts::aboutVersion(), this);
    name->setObjectName(QStringLiteral("StaticAboutVersion"));
    auto *owner = new QLabel(DialogTexts::ownerNotice(), this);
    owner->setObjectName(QStringLiteral("StaticAboutOwner"));
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("LineAbout"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(owner);
    layout->addWidget(line);
    layout->addLayout(buttons);
}

} // namespace dbupgrade
