// The IP address frame: the notations it reads, octets held to 0..255 while typing, the focus
// moves of "." and backspace, and the canonical text and 32-bit value it gives.
#include "LinesFixture.h"

#include "plantforge/core/Ipv4Address.h"

#include <QSignalSpy>

namespace linestest {
namespace {

using plantforge::Ipv4Address;
using plantforge::TFrameEditIp;

QStringList octets(const TFrameEditIp &f)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << f.Edit(i)->text();
    return out;
}

struct Notation
{
    const char *name;
    const char *text;
    const char *shown; // the four octets as the frame shows them
};

TEST(TFrameEditIp, ReadsTheNotationsOfTheSocketsParser)
{
    const Notation cases[] = {
        {"empty", "", ",,,"},
        {"dotted", "192.168.1.20", "192,168,1,20"},
        {"letters", "router", "255,255,255,255"},
        {"octal part", "010.0.0.1", "8,0,0,1"},
        {"two parts", "10.1", "10,0,0,1"},
        {"three parts", "10.1.258", "10,1,1,2"},
        {"one number", "167772161", "10,0,0,1"},
        {"hexadecimal", "0x0A.0.0.0x1", "10,0,0,1"},
        {"octet above 255", "1.2.3.256", "255,255,255,255"},
        {"bad octal digit", "09.0.0.1", "255,255,255,255"},
        {"five parts", "1.2.3.4.5", "255,255,255,255"},
        {"empty part", "1..3.4", "255,255,255,255"},
    };
    for (const Notation &c : cases) {
        SCOPED_TRACE(c.name);
        TFrameEditIp frame(QStringLiteral("FrameEditIp"));
        frame.SetIpText(QLatin1String(c.text));
        EXPECT_EQ(octets(frame).join(u','), QLatin1String(c.shown));
    }
}

TEST(TFrameEditIp, GivesCanonicalTextAndValue)
{
    TFrameEditIp frame(QStringLiteral("FrameEditIp"));
    frame.SetIpText(QStringLiteral("10.0.0.1"));
    EXPECT_EQ(frame.GetIpText(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(frame.GetIpValue(), 10u * (1u << 24) + 1u);
    // An octet with leading zeros is stored without them: one address, one text.
    frame.Edit(2)->setText(QStringLiteral("010"));
    EXPECT_EQ(frame.GetIpText(), QStringLiteral("10.0.10.1"));
    frame.Edit(2)->clear();
    EXPECT_EQ(frame.GetIpText(), QString());
    EXPECT_EQ(frame.GetIpValue(), 0u);
    frame.SetEditsEnabled(false);
    frame.Edit(2)->setText(QStringLiteral("7"));
    EXPECT_FALSE(frame.Edit(0)->isEnabled());
    EXPECT_EQ(frame.GetIpText(), QStringLiteral("10.0.7.1"));
    EXPECT_EQ(Ipv4Address::canonical(QStringLiteral("192.168.001.020")),
              QStringLiteral("192.168.1.20"));
    EXPECT_EQ(Ipv4Address::canonical(QStringLiteral("no address")), QStringLiteral("no address"));
}

class TypingIntoTheFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(300, 60);
        m_frame = new TFrameEditIp(QStringLiteral("FrameEditIp"), &m_host);
        activate(&m_host);
    }
    QWidget m_host;
    TFrameEditIp *m_frame = nullptr;
};

TEST_F(TypingIntoTheFrame, DotsMoveToTheNextOctetAndInsertNothing)
{
    QSignalSpy changes(m_frame, &TFrameEditIp::ipChanged);
    typeIp(m_frame, QStringLiteral("192.168.001.20"));
    EXPECT_EQ(octets(*m_frame).join(u','), QStringLiteral("192,168,001,20"));
    EXPECT_EQ(m_frame->GetIpText(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(QApplication::focusWidget(), m_frame->Edit(3));
    // A dot in the last octet does nothing; letters and blanks are swallowed.
    typeKeys(QStringLiteral(".x -"));
    EXPECT_EQ(m_frame->Edit(3)->text(), QStringLiteral("20"));
    EXPECT_GE(changes.count(), 11);
}

TEST_F(TypingIntoTheFrame, ClampsAnOctetAbove255)
{
    typeIp(m_frame, QStringLiteral("300.0.0.999"));
    EXPECT_EQ(octets(*m_frame).join(u','), QStringLiteral("255,0,0,255"));
    EXPECT_EQ(m_frame->GetIpValue(), 0xFF0000FFu);
}

TEST_F(TypingIntoTheFrame, BackspaceInAnEmptyOctetMovesLeft)
{
    typeIp(m_frame, QStringLiteral("10.20."));
    ASSERT_EQ(QApplication::focusWidget(), m_frame->Edit(2));
    typeKeys(QStringLiteral("\b"));
    EXPECT_EQ(QApplication::focusWidget(), m_frame->Edit(1));
    // Backspace now edits the second octet; emptied, the next one moves on to the first.
    typeKeys(QStringLiteral("\b\b\b"));
    EXPECT_EQ(m_frame->Edit(1)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), m_frame->Edit(0));
    EXPECT_EQ(m_frame->GetIpText(), QString());
}

} // namespace
} // namespace linestest
