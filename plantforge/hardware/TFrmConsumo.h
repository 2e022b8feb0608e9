// "Power Consumption": the power budget of the plant, computed when the form is created.
#pragma once

#include <QWidget>

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrmConsumo : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmConsumo(platform::db::Connection &db, QWidget *parent = nullptr);
};

} // namespace plantforge
