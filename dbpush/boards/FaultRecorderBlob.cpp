#include "dbpush/boards/FaultRecorderBlob.h"

#include "dbpush/boards/BoardBuild.h"
#include "dbpush/boards/BoardRestoreContext.h"
#include "dbpush/boards/BoardSql.h"
#include "dbpush/compiler/CardPosition.h"
#include "dbpush/compiler/PlantProblems.h"
#include "image/FaultRecorderBlobLayout.h"

#include "plant/CardKinds.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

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

using platform::db::Recordset;
using Recorder = image::FaultRecorderBlobFields;
using RecorderLayout = image::FaultRecorderBlobLayout;

constexpr int kVolts[] = {24, 48, 60, 110, 125, 220, 250};

// The description padded with blanks as the card's display expects; the layout cuts it.
std::string description(const Recordset &rs)
{
    return BoardSql::Text(rs, "DESCR") + std::string(47, ' ');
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

// The parameters; a card without its parameter row keeps them all zero.
void readParams(BoardBuild &b, Recorder &f)
{
    Recordset p(b.db, "SELECT * FROM PARAMETRISCHEDA_GRUPPOFR WHERE ID_SCHEDA = ?",
                {b.card.idScheda});
    if (p.eof()) {
        b.problems.report("ParametriScheda_GruppoFR", "card " + std::to_string(b.card.idScheda),
                          "the fault recorder has no parameter row");
        return;
    }
    f.comtradeName = BoardSql::Text(p, "COMTRADE_FILE_NAME").substr(0, RecorderLayout::kNameWidth);
    f.comtradeName.resize(RecorderLayout::kNameWidth, ' ');
    f.interfaceType = BoardSql::Int(p, "INTF_TYPE") != 0 ? 1 : 0;
    const int aux = BoardSql::Int(p, "AUX_VOLTAGE");
    f.auxVolts = aux >= 0 && aux < 7 ? static_cast<std::uint16_t>(kVolts[aux]) : 0;
    const auto sc = BoardSql::First(b.db, "SELECT INDICESC FROM SINGLECOMMAND WHERE ID = ?",
                                    "INDICESC", {p.field("ID_TC_ACTIVATION")});
    f.activationPoint = sc ? b.point(static_cast<int>(sc->toInt())) : 0;
    f.tPre = static_cast<std::uint16_t>(BoardSql::Int(p, "T_PRE"));
    f.tPost = static_cast<std::uint16_t>(BoardSql::Int(p, "T_POST"));
    f.tMax = static_cast<std::uint16_t>(BoardSql::Int(p, "T_MAX"));
    f.remoteTriggers = (BoardSql::Bool(p, "REM_TRIG_1") ? RecorderLayout::kRemoteTrigger1 : 0) |
                       (BoardSql::Bool(p, "REM_TRIG_2") ? RecorderLayout::kRemoteTrigger2 : 0);
}

Recorder::Digital digitalOf(const Recordset &rs)
{
    Recorder::Digital d;
    d.description = description(rs);
    d.position = static_cast<std::uint16_t>(BoardSql::Int(rs, "POS"));
    d.restInverted = BoardSql::Int(rs, "REST_STATE") == 0 ? 1 : 0;
    d.bumpFilter = static_cast<std::uint8_t>(BoardSql::Int(rs, "BUMP_FILT"));
    const int trig = BoardSql::Int(rs, "TRIG_STATE");
    d.trigger = static_cast<std::uint8_t>(
        (trig == 1   ? 1
         : trig == 2 ? 3
                     : 0) |
        (BoardSql::Int(rs, "CONTRIB") != 0 ? RecorderLayout::kContrib : 0));
    return d;
}

Recorder::Analog analogOf(const Recordset &rs, bool intf)
{
    Recorder::Analog a;
    a.description = description(rs);
    const int pos = BoardSql::Int(rs, "POS");
    a.position = static_cast<std::uint16_t>(pos);
    const bool sum = pos == 3 || pos == 7;
    a.flags = static_cast<std::uint8_t>(
        (sum && BoardSql::Int(rs, "OMOPOLAR") == 0 ? RecorderLayout::kHomopolarOff : 0) |
        (sum && BoardSql::Int(rs, "CALC") == 0 ? RecorderLayout::kCalculatedOff : 0));
    int range = 0;
    if (intf || pos <= 3) {
        const int v = BoardSql::Int(rs, "V_RANGE");
        range = v >= 0 && v <= 11 ? 128 + v : 0;
    } else {
        const int c = BoardSql::Int(rs, "C_RANGE");
        range = c == 0 || c == 1 ? c : 0;
    }
    a.range = static_cast<std::uint16_t>(range);
    a.thresholdLow = static_cast<std::uint16_t>(BoardSql::Int(rs, "TRESH_LOW"));
    a.thresholdHigh = static_cast<std::uint16_t>(BoardSql::Int(rs, "TRESH_HI"));
    const int trig = BoardSql::Int(rs, "TRIGGER");
    const int code = trig == 1 ? 5 : trig == 2 ? 3 : trig == 3 ? 7 : 0;
    a.trigger = static_cast<std::uint8_t>(
        code | (BoardSql::Int(rs, "CONTRIB") != 0 ? RecorderLayout::kContrib : 0));
    a.inverseRatio = 1.0f / static_cast<float>(BoardSql::Real(rs, "RATIO"));
    return a;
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

    Recorder f;
    readParams(b, f);
    for (; !digital.eof(); digital.moveNext())
        f.digital.push_back(digitalOf(digital));
    for (; !analog.eof(); analog.moveNext())
        f.analog.push_back(analogOf(analog, f.interfaceType != 0));
    return RecorderLayout::Write(f);
}

void FaultRecorderBlob::Restore(BoardRestoreContext &ctx, std::span<const std::uint8_t> data,
                                int position, int cardCode)
{
    const long long id = ctx.cardAtPosition(position);
    if (id == 0) {
        ctx.notRestored("no card at image position " + std::to_string(position) +
                        " for its fault-recorder blob");
        return;
    }
    const Recorder f = RecorderLayout::Read(data);

    ctx.db.execute("UPDATE EQUIPAGGIAMENTO SET IDTIPOSCHEDA = ? WHERE Id_scheda = ?",
                   {recorderType(cardCode), id});
    // A card compiled without its parameter row has a zeroed name: it gets none back.
    if (!f.comtradeName.empty()) {
        const long long sc = ctx.singleCommands.idOf(f.activationPoint);
        int aux = 0;
        for (int i = 0; i < 7; ++i)
            if (kVolts[i] == f.auxVolts)
                aux = i;
        platform::db::insertRow(
            ctx.db, "ParametriScheda_GruppoFR",
            {{"ID_SCHEDA", id},
             {"ID_TC_ACTIVATION", sc},
             {"COMTRADE_FILE_NAME", trimRight(f.comtradeName)},
             {"INTF_TYPE", f.interfaceType != 0 ? 1 : 0},
             {"AUX_VOLTAGE", aux},
             {"T_PRE", f.tPre},
             {"T_POST", f.tPost},
             {"T_MAX", f.tMax},
             {"REM_TRIG_1", (f.remoteTriggers & RecorderLayout::kRemoteTrigger1) != 0},
             {"REM_TRIG_2", (f.remoteTriggers & RecorderLayout::kRemoteTrigger2) != 0}});
    }
    for (const Recorder::Digital &d : f.digital) {
        const int code = d.trigger & RecorderLayout::kDigitalTriggerCode;
        // The blob carries the rest state inverted; it goes back as the plant had it.
        platform::db::insertRow(ctx.db, "DIGITAL_FR",
                                {{"ID_SK", id},
                                 {"DESCR", trimRight(firstCharacters(d.description, 50))},
                                 {"POS", d.position},
                                 {"REST_STATE", d.restInverted != 0 ? 0 : 1},
                                 {"BUMP_FILT", d.bumpFilter},
                                 {"TRIG_STATE", code == 1   ? 1
                                                : code == 3 ? 2
                                                            : 0},
                                 {"CONTRIB", (d.trigger & RecorderLayout::kContrib) ? 1 : 0}});
    }
    for (const Recorder::Analog &a : f.analog) {
        const bool sum = a.position == 3 || a.position == 7;
        const int code = a.trigger & RecorderLayout::kAnalogTriggerCode;
        platform::db::insertRow(
            ctx.db, "ANALOG_FR",
            {{"ID_SK", id},
             {"DESCR", trimRight(firstCharacters(a.description, 50))},
             {"POS", a.position},
             {"OMOPOLAR", sum && !(a.flags & RecorderLayout::kHomopolarOff) ? 1 : 0},
             {"CALC", sum && !(a.flags & RecorderLayout::kCalculatedOff) ? 1 : 0},
             {"C_RANGE", a.range == 1 ? 1 : 0},
             {"V_RANGE", a.range >= 128 && a.range <= 139 ? a.range - 128 : 0},
             {"TRESH_LOW", a.thresholdLow},
             {"TRESH_HI", a.thresholdHigh},
             {"TRIGGER", code == 5   ? 1
                         : code == 3 ? 2
                         : code == 7 ? 3
                                     : 0},
             {"CONTRIB", (a.trigger & RecorderLayout::kContrib) ? 1 : 0},
             {"RATIO", static_cast<double>(1.0f / a.inverseRatio)}});
    }
}

} // namespace dbpush
