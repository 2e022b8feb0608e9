// Power budget: supply capacity against the equipped cards, the small-RTU unit, the contacts of
// local points and the serial lines of Elkan cards.
#include "plantforge/hardware/PowerReport.h"

#include "plantforge/hardware/TSkPower.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plantforge {

namespace {

// Groups up to this one are card groups; above it, contact and line groups.
constexpr int kLastCardGroup = 10;

// mA per unit. The Frenn ETH card has its own card group, so that it never merges with a
// contact group.
std::map<std::string, TSkPower> powerTable()
{
    const TSkPower elkan(6, "Elkan", -150, -10, 0, 0);
    const TSkPower velmar(5, "Velmar", -52, -20, -28, 0);
    std::map<std::string, TSkPower> t;
    t["ALIM"] = TSkPower(1, "PW. SUPPLY", 10000, 1200, 1200, 4000);
    t["Haspel"] = TSkPower(2, "Haspel", -90, 0, 0, 0);
    t["Dunsel"] = TSkPower(3, "Dunsel", -70, 0, 0, 0);
    t["Rostig"] = TSkPower(4, "Rostig", -100, -60, -60, -60);
    for (const char *key : {"Velmar 1 POLO", "Yorvel", "Velmar 2 POLI"})
        t[key] = velmar;
    for (const char *key : {"Elkan (Brix)", "Elkan (Volpen)", "Elkan (101)", "Elkan (Modbus DCS)",
                            "Elkan (Modbus Prm DCS)", "Elkan (Modbus Sec)", "Elkan (Modbus STD)",
                            "Elkan (Modbus Prm STD)", "Elkan (Modbus Marlux)",
                            "Elkan (Modbus PEXOLT)", "Elkan (Modbus QRNS)"})
        t[key] = elkan;
    t["Ilvar"] = TSkPower(7, "Ilvar RTU", -350, -12, -7, 0);
    t["US"] = TSkPower(8, "Pemko RTU", -250, -100, 0, -200);
    t["Tumbek"] = TSkPower(9, "Tumbek", -152, -80, -88, -60);
    t["Frenn ETH"] = TSkPower(kLastCardGroup, "Elkan", -150, -10, 0, 0);
    t["CNT_Haspel"] = TSkPower(11, "Haspel", -0.5, 0, 0, 0);
    t["CNT_Dunsel"] = TSkPower(12, "Dunsel", -4.4, 0, 0, 0);
    t["CNT_Velmar 1 POLO e 1/2"] = TSkPower(13, "Velmar", -13, 0, 0, 0);
    t["CNT_LINES_Elkan"] = TSkPower(14, "Elkan", 0, 0, -45, 0);
    t["CNT_Tumbek(DCO)"] = TSkPower(15, "Tumbek (DCO)", -13, 0, 0, 0);
    return t;
}

const std::map<std::string, std::string> &contactAliases()
{
    static const std::map<std::string, std::string> aliases = {
        {"CNT_Tumbek_TC_SC_NA", "CNT_Tumbek(DCO)"},
        {"CNT_Tumbek_TC_DC_NA", "CNT_Tumbek(DCO)"},
    };
    return aliases;
}

// At most one row per group: a second entry of a group only adds its count.
void addRow(std::vector<TSkPower> &rows, TSkPower entry)
{
    for (TSkPower &row : rows) {
        if (row.Group == entry.Group) {
            row.Accumulate(entry);
            return;
        }
    }
    rows.push_back(std::move(entry));
}

std::string printf(const char *fmt, auto... args)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// -0.00 would show for an empty plant's products.
double clean(double v)
{
    return v + 0.0;
}

std::string rowLine(const TSkPower &e)
{
    return printf("%-15s %9.2f    %9.2f    %9.2f    %9.2f      %5d     %9.2f    %9.2f    %9.2f"
                  "    %9.2f",
                  e.Name.c_str(), e.CurrentPlus5, e.CurrentPlus12, e.CurrentMinus12,
                  e.CurrentPlus24, e.Count, clean(e.Count * e.CurrentPlus5),
                  clean(e.Count * e.CurrentPlus12), clean(e.Count * e.CurrentMinus12),
                  clean(e.Count * e.CurrentPlus24));
}

std::string railsLine(const char *label, double a, double b, double c, double d)
{
    return printf("%-80s%9.2f    %9.2f    %9.2f    %9.2f", label, clean(a), clean(b), clean(c),
                  clean(d));
}

} // namespace

