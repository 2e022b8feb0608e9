// A row of the network-anomaly window.
#include "plantforge/automation/TFrameAnomaliaRete.h"

#include "plantforge/core/WholeNumber.h"
#include "plantforge/automation/AutomationPoints.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TFrameEditIp.h"
#include "plantforge/framework/TGestRange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace plantforge {

TFrameAnomaliaRete::TFrameAnomaliaRete(int row, const QMap<long long, QString> &points,
                                       QWidget *parent)
    : QFrame(parent), m_points(points)
{
    setObjectName(QStringLiteral("FrameAnomaliaRete%1").arg(row));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(makeNamed<QLabel>(this, "LabelRow",
                                      QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'))));
    // The address frame names its own parts after itself: numbered by row, so that the
    // twenty rows' octet edits keep names of their own.
    FrameEditIpListener = new TFrameEditIp(QStringLiteral("FrameEditIpListener%1").arg(row), this);
    line->addWidget(FrameEditIpListener);
    EditCA = makeNamed<QLineEdit>(this, "EditCA");
    EditCA->setMaxLength(5);
    line->addWidget(EditCA);
    EditAutSpAnomRete1 = makeNamed<QLineEdit>(this, "EditAutSpAnomRete1");
    EditDescrSpAnomRete1 = makeNamed<QLineEdit>(this, "EditDescrSpAnomRete1");
    EditAutSpAnomRete2 = makeNamed<QLineEdit>(this, "EditAutSpAnomRete2");
    EditDescrSpAnomRete2 = makeNamed<QLineEdit>(this, "EditDescrSpAnomRete2");
    for (QLineEdit *e : {EditAutSpAnomRete1, EditDescrSpAnomRete1, EditAutSpAnomRete2,
                         EditDescrSpAnomRete2})
        line->addWidget(e);
    const auto spin = [this, line](const char *edit, const char *up, const char *down) {
        auto *e = makeNamed<QLineEdit>(this, QLatin1String(edit));
        auto *u = makeSpinButton(this, QLatin1String(up), QStringLiteral("+"));
        auto *d = makeSpinButton(this, QLatin1String(down), QStringLiteral("-"));
        line->addWidget(e);
        line->addWidget(u);
        line->addWidget(d);
        return std::make_pair(e, new TGestRange(e, u, d, 1, 100, 1, 1));
    };
    std::tie(EditPeriod, m_period) = spin("EditPeriod", "BtnUpPeriod", "BtnDwPeriod");
    std::tie(EditLatenza, m_latency) = spin("EditLatenza", "BtnUpLatenza", "BtnDwLatenza");
    for (QLineEdit *e : {EditCA, EditAutSpAnomRete1, EditAutSpAnomRete2})
        acceptDigitsOnly(e);
    for (QLineEdit *d : {EditDescrSpAnomRete1, EditDescrSpAnomRete2})
        d->setReadOnly(true);
    connect(EditAutSpAnomRete1, &QLineEdit::textChanged, this,
            [this] { describe(EditAutSpAnomRete1, EditDescrSpAnomRete1); });
    connect(EditAutSpAnomRete2, &QLineEdit::textChanged, this,
            [this] { describe(EditAutSpAnomRete2, EditDescrSpAnomRete2); });
}

void TFrameAnomaliaRete::describe(QLineEdit *edit, QLineEdit *description)
{
    const std::optional<long long> n = WholeNumber::parse(edit->text());
    description->setText(n ? m_points.value(*n) : QString());
}

void TFrameAnomaliaRete::SetRow(const RowValues &v)
{
    FrameEditIpListener->SetIpText(v.address);
    EditCA->setText(QString::number(v.ca));
    EditAutSpAnomRete1->setText(QString::number(v.point1));
    EditAutSpAnomRete2->setText(QString::number(v.point2));
    m_period->SetValue(v.period);
    m_latency->SetValue(v.latency);
}

QLineEdit *TFrameAnomaliaRete::UnreadableNumber() const
{
    for (QLineEdit *e : {EditCA, EditAutSpAnomRete1, EditAutSpAnomRete2}) {
        if (!e->text().isEmpty() && !WholeNumber::parse(e->text()))
            return e;
    }
    return nullptr;
}

TFrameAnomaliaRete::RowValues TFrameAnomaliaRete::GetRow()
{
    // A free row's empty edits are no fault: they read as 0.
    const auto number = [](QLineEdit *e) { return WholeNumber::parse(e->text()).value_or(0); };
    return {FrameEditIpListener->GetIpText(), number(EditCA),  number(EditAutSpAnomRete1),
            number(EditAutSpAnomRete2),       m_period->GetValue(false), m_latency->GetValue(false)};
}

} // namespace plantforge
