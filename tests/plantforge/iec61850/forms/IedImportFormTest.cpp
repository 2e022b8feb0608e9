// "IED to import" on the addresses of a real SCD file: which IEDs start chosen, what the edits
// show, the CID file's single choice and the checks of "Import".
#include "plantforge/iec61850/TFormIedImport.h"

#include "plantforge/lines/TFrameEditIp.h"
#include "platform/ui/MessageBoxHook.h"
#include "support/SclSamples.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace plantforge::iec61850;

namespace {

AddressMap fileAddresses()
{
    auto read = plantforge::scl::readSclFile(support::sclSample("valid2007B4.scd"));
    EXPECT_TRUE(read.ok) << read.error;
    AddressMap ieds;
    std::map<std::string, plantforge::scl::TGseAddrInfo> gse;
    plantforge::scl::ReadSclCommunication(read.file, ieds, gse);
    return ieds;
}

IedMap configuredIed2()
{
    TCnfIEDRec r;
    r.IedName = "IED2";
    r.RemIpAddr = "10.0.0.2";
    r.Psel = std::int32_t(0x80000001u);
    r.Ssel = 2;
    r.Tsel = 0x1F;
    return {{"IED2", r}};
}

QTreeWidgetItem *item(TFormIedImport &f, const char *name)
{
    const auto found = f.ListViewIED->findItems(QLatin1String(name), Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

std::vector<std::string> bold(TFormIedImport &f)
{
    std::vector<std::string> names;
    for (int i = 0; i < f.ListViewIED->topLevelItemCount(); ++i)
        if (f.ListViewIED->topLevelItem(i)->font(0).bold())
            names.push_back(f.ListViewIED->topLevelItem(i)->text(0).toStdString());
    return names;
}

void select(TFormIedImport &f, const char *name)
{
    QTreeWidgetItem *i = item(f, name);
    ASSERT_NE(i, nullptr) << name;
    f.ListViewIED->setCurrentItem(i);
}

std::vector<QString> edits(TFormIedImport &f)
{
    return {f.EditIEDName->text(), f.FrameEditIEDIpAddr->GetIpText(), f.EditPSEL->text(),
            f.EditSSEL->text(), f.EditTSEL->text()};
}

} // namespace

TEST(IedImportForm, ConfiguredIedStartsChosenWithItsAddressAndOkAddsTheShownOne)
{
    AddressMap addresses = fileAddresses();
    ASSERT_EQ(addresses.size(), 3u);
    const std::string ied1Ip = addresses["IED1"].IpAddress;
    ASSERT_EQ(ied1Ip, "192.168.210.111");
    TFormIedImport form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("IED to import"));
    EXPECT_EQ(edits(form), (std::vector<QString>{"", "", "00000001", "0001", "0001"}));
    form.Setup(addresses, configuredIed2(), false);
    ASSERT_EQ(form.ListViewIED->topLevelItemCount(), 3);
    EXPECT_EQ(bold(form), std::vector<std::string>{"IED2"});
    // The configured address replaces the file's, in the list and in the caller's map.
    EXPECT_EQ(item(form, "IED2")->text(1), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(addresses["IED2"].IpAddress, "10.0.0.2");
    EXPECT_EQ(item(form, "IED1")->text(1), QString::fromStdString(ied1Ip));

    select(form, "IED2");
    EXPECT_EQ(edits(form), (std::vector<QString>{"IED2", "10.0.0.2", "80000001", "0002", "001F"}));
    select(form, "IED1");
    EXPECT_EQ(edits(form), (std::vector<QString>{"IED1", QString::fromStdString(ied1Ip), "00000001",
                                                 "0001", "0001"}));
    form.EditSSEL->setText(QStringLiteral("00A0"));
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    AddressMap chosen;
    form.GetSelection(chosen);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen["IED1"].IpAddress, ied1Ip);
    EXPECT_EQ(chosen["IED1"].SSel, 0xA0);
    EXPECT_EQ(chosen["IED2"].PSel, std::int32_t(0x80000001u));
    EXPECT_EQ(chosen["IED2"].TSel, 0x1F);
}

TEST(IedImportForm, CidFileChoosesOneIedAndImportChecksItsInput)
{
    platform::ui::MessageBoxHook boxes;
    AddressMap addresses = fileAddresses();
    TFormIedImport form;
    form.Setup(addresses, configuredIed2(), true);
    EXPECT_TRUE(bold(form).empty());
    form.ButtonImport->click();
    select(form, "IED1");
    form.FrameEditIEDIpAddr->SetIpText(QString());
    form.ButtonImport->click();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Select a IED"));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("IED IP Address must be configured"));
    for (const auto &b : boxes.boxes()) {
        EXPECT_EQ(b.caption, QStringLiteral("ERROR"));
        EXPECT_EQ(b.icon, platform::ui::Icon::Error);
    }
    EXPECT_TRUE(bold(form).empty());

    form.FrameEditIEDIpAddr->SetIpText(QStringLiteral("10.1.1.1"));
    form.ButtonImport->click();
    EXPECT_EQ(bold(form), std::vector<std::string>{"IED1"});
    EXPECT_EQ(item(form, "IED1")->text(1), QStringLiteral("10.1.1.1"));
    select(form, "IED3");
    form.ButtonImport->click();
    EXPECT_EQ(bold(form), std::vector<std::string>{"IED3"});
    form.ButtonCanc->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    AddressMap chosen;
    form.GetSelection(chosen);
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.count("IED3"), 1u);
}

TEST(IedImportForm, SelectorEditsTakeUpperCaseHexOnly)
{
    TFormIedImport form;
    struct Case { QLineEdit *edit; const char *typed; const char *shown; };
    const Case cases[] = {{form.EditPSEL, "a1B2c3D4E5F6", "1B23D4E5"},
                          {form.EditSSEL, "zzFF9", "FF9"},
                          {form.EditTSEL, "12345", "1234"}};
    for (const Case &c : cases) {
        c.edit->clear();
        QTest::keyClicks(c.edit, QLatin1String(c.typed));
        EXPECT_EQ(c.edit->text(), QLatin1String(c.shown)) << c.typed;
    }
    struct Format { std::int32_t value; int width; const char *text; };
    const Format formats[] = {{1, 8, "00000001"}, {0x1F, 4, "001F"}, {std::int32_t(0xFFFFFFFFu), 8, "FFFFFFFF"},
                              {0x2A, 2, "2A"}, {0x12345, 4, "12345"}};
    for (const Format &f : formats)
        EXPECT_EQ(TFormIedImport::FormatSelector(f.value, f.width), QLatin1String(f.text));
}
