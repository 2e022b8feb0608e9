// Static routes dialog.
#include "plantforge/lines/TFormETHRouting.h"

#include "plantforge/core/Messages.h"
#include "plantforge/lines/TFrameEditIp.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kHostDestination = 1118;
constexpr int kNetDestination = 1119;
constexpr int kHostWithMask = 1120;
// The catalogue has no text for a network route without mask.
const char *const kNetWithoutMask = "Mask must be configured for net destinations";

QString two(int k)
{
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000")) + 16);
    return e;
}

} // namespace

TFormETHRouting::TFormETHRouting(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormETHRouting"));
    setWindowTitle(QStringLiteral("ETH Routing"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const char *headers[] = {"Destination Type", "Destination", "Gateway", "Mask"};
    for (int c = 0; c < 4; ++c) {
        auto *h = new QLabel(QLatin1String(headers[c]), this);
        h->setObjectName(QStringLiteral("LabelHeader") + QString::number(c + 1));
        grid->addWidget(h, 0, c);
    }
    m_textDest = readOnly(this, "TextDest");
    m_textGtw = readOnly(this, "TextGtw");
    m_textMsk = readOnly(this, "TextMsk");
    m_textGtw->setText(QStringLiteral("0.0.0.0"));
    grid->addWidget(m_textDest, 1, 1);
    grid->addWidget(m_textGtw, 1, 2);
    grid->addWidget(m_textMsk, 1, 3);
    for (int k = 0; k < kRows; ++k) {
        Row &r = m_rows[k];
        r.type = new QComboBox(this);
        r.type->setObjectName(QStringLiteral("ComboBoxDstType") + two(k + 1));
        r.type->addItems({QStringLiteral("HOST"), QStringLiteral("NET")});
        r.dst = new TFrameEditIp(QStringLiteral("FrameEditIpDst") + two(k + 1), this);
        r.gtw = new TFrameEditIp(QStringLiteral("FrameEditIpGtw") + two(k + 1), this);
        r.msk = new TFrameEditIp(QStringLiteral("FrameEditIpMsk") + two(k + 1), this);
        grid->addWidget(r.type, k + 2, 0);
        grid->addWidget(r.dst, k + 2, 1);
        grid->addWidget(r.gtw, k + 2, 2);
        grid->addWidget(r.msk, k + 2, 3);
    }
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFormETHRouting::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormETHRouting::InitRoutes(int port, const std::vector<TEthRouteInfo> &routes,
                                 const QString &address, const QString &mask)
{
    m_textDest->setText(address);
    m_textMsk->setText(mask);
    m_port = port;
    m_copy = routes;
    m_beyondRows.clear();
    int k = 0;
    for (const TEthRouteInfo &r : m_copy) {
        if (r.ETH_PORT != port)
            continue;
        if (k == kRows) {
            m_beyondRows.push_back(r);
            continue;
        }
        m_rows[k].type->setCurrentIndex(r.TYPE == 2 ? 1 : 0);
        m_rows[k].dst->SetIpText(r.DST);
        m_rows[k].gtw->SetIpText(r.GTW);
        m_rows[k].msk->SetIpText(r.MSK);
        ++k;
    }
    for (; k < kRows; ++k) {
        m_rows[k].type->setCurrentIndex(0);
        for (TFrameEditIp *f : {m_rows[k].dst, m_rows[k].gtw, m_rows[k].msk})
            f->SetIpText({});
    }
}

bool TFormETHRouting::ValidateRoutes()
{
    for (const Row &r : m_rows) {
        if (r.dst->GetIpText().isEmpty())
            continue;
        const std::uint32_t d = r.dst->GetIpValue();
        const std::uint32_t m = r.msk->GetIpValue();
        auto refuse = [&](int message) {
            ShowErrorMessage(message, this);
            r.dst->Edit(0)->setFocus();
            return false;
        };
        if (r.type->currentIndex() == 0) {
            const std::uint32_t last = d & 0xFF;
            if (last == 0 || last == 255)
                return refuse(kHostDestination);
            if (m != 0)
                return refuse(kHostWithMask);
        } else {
            if (m == 0 && d != 0) {
                platform::ui::errorBox(this, ProgramFileName(), QLatin1String(kNetWithoutMask));
                r.dst->Edit(0)->setFocus();
                return false;
            }
            if ((d & ~m) != 0)
                return refuse(kNetDestination);
        }
    }
    return true;
}

void TFormETHRouting::ButtonOkClick()
{
    if (ValidateRoutes())
        accept();
}

void TFormETHRouting::StoreRoutes(std::vector<TEthRouteInfo> &routes) const
{
    routes.clear();
    for (const TEthRouteInfo &r : m_copy)
        if (r.ETH_PORT != m_port)
            routes.push_back(r);
    for (const Row &r : m_rows) {
        if (r.dst->GetIpText().isEmpty())
            continue;
        routes.push_back({m_port, r.type->currentIndex() + 1, r.dst->GetIpText(),
                          r.gtw->GetIpText(), r.msk->GetIpText()});
    }
    routes.insert(routes.end(), m_beyondRows.begin(), m_beyondRows.end());
}

} // namespace plantforge
