// The About box: program name, version and product code.
#pragma once

#include <QDialog>

namespace plantforge {

class TFrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget *parent = nullptr);
};

} // namespace plantforge
