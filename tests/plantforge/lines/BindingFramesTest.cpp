// The serial-line and Ethernet-port binding frames: which ports a line may take, how the
// choice is stored, and FormatLineNumber.
#include "LinesFixture.h"

#include "plantforge/lines/FormatLineNumber.h"
#include "plantforge/lines/TFrameBindElkan.h"
#include "plantforge/lines/TFrameBindFrenn_ETH.h"
#include "platform/core/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace linestest {
namespace {

using plantforge::CardPortFrame;
using plantforge::FormatLineNumber;
using plantforge::TFrameBindElkan;
using plantforge::TFrameBindFrenn_ETH;
using Shown = CardPortFrame::PortShown;

TEST(FormatLineNumber, ShowsOnePortOrAPortSet)
{
    const std::pair<int, const char *> cases[] = {
        {0, "1"}, {3, "4"}, {0x10, "1"}, {0x30, "1-2"}, {0x50, "1-3"}, {0x80, "4"}, {0xF0, "1-2-3-4"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(FormatLineNumber(value), QLatin1String(text)) << value;
}

// The ports of the selected card as a string: '-' hidden, 'n' no card, 'f' free, 't' taken,
// 'c' chosen.
std::string ports(const CardPortFrame &frame, int n)
{
    std::string out;
    for (int p = 0; p < n; ++p) {
        switch (frame.portShown(p)) {
        case Shown::Hidden: out += '-'; break;
        case Shown::NoCard: out += 'n'; break;
        case Shown::Free: out += 'f'; break;
        case Shown::Taken: out += 't'; break;
        case Shown::Chosen: out += 'c'; break;
        }
    }
    return out;
}

class BindingFrames : public LinesFixture
{
public:
    void bindSerial(long long lineId, long long cardId, int lineElkan)
    {
        db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan, BAUD, PARITY, STOP, "
                     "DATA, SER_TYPE) VALUES (?, ?, ?, 9600, 1, 0, 1, 0)",
                     {lineId, cardId, lineElkan});
    }
    void bindEth(long long lineId, long long cardId)
    {
        db().execute("INSERT INTO PARMS_BIND_Frenn_ETH (ID_PROT, ID_SK, LINE_Frenn) VALUES (?, ?, 0)",
                     {lineId, cardId});
    }
    // Selects the card at `position` of the list as the engineer does.
    static void choose(CardPortFrame &f, int position) { f.ComboBoxLinee()->setCurrentIndex(position); }
    static void port(CardPortFrame &f, int p)
    {
        f.findChild<QPushButton *>(QStringLiteral("BtnPort%1").arg(p + 1))->click();
    }
    std::string rows(long long lineId)
    {
        std::string out;
        platform::db::Statement st = db().prepare(
            "SELECT ID_SK, LINE_Elkan, SER_TYPE FROM PARMS_BIND_Elkan WHERE ID_PROT = ? ORDER BY ID");
        st.bind(1, lineId);
        while (st.step())
            out += std::to_string(st.column(0).toInt()) + ":" + std::to_string(st.column(1).toInt()) +
                   "/" + std::to_string(st.column(2).toInt()) + " ";
        return out;
    }
};

struct SerialCase
{
    const char *name;
    std::set<int> allowed;
    bool multiPort;
    // Sets up the plant and returns the card the line is shown on.
    std::function<long long(BindingFrames &, long long line)> plant;
    std::function<void(TFrameBindElkan &)> act;
    const char *shown;   // the four ports after the actions
    const char *stored;  // "card:LINE_Elkan/SER_TYPE ..." with the card written as "C"
    const char *reloaded; // the four ports of a second frame loading the saved line
};

TEST_F(BindingFrames, SerialFrameTakesPortsAsTheCardsRulesSay)
{
    auto none = [](TFrameBindElkan &) {};
    const SerialCase cases[] = {
        {"dial-up master takes a set of ports", {18, 27}, true,
         [](BindingFrames &t, long long) { return t.card(18, 0, 4); },
         [](TFrameBindElkan &f) { choose(f, 0); port(f, 0); port(f, 2); port(f, 3); port(f, 3); },
         "cfcf", "C:80/0 ", "cfcf"},
        {"backup takes a port pair from port 0 or 2", {5}, false,
         [](BindingFrames &t, long long) { return t.card(5, 0, 2); },
         [](TFrameBindElkan &f) {
             choose(f, 0);
             f.CheckBoxBackup()->setChecked(true);
             port(f, 1); // a pair never starts at port 1 or 3
             port(f, 3);
             port(f, 0);
         },
         "ccff", "C:0/0 C:1/0 ", "ccff"},
        {"another line on a 103 card of type 35 takes the whole card", {33, 35}, false,
         [](BindingFrames &t, long long) {
             const long long c = t.card(35, 0, 3);
             t.bindSerial(t.line(17), c, 2);
             return c;
         },
         [](TFrameBindElkan &f) { choose(f, 0); port(f, 0); }, "tttt", nullptr, nullptr},
        {"another line on a type 33 card takes its port only", {33, 35}, false,
         [](BindingFrames &t, long long) {
             const long long c = t.card(33, 0, 3);
             t.bindSerial(t.line(17), c, 2);
             return c;
         },
         [](TFrameBindElkan &f) {
             choose(f, 0);
             port(f, 2); // taken: nothing happens
             f.ComboBoxTipoInt()->setCurrentIndex(1);
             port(f, 1);
         },
         "fctf", "C:1/1 ", "fctf"},
        {"a line on the Ethernet port of a type 29 card takes its serial ports", {18, 27, 29, 31},
         false,
         [](BindingFrames &t, long long) {
             const long long c = t.card(29, 0, 5);
             t.bindEth(t.line(15), c);
             return c;
         },
         [](TFrameBindElkan &f) { choose(f, 0); port(f, 0); }, "tt--", nullptr, nullptr},
        {"a two-line card shows two ports", {18, 27, 29, 31}, false,
         [](BindingFrames &t, long long) { return t.card(27, 0, 5); },
         [](TFrameBindElkan &f) { choose(f, 0); port(f, 1); }, "fc--", "C:1/0 ", "fc--"},
        {"the line's own binding is chosen, not taken", {5}, false,
         [](BindingFrames &t, long long line) {
             const long long c = t.card(5, 0, 2);
             t.bindSerial(line, c, 3);
             return c;
         },
         none, "fffc", "C:3/0 ", "fffc"},
    };
    for (const SerialCase &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM PARMS_BIND_Elkan");
        db().execute("DELETE FROM PARMS_BIND_Frenn_ETH");
        db().execute("DELETE FROM Equipaggiamento");
        const long long lineId = line(c.multiPort ? 14 : 4);
        const long long cardId = c.plant(*this, lineId);
        {
            TFrameBindElkan frame(db());
            frame.LoadBinding(lineId, c.allowed, c.multiPort);
            c.act(frame);
            EXPECT_EQ(ports(frame, 4), c.shown);
            if (!c.stored)
                continue;
            frame.SaveBinding(lineId);
        }
        std::string expected = c.stored;
        for (std::size_t at; (at = expected.find('C')) != std::string::npos;)
            expected.replace(at, 1, std::to_string(cardId));
        EXPECT_EQ(rows(lineId), expected);
        TFrameBindElkan again(db());
        again.LoadBinding(lineId, c.allowed, c.multiPort);
        EXPECT_EQ(ports(again, 4), c.reloaded);
        EXPECT_EQ(again.GetSelectedBoardId(), cardId);
    }
}

TEST_F(BindingFrames, SerialFrameOffersThe103SettingsAndCaptionsTheCard)
{
    card(27, 0, 1);
    card(33, 0, 2);
    TFrameBindElkan frame(db());
    frame.LoadBinding(line(17), {27, 33}, false);
    EXPECT_EQ(frame.ComboBoxBaud()->count(), 2);
    EXPECT_EQ(frame.ComboBoxBaud()->itemText(1), QStringLiteral("19200"));
    EXPECT_EQ(frame.ComboBoxTipoInt()->itemText(1), QStringLiteral("OpticFiber"));
    EXPECT_FALSE(frame.ComboBoxBaud()->isEnabled()) << "no card selected yet";
    EXPECT_EQ(ports(frame, 4), "nnnn");
    EXPECT_EQ(frame.ComboBoxLinee()->itemText(0), QStringLiteral("SUB: 0; P.C.: 2"));
    choose(frame, 0);
    EXPECT_EQ(frame.findChild<QLabel *>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Frenn+ETH Card"));
    choose(frame, 1);
    EXPECT_EQ(frame.findChild<QLabel *>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Elkan Card"));
    EXPECT_TRUE(frame.ComboBoxBaud()->isEnabled());
}

TEST_F(BindingFrames, SavingWithoutCardOrPortWritesNothing)
{
    const long long lineId = line(4);
    const long long old = card(5, 0, 1);
    bindSerial(lineId, old, 0);
    db().execute("UPDATE Equipaggiamento SET idTipoScheda = 9 WHERE Id_scheda = ?", {old});
    card(5, 0, 2);
    TFrameBindElkan frame(db());
    frame.LoadBinding(lineId, {5}, false);
    EXPECT_THROW(frame.SaveBinding(lineId), platform::SilentAbort);
    choose(frame, 0);
    EXPECT_THROW(frame.SaveBinding(lineId), platform::SilentAbort);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Select a card", "Select a port"}));
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(rows(lineId), std::to_string(old) + ":0/0 ");
}

TEST_F(BindingFrames, ChangingTheCardForgetsThePortsOfTheOldCard)
{
    const long long first = card(5, 0, 1);
    const long long second = card(5, 0, 2);
    const long long lineId = line(4);
    TFrameBindElkan frame(db());
    frame.LoadBinding(lineId, {5}, false);
    choose(frame, 0);
    port(frame, 2);
    choose(frame, 1);
    EXPECT_EQ(ports(frame, 4), "ffff");
    EXPECT_THROW(frame.SaveBinding(lineId), platform::SilentAbort); // no port on the card shown
    port(frame, 1);
    frame.SaveBinding(lineId);
    EXPECT_EQ(rows(lineId), std::to_string(second) + ":1/0 ");
    EXPECT_NE(first, second);
}

TEST_F(BindingFrames, EthernetFrameTakesOnePortPerCard)
{
    const long long shared = card(29, 0, 3);
    const long long frenn = card(27, 0, 5);
    const long long other = card(27, 0, 7);
    bindSerial(line(3), shared, 0); // a serial line on the type 29 card takes its Ethernet port
    bindEth(line(15), other);       // another 104 master line on the third card
    const long long lineId = line(15);
    bindEth(lineId, frenn);
    TFrameBindFrenn_ETH frame(db());
    frame.LoadBinding(lineId, {27, 29});
    EXPECT_FALSE(frame.CheckBoxBackup()->isVisibleTo(&frame));
    EXPECT_EQ(frame.GetSelectedBoardId(), frenn);
    EXPECT_EQ(ports(frame, 1), "c");
    choose(frame, 0);
    port(frame, 0);
    EXPECT_EQ(ports(frame, 1), "t");
    choose(frame, 2);
    port(frame, 0);
    EXPECT_EQ(ports(frame, 1), "t");
    EXPECT_THROW(frame.SaveBinding(lineId), platform::SilentAbort);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Select a port"}));
    // The port of another free card: the one row moves there.
    const long long free = card(27, 1, 2);
    TFrameBindFrenn_ETH again(db());
    again.LoadBinding(lineId, {27, 29});
    choose(again, 3);
    port(again, 0);
    again.SaveBinding(lineId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT = " +
                    std::to_string(lineId)),
              1);
    EXPECT_EQ(count("SELECT ID_SK FROM PARMS_BIND_Frenn_ETH WHERE ID_PROT = " +
                    std::to_string(lineId)),
              free);
}

} // namespace
} // namespace linestest
