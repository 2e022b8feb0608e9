// The About box of dbupgrade.
#pragma once

#include <QDialog>

namespace dbupgrade {

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace dbupgrade
