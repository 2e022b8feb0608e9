// The arming summary: the first twenty arming rows side by side, each with its trigger
// bitstring and its load and their descriptions. It changes nothing.
#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFormArmamenti : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 20;

    TFormArmamenti(platform::db::Connection &db, QWidget *parent);
};

} // namespace plantforge
