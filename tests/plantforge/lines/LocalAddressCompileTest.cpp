// Addresses and static routes saved by the hub, compiled by the download program's
// general-block steps into the fields the RTU reads.
#ifdef VRNO_WITH_GENERAL_BLOCK

#include "LinesFixture.h"
#include "support/HexCompare.h"
#include "support/ModalHelper.h"

#include "dbpush/compiler/CompileMaps.h"
#include "dbpush/compiler/CompileMessageList.h"
#include "dbpush/compiler/GeneralBlock.h"
#include "dbpush/compiler/GeneralBlockWriter.h"
#include "dbpush/compiler/PlantProblems.h"
#include "dbpush/compiler/PlantReader.h"
#include "plantforge/lines/LineFormRegistry.h"
#include "plantforge/lines/TFormETHRouting.h"
#include "plantforge/lines/TFrmConfProtocols.h"

#include <QComboBox>
#include <QPushButton>

namespace linestest {
namespace {

using plantforge::TFrameEditIp;

class LocalAddressCompile : public LinesFixture
{
};

TEST_F(LocalAddressCompile, TheGeneralBlockHoldsWhatTheHubSaved)
{
    plantforge::LineFormRegistry forms;
    auto *hub = new plantforge::TFrmConfProtocols(db(), &forms);
    hub->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<QWidget> owner(hub);
    activate(hub);
    typeIp(find<TFrameEditIp>(hub, QStringLiteral("FrameEditIpPortA1")), QStringLiteral("10.0.0.1"));
    typeIp(find<TFrameEditIp>(hub, QStringLiteral("FrameEditIpMaskA1")), QStringLiteral("255.255.255.0"));
    typeIp(find<TFrameEditIp>(hub, QStringLiteral("FrameEditIpPortC1A")), QStringLiteral("172.016.000.005"));
    typeIp(find<TFrameEditIp>(hub, QStringLiteral("FrameEditIpMaskC1A")), QStringLiteral("255.255.0.0"));
    support::whenModal<plantforge::TFormETHRouting>([](plantforge::TFormETHRouting &d) {
        activate(&d);
        d.findChild<QComboBox *>(QStringLiteral("ComboBoxDstType01"))->setCurrentIndex(1);
        typeIp(d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpDst01")), QStringLiteral("192.168.4.0"));
        typeIp(d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpGtw01")), QStringLiteral("10.0.0.254"));
        typeIp(d.findChild<TFrameEditIp *>(QStringLiteral("FrameEditIpMsk01")), QStringLiteral("255.255.255.0"));
        d.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    });
    click(hub, QStringLiteral("ButtonAddRouteC1A"));
    click(hub, QStringLiteral("ButtonOk"));
    ASSERT_FALSE(hub->isVisible()) << (boxTexts().empty() ? std::string("no box") : boxTexts()[0]);

    platform::db::Connection plant = platform::db::Connection::open(db().path());
    dbpush::CompileMessageList messages;
    dbpush::PlantProblems problems{messages};
    dbpush::CompileMaps maps;
    dbpush::PlantReader reader(plant);
    const dbpush::GeneralBlockInput in = reader.generalBlockInput(maps, problems);
    dbpush::GeneralBlockFields fields;
    dbpush::GeneralBlockWriter writer(fields, problems);
    std::uint32_t flags = 0;
    writer.FillAddresses(in.comunications, {}, flags);
    writer.FillEthRoutes(in.ethRoutes);
    dbpush::GeneralBlock block;
    block.assign(fields);
    EXPECT_TRUE(messages.lines().empty());
    const auto at = [&](std::size_t offset, std::size_t n) { return block.bytes().subspan(offset, n); };
    // 485: IPv4 of CPU 1 port A; 4584 + 60: its mask in the port record.
    EXPECT_TRUE(support::sameBytes("0A 00 00 01", at(485, 4)));
    EXPECT_TRUE(support::sameBytes("FF FF FF 00", at(4584 + 60, 4)));
    // 6457 + 148: the ETH 1 record of CPU 1, its address and mask, then its first route:
    // BE16 kind 1 (network), destination, gateway, mask.
    EXPECT_TRUE(support::sameBytes("AC 10 00 05 FF FF 00 00", at(6605, 8)));
    EXPECT_TRUE(support::sameBytes("00 01 C0 A8 04 00 0A 00 00 FE FF FF FF 00", at(6613, 14)));
}

} // namespace
} // namespace linestest

#endif
