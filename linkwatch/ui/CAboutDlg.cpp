// The About box: the program's icon, name and version, and OK.
#include "linkwatch/ui/CAboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace linkwatch {

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("About linkwatch"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("IconAbout"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto *version = new QLabel(QStringLiteral("linkwatch Version 1.0"), this);
    version->setObjectName(QStringLiteral("StaticAboutVersion"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(version, 1);
    top->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
}

} // namespace linkwatch
