// The About box with the board programs' product codes and firmware versions.
#include "dbpush/link/CAboutDlg.h"

#include "dbpush/boards/BoardProgramVersions.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace dbpush {

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("About Quenlo VRNO/RTU Download"));
    setFont(QFont(QStringLiteral("Courier New"), 9));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Quenlo VRNO/RTU Download Version 01.12.02"), this));
    struct Line
    {
        const char *id;
        const char *format;
        std::string code;
        std::string fw;
    };
    const Line lines[] = {
        {"1015", "Elkan Brix/Brax   Prod.Code %1  Fw.Ver. >= %2", GetBrixBoardProductCode(),
         GetBrixBoardFwVersion()},
        {"1016", "Elkan 101/104 Prod.Code %1  Fw.Ver. >= %2", GetIecBoardProductCode(),
         GetIecBoardFwVersion()},
        {"1018", "Elkan Modbus      Prod.Code %1  Fw.Ver. >= %2", GetModbusBoardProductCode(),
         GetModbusBoardFwVersion()},
    };
    for (const Line &l : lines) {
        auto *label = new QLabel(QString::fromLatin1(l.format).arg(
                                     QString::fromStdString(l.code), QString::fromStdString(l.fw)),
                                 this);
        label->setObjectName(QString::fromLatin1(l.id));
        layout->addWidget(label);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace dbpush
