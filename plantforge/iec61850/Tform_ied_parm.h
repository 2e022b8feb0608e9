// "IED Parameters": the names under which the RTU is known in its own CID file (IED and access
// point), asked for by the hosted entries before they write the CID file.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace platform::db {
class Connection;
}

namespace plantforge::iec61850 {

class Tform_ied_parm : public QDialog
{
    Q_OBJECT
public:
    explicit Tform_ied_parm(platform::db::Connection &db, QWidget *parent = nullptr);

    QLineEdit *EditNameIED, *EditNameAP;
    QPushButton *ButtonOk, *ButtonCancel;

public slots:
    void ButtonOkClick();
    void ButtonCancelClick();

private:
    platform::db::Connection &m_db;
};

} // namespace plantforge::iec61850
