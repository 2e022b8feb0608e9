// Dialog 100, "About Quenlo VRNO/RTU Download".
#pragma once

#include <QDialog>

namespace dbpush {

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace dbpush
