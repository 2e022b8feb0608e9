// One row of the network-anomaly window: a listener's address and CA, the two anomaly points
// with their descriptions, the period and the latency.
#pragma once

#include <QFrame>
#include <QMap>

class QLabel;
class QLineEdit;

namespace plantforge {

class TFrameEditIp;
class TGestRange;

class TFrameAnomaliaRete : public QFrame
{
    Q_OBJECT
public:
    struct RowValues
    {
        QString address; // empty while any octet is
        long long ca = 0, point1 = 0, point2 = 0;
        int period = 5, latency = 10;
    };

    // `points`: automation index -> description of the anomaly points the row may name.
    TFrameAnomaliaRete(int row, const QMap<long long, QString> &points, QWidget *parent);

    void SetRow(const RowValues &values);
    // Empty CA and point edits read as 0; period and latency are clamped to 1..100.
    RowValues GetRow();
    // The first of the CA and point edits whose text is neither empty nor a 32-bit number;
    // null when every one can be read.
    QLineEdit *UnreadableNumber() const;

    // Whether `point` is an automation single point the row may name.
    bool Knows(long long point) const { return m_points.contains(point); }
    TFrameEditIp *Address() const { return FrameEditIpListener; }
    QLineEdit *CommonAddress() const { return EditCA; }

private:
    void describe(QLineEdit *edit, QLineEdit *description);

    QMap<long long, QString> m_points;
    TFrameEditIp *FrameEditIpListener;
    QLineEdit *EditCA, *EditAutSpAnomRete1, *EditDescrSpAnomRete1, *EditAutSpAnomRete2,
        *EditDescrSpAnomRete2, *EditPeriod, *EditLatenza;
    TGestRange *m_period, *m_latency;
};

} // namespace plantforge
