// The static routes dialog: host and network rules, which rows are stored and in what order.
#include "LinesFixture.h"

#include "plantforge/lines/TFormETHRouting.h"

#include <QComboBox>

namespace linestest {
namespace {

using plantforge::TEthRouteInfo;
using plantforge::TFormETHRouting;
using plantforge::TFrameEditIp;

class StaticRoutes : public LinesFixture
{
protected:
    void SetUp() override
    {
        LinesFixture::SetUp();
        m_dialog = std::make_unique<TFormETHRouting>();
        activate(m_dialog.get());
    }
    TFrameEditIp *frame(const char *what, int row)
    {
        return find<TFrameEditIp>(m_dialog.get(),
                                  QStringLiteral("FrameEditIp%1%2").arg(QLatin1String(what)).arg(row, 2, 10, QLatin1Char('0')));
    }
    // Types one row as the engineer does: type, destination, gateway, mask.
    void typeRow(int row, int type, const QString &dst, const QString &gtw, const QString &msk)
    {
        find<QComboBox>(m_dialog.get(), QStringLiteral("ComboBoxDstType%1").arg(row, 2, 10, QLatin1Char('0')))
            ->setCurrentIndex(type - 1);
        typeIp(frame("Dst", row), dst);
        typeIp(frame("Gtw", row), gtw);
        typeIp(frame("Msk", row), msk);
    }
    std::unique_ptr<TFormETHRouting> m_dialog;
};

struct RouteCase
{
    const char *name;
    int type;
    const char *dst, *msk;
    const char *message; // empty: accepted
};

TEST_F(StaticRoutes, HostAndNetworkRoutesFollowTheirRules)
{
    const RouteCase cases[] = {
        {"host ending in 0", 1, "10.0.0.0", "", "Invalid IP address for host destination"},
        {"host ending in 255", 1, "10.0.0.255", "", "Invalid IP address for host destination"},
        {"host with mask", 1, "10.0.0.7", "255.255.255.0", "Mask can't be configured for host destinations"},
        {"host without mask", 1, "10.0.0.7", "", ""},
        {"network address", 2, "10.1.0.0", "255.255.0.0", ""},
        {"network with host bits", 2, "10.1.2.0", "255.255.0.0", "Invalid IP address for net destination"},
        {"network without mask", 2, "10.1.0.0", "", "Mask must be configured for net destinations"},
        {"default route", 2, "0.0.0.0", "", ""},
        {"default route with zero mask", 2, "0.0.0.0", "0.0.0.0", ""},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        m_dialog->InitRoutes(0, {}, QStringLiteral("10.0.0.1"), QStringLiteral("255.0.0.0"));
        typeRow(1, c.type, QLatin1String(c.dst), QStringLiteral("10.0.0.254"), QLatin1String(c.msk));
        const bool ok = m_dialog->ValidateRoutes();
        EXPECT_EQ(ok, *c.message == 0);
        EXPECT_EQ(boxTexts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(StaticRoutes, ThePortsRoutesGoToTheEndInRowOrder)
{
    const std::vector<TEthRouteInfo> stored = {
        {0, 1, "10.0.0.7", "", "0.0.0.0"},
        {4, 2, "192.168.4.0", "192.168.0.1", "255.255.255.0"},
        {1, 1, "10.1.0.9", "", "0.0.0.0"},
        {4, 1, "192.168.9.9", "", "0.0.0.0"},
    };
    m_dialog->InitRoutes(4, stored, QStringLiteral("192.168.0.2"), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(frame("Dst", 2)->GetIpText(), QStringLiteral("192.168.9.9"));
    EXPECT_EQ(frame("Dst", 3)->GetIpText(), QString());
    // Emptying an octet of a destination deletes its route; a new row is added.
    frame("Dst", 1)->Edit(3)->clear();
    typeRow(3, 2, QStringLiteral("0.0.0.0"), QStringLiteral("192.168.0.1"), QString());
    ASSERT_TRUE(m_dialog->ValidateRoutes());
    std::vector<TEthRouteInfo> routes = stored;
    m_dialog->StoreRoutes(routes);
    const std::vector<TEthRouteInfo> expected = {
        {0, 1, "10.0.0.7", "", "0.0.0.0"},
        {1, 1, "10.1.0.9", "", "0.0.0.0"},
        {4, 1, "192.168.9.9", "", "0.0.0.0"},
        {4, 2, "0.0.0.0", "192.168.0.1", ""},
    };
    ASSERT_EQ(routes.size(), expected.size());
    for (std::size_t i = 0; i < routes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(routes[i].ETH_PORT, expected[i].ETH_PORT);
        EXPECT_EQ(routes[i].TYPE, expected[i].TYPE);
        EXPECT_EQ(routes[i].DST, expected[i].DST);
        EXPECT_EQ(routes[i].GTW, expected[i].GTW);
        EXPECT_EQ(routes[i].MSK, expected[i].MSK);
    }
}

} // namespace
} // namespace linestest
