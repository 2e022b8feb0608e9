// The static routes of one Ethernet port, edited in nine rows; the caller's list changes only
// through StoreRoutes after Ok. The dialog never touches the database.
#pragma once

#include "plantforge/lines/TEthRouteInfo.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QLineEdit;

namespace plantforge {

class TFrameEditIp;

class TFormETHRouting : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 9;

    explicit TFormETHRouting(QWidget *parent = nullptr);

    void InitRoutes(int port, const std::vector<TEthRouteInfo> &routes, const QString &address,
                    const QString &mask);
    // The first row that fails shows its message and gives false; rows without a complete
    // destination are not checked (emptying a destination deletes its route on Ok).
    bool ValidateRoutes();
    // The routes of the other ports in their order, then the filled rows of this port.
    void StoreRoutes(std::vector<TEthRouteInfo> &routes) const;

private:
    struct Row
    {
        QComboBox *type;
        TFrameEditIp *dst, *gtw, *msk;
    };
    void ButtonOkClick();

    int m_port = 0;
    std::vector<TEthRouteInfo> m_copy;
    // Routes of the port past the ninth, which no row can show; kept as they are.
    std::vector<TEthRouteInfo> m_beyondRows;
    std::array<Row, kRows> m_rows{};
    QLineEdit *m_textDest, *m_textGtw, *m_textMsk;
};

} // namespace plantforge
