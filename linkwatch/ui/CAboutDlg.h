// The About box of linkwatch.
#pragma once

#include <QDialog>

namespace linkwatch {

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace linkwatch