QString PowerReportText(platform::db::Connection &db)
{
    const char *header = "%17s%-13s%-13s%-13s%-16s%-9s%-13s%-13s%-13s%-10s";
    std::vector<std::string> lines;
    lines.push_back(printf(header, "", "", "", "", "", "", "Total", "Total", "Total", "Total"));
    lines.push_back(printf(header, "", "+5V (mA)", "+12V (mA)", "-12V (mA)", "+24V (mA)", "Count",
                           "+5V (mA)", "+12V (mA)", "-12V (mA)", "+24V (mA)"));

    const std::map<std::string, TSkPower> table = powerTable();
    std::vector<TSkPower> rows;
    auto add = [&](const std::string &key, long long count) {
        auto it = table.find(key);
        if (it == table.end())
            return;
        TSkPower entry = it->second;
        entry.Count = static_cast<int>(count);
        addRow(rows, entry);
    };

    {
        auto st = db.prepare("SELECT T.TIPOSCHEDA, COUNT(*) AS CONTEGGIO FROM TIPOSCHEDE T JOIN "
                             "EQUIPAGGIAMENTO E ON E.IDTIPOSCHEDA = T.IDTIPOSCHEDA "
                             "GROUP BY T.TIPOSCHEDA");
        while (st.step())
            add(st.column(0).toText(), st.column(1).toInt());
    }
    {
        auto st = db.prepare("SELECT US_Presente FROM ConfigHW_Cella");
        if (st.step() && st.column(0).toBool())
            add("US", 1);
    }
    {
        auto st = db.prepare("SELECT TIPO_TEL, TipoScheda, BIT, TIPO_BIT, BIT_BCD, CRIT "
                             "FROM RIC_TEL_LOC");
        while (st.step()) {
            const std::string code = st.column(0).toText();
            const std::string card = st.column(1).toText();
            const long long bit = st.column(2).toInt();
            long long contacts = st.column(3).toInt() != 0 ? bit : 4 * bit - 3;
            if (code == "TC_SE_NA" && st.column(4).toInt() != 0)
                contacts = 4 * st.column(4).toInt() - 3;
            if (code == "TC_BO_NA" && st.column(5).toInt() != 0)
                contacts = bit + 1;
            add("CNT_" + card, contacts);
            auto alias = contactAliases().find("CNT_" + card + "_" + code);
            if (alias != contactAliases().end())
                add(alias->second, contacts);
        }
    }
    if (const long long lines = db.scalar("SELECT COUNT(*) FROM PARMS_BIND_Elkan").toInt())
        add("CNT_LINES_Elkan", lines);

    std::stable_sort(rows.begin(), rows.end());

    TSkPower supply = table.at("ALIM");
    lines.push_back("Group Types");
    lines.push_back(rowLine(supply));
    TSkPower totals;
    bool contactsStarted = false;
    for (const TSkPower &row : rows) {
        if (row.Group > kLastCardGroup && !contactsStarted) {
            lines.push_back("");
            lines.push_back("Contact Types");
            contactsStarted = true;
        }
        lines.push_back(rowLine(row));
        totals.Accumulate(row);
    }

    TSkPower balance = supply;
    balance.Group = -1;
    balance.Accumulate(totals);
    lines.push_back("");
    lines.push_back(railsLine("Total Current (Balance)", balance.CurrentPlus5,
                              balance.CurrentPlus12, balance.CurrentMinus12,
                              balance.CurrentPlus24));
    lines.push_back("");
    lines.push_back(railsLine("Total Current", totals.CurrentPlus5, totals.CurrentPlus12,
                              totals.CurrentMinus12, totals.CurrentPlus24));
    const double w5 = totals.CurrentPlus5 * -0.005;
    const double w12 = totals.CurrentPlus12 * -0.012;
    const double wm12 = totals.CurrentMinus12 * -0.012;
    const double w24 = totals.CurrentPlus24 * -0.024;
    lines.push_back("");
    lines.push_back(railsLine("Power (W)", w5, w12, wm12, w24));
    const double output = w5 + w12 + wm12 + w24;
    lines.push_back("");
    lines.push_back(printf("%-80s%9.2f", "Total Output Power (W)", clean(output)));
    lines.push_back(printf("%-80s%9.2f", "Total Input  Power (W)", clean(output * 4 / 3)));

    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += '\n';
        text += lines[i];
    }
    return QString::fromStdString(text);
}

} // namespace plantforge
