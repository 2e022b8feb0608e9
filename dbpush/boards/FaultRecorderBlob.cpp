#include "dbpush/boards/FaultRecorderBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/PlantProblems.h"

#include "plant/CardKinds.h"
#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <bit>
#include <string>

namespace dbpush {
namespace {

// The card type of a fault recorder's kind byte: the catalogue's blob card of that byte.
int recorderType(int cardCode)
{
    for (const plant::CardKind &k : plant::kCardKinds)
        if (k.blob && k.cellKind == cardCode)
            return k.type;
    throw platform::Error("no fault recorder has the kind byte " + std::to_string(cardCode));
}

using platform::ByteWriter;
using platform::db::Recordset;

constexpr std::size_t kParams = 27;
constexpr std::size_t kDigital = 88;
constexpr std::size_t kAnalog = 94;
constexpr int kVolts[] = {24, 48, 60, 110, 125, 220, 250};

// The description padded with blanks as the card's display expects, cut to 80 bytes.
void description(ByteWriter &out, const Recordset &rs)
{
    out.fixedText(BoardSql::Text(rs, "DESCR") + std::string(47, ' '), 80);
}

// The first n characters of UTF-8 text, never cutting one apart.
std::string firstCharacters(const std::string &utf8, std::size_t n)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A byte that does not continue a character starts one.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && chars++ == n)
            return utf8.substr(0, i);
    }
    return utf8;
}

std::string trimRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

void writeParams(BoardBuild &b, ByteWriter &out, std::uint8_t digital, std::uint8_t analog,
                 std::uint32_t length, bool &intf)
{
    Recordset p(b.db, "SELECT * FROM PARAMETRISCHEDA_GRUPPOFR WHERE ID_SCHEDA = ?",
                {b.card.idScheda});
    intf = false;
    if (p.eof()) {
        b.problems.report("ParametriScheda_GruppoFR", "card " + std::to_string(b.card.idScheda),
                          "the fault recorder has no parameter row");
        out.zeros(8);
        out.u32be(length);
        out.zeros(3);
        out.u8(digital);
        out.u8(analog);
        out.zeros(10);
        return;
    }
    std::string name = BoardSql::Text(p, "COMTRADE_FILE_NAME").substr(0, 8);
    name.resize(8, ' ');
    out.fixedText(name, 8);
    out.u32be(length);
    intf = BoardSql::Int(p, "INTF_TYPE") != 0;
    out.u8(intf ? 1 : 0);
    const int aux = BoardSql::Int(p, "AUX_VOLTAGE");
    out.u16be(aux >= 0 && aux < 7 ? static_cast<std::uint16_t>(kVolts[aux]) : 0);
    out.u8(digital);
    out.u8(analog);
    const auto sc = BoardSql::First(b.db, "SELECT INDICESC FROM SINGLECOMMAND WHERE ID = ?",
                                    "INDICESC", {p.field("ID_TC_ACTIVATION")});
    out.u16be(sc ? b.point(static_cast<int>(sc->toInt())) : 0);
    for (const char *c : {"T_PRE", "T_POST", "T_MAX"})
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(p, c)));
    out.u8((BoardSql::Bool(p, "REM_TRIG_1") ? 1 : 0) | (BoardSql::Bool(p, "REM_TRIG_2") ? 2 : 0));
    out.u8(0);
}

} // namespace

std::vector<std::uint8_t> FaultRecorderBlob::Build(BoardBuild &b)
{
    Recordset digital(b.db, "SELECT * FROM DIGITAL_FR WHERE ID_SK = ? ORDER BY DIGITAL_FR.ID",
                      {b.card.idScheda});
    Recordset analog(b.db, "SELECT * FROM ANALOG_FR WHERE ID_SK = ? ORDER BY ANALOG_FR.ID",
                     {b.card.idScheda});
    const int d = digital.recordCount(), a = analog.recordCount();
    const std::string card = "card " + std::to_string(b.card.idScheda);
    if (d > 255)
        b.problems.report("DIGITAL_FR", card, std::to_string(d) + " channels, at most 255 fit");
    if (a > 255)
        b.problems.report("ANALOG_FR", card, std::to_string(a) + " channels, at most 255 fit");
    const std::uint32_t length = static_cast<std::uint32_t>(kParams + kDigital * d + kAnalog * a);

    ByteWriter out;
    bool intf = false;
    writeParams(b, out, static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(a), length, intf);
    for (; !digital.eof(); digital.moveNext()) {
        description(out, digital);
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(digital, "POS")));
        out.u8(BoardSql::Int(digital, "REST_STATE") == 0 ? 1 : 0);
        out.u8(static_cast<std::uint8_t>(BoardSql::Int(digital, "BUMP_FILT")));
        out.zeros(3);
        const int trig = BoardSql::Int(digital, "TRIG_STATE");
        out.u8(static_cast<std::uint8_t>((trig == 1   ? 1
                                          : trig == 2 ? 3
                                                      : 0) |
                                         (BoardSql::Int(digital, "CONTRIB") != 0 ? 0x08 : 0)));
    }
    for (; !analog.eof(); analog.moveNext()) {
        description(out, analog);
        const int pos = BoardSql::Int(analog, "POS");
        out.u16be(static_cast<std::uint16_t>(pos));
        const bool sum = pos == 3 || pos == 7;
        out.u8(static_cast<std::uint8_t>((sum && BoardSql::Int(analog, "OMOPOLAR") == 0 ? 1 : 0) |
                                         (sum && BoardSql::Int(analog, "CALC") == 0 ? 2 : 0)));
        int range = 0;
        if (intf || pos <= 3) {
            const int v = BoardSql::Int(analog, "V_RANGE");
            range = v >= 0 && v <= 11 ? 128 + v : 0;
        } else {
            const int c = BoardSql::Int(analog, "C_RANGE");
            range = c == 0 || c == 1 ? c : 0;
        }
        out.u16be(static_cast<std::uint16_t>(range));
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(analog, "TRESH_LOW")));
        out.u16be(static_cast<std::uint16_t>(BoardSql::Int(analog, "TRESH_HI")));
        const int trig = BoardSql::Int(analog, "TRIGGER");
        const int code = trig == 1 ? 5 : trig == 2 ? 3 : trig == 3 ? 7 : 0;
        out.u8(static_cast<std::uint8_t>(code | (BoardSql::Int(analog, "CONTRIB") != 0 ? 8 : 0)));
        const float ratio = static_cast<float>(BoardSql::Real(analog, "RATIO"));
        // The card program reads this one field in its own byte order.
        out.u32le(std::bit_cast<std::uint32_t>(1.0f / ratio));
    }
    return out.take();
}

void FaultRecorderBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> data,
                                int position, int cardCode)
{
    const long long id = ctx.cardAtPosition(position);
    if (id == 0) {
        ctx.messages.push_back("no card at image position " + std::to_string(position) +
                               " for its fault-recorder blob");
        return;
    }
    platform::ByteReader in(data);
    const std::string name = in.fixedText(8, "COMTRADE_FILE_NAME");
    in.u32be("fault-recorder length");
    const bool intf = in.u8("INTF_TYPE") != 0;
    const int volts = in.u16be("AUX_VOLTAGE");
    const std::uint8_t digital = in.u8("digital channel count");
    const std::uint8_t analog = in.u8("analog channel count");
    const int activation = in.u16be("activation command");
    const int pre = in.u16be("T_PRE"), post = in.u16be("T_POST"), max = in.u16be("T_MAX");
    const std::uint8_t trig = in.u8("remote triggers");
    in.u8("fault-recorder spare");
    in.checkCount(digital * kDigital + analog * kAnalog, 1, "fault-recorder channels");

    ctx.db.execute("UPDATE EQUIPAGGIAMENTO SET IDTIPOSCHEDA = ? WHERE Id_scheda = ?",
                   {recorderType(cardCode), id});
    // A card compiled without its parameter row has a zeroed name: it gets none back.
    if (!name.empty()) {
        const long long sc = ctx.singleCommands.idOf(activation);
        int aux = 0;
        for (int i = 0; i < 7; ++i)
            if (kVolts[i] == volts)
                aux = i;
        platform::db::insertRow(ctx.db, "ParametriScheda_GruppoFR",
                         {{"ID_SCHEDA", id},
                          {"ID_TC_ACTIVATION", sc},
                          {"COMTRADE_FILE_NAME", trimRight(name)},
                          {"INTF_TYPE", intf ? 1 : 0},
                          {"AUX_VOLTAGE", aux},
                          {"T_PRE", pre},
                          {"T_POST", post},
                          {"T_MAX", max},
                          {"REM_TRIG_1", (trig & 1) != 0},
                          {"REM_TRIG_2", (trig & 2) != 0}});
    }
    for (int i = 0; i < digital; ++i) {
        platform::ByteReader rec = in.sub(kDigital, "digital channel");
        const std::string descr = trimRight(firstCharacters(rec.fixedText(80, "DESCR"), 50));
        const int pos = rec.u16be("POS");
        const std::uint8_t rest = rec.u8("REST_STATE");
        const int bump = rec.u8("BUMP_FILT");
        rec.skip(3, "digital spare");
        const std::uint8_t t = rec.u8("digital trigger");
        const int code = t & 0x03;
        // The blob carries the rest state inverted; it goes back as the plant had it.
        platform::db::insertRow(ctx.db, "DIGITAL_FR",
                         {{"ID_SK", id},
                          {"DESCR", descr},
                          {"POS", pos},
                          {"REST_STATE", rest != 0 ? 0 : 1},
                          {"BUMP_FILT", bump},
                          {"TRIG_STATE", code == 1   ? 1
                                         : code == 3 ? 2
                                                     : 0},
                          {"CONTRIB", (t & 0x08) ? 1 : 0}});
    }
    for (int i = 0; i < analog; ++i) {
        platform::ByteReader rec = in.sub(kAnalog, "analog channel");
        const std::string descr = trimRight(firstCharacters(rec.fixedText(80, "DESCR"), 50));
        const int pos = rec.u16be("POS");
        const std::uint8_t flags = rec.u8("analog flags");
        const int range = rec.u16be("range code");
        const int low = rec.u16be("TRESH_LOW"), high = rec.u16be("TRESH_HI");
        const std::uint8_t t = rec.u8("analog trigger");
        const float inverse = std::bit_cast<float>(rec.u32le("RATIO"));
        const bool sum = pos == 3 || pos == 7;
        const int code = t & 0x07;
        platform::db::insertRow(ctx.db, "ANALOG_FR",
                         {{"ID_SK", id},
                          {"DESCR", descr},
                          {"POS", pos},
                          {"OMOPOLAR", sum && !(flags & 1) ? 1 : 0},
                          {"CALC", sum && !(flags & 2) ? 1 : 0},
                          {"C_RANGE", range == 1 ? 1 : 0},
                          {"V_RANGE", range >= 128 && range <= 139 ? range - 128 : 0},
                          {"TRESH_LOW", low},
                          {"TRESH_HI", high},
                          {"TRIGGER", code == 5   ? 1
                                      : code == 3 ? 2
                                      : code == 7 ? 3
                                                  : 0},
                          {"CONTRIB", (t & 0x08) ? 1 : 0},
                          {"RATIO", static_cast<double>(1.0f / inverse)}});
    }
}

} // namespace dbpush
