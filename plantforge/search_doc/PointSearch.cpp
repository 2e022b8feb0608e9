// The point search: the saved queries of its sources and the catalogue's parts they do not
// read, each run once per search, their details loaded once per search into maps, every row
// turned into a result row and filtered.
#include "plantforge/search_doc/PointSearch.h"

#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/FormatLineNumber.h"

#include "plant/PointKinds.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"

#include "platform/text/Text.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <span>
#include <functional>
#include <optional>

namespace plantforge {

using platform::db::Statement;
using platform::db::Value;

NotAnInteger::NotAnInteger(const QString &text)
    : platform::CheckFailed(WholeNumber::notANumber(text).toStdString()),
      m_message(WholeNumber::notANumber(text))
{}

namespace {

constexpr int X = -1; // a text the source does not recognise

// Type text -> TypeCode per source.
struct TypeText
{
    const char *text;
    int loc, ser, marlux, lan, aut, goose;
};

constexpr TypeText kTypeTexts[] = {
    {"TS_SP_NA", 0, 0, 0, 0, 0, 0},       {"TS_SP_TA", 0, 0, 0, X, 0, 0},
    {"TS_SP_RCE", 17, X, X, X, X, X},     {"TS_DP_NA", 1, 1, 1, 1, 1, 1},
    {"TS_DP_TA", 1, 1, 1, X, 1, 1},       {"TS_MA_NA", 2, 2, X, 2, 2, 2},
    {"TS_MA_TA", 2, 2, X, X, 2, 2},       {"TS_ME_NA", X, X, 2, X, X, X},
    {"TS_ME_TA", X, X, 2, X, X, X},       {"TS_MF_NA", X, 24, X, X, X, X},
    {"TS_MF_TA", X, 24, X, X, X, X},      {"TS_BS_NA", 3, 3, 3, 3, 3, 3},
    {"TS_BS_TA", 3, 3, 3, X, 3, 3},       {"TS_IT_NA", 4, 4, 4, 4, 4, 4},
    {"TS_IT_TA", 4, 4, 4, X, 4, 4},       {"TC_SC_NA", 5, 5, 5, X, 5, 5},
    {"TC_SC_TA", 5, 5, X, X, 5, 5},       {"TC_DC_NA", 6, 6, 6, X, 6, 6},
    {"TC_DC_TA", 6, 6, X, X, 6, 6},       {"TC_RC_NA", 7, 7, 7, X, 7, 7},
    {"TC_RC_TA", 7, 7, X, X, 7, 7},       {"TC_SE_NA", 8, 8, 8, X, 8, 8},
    {"TC_BO_NA", 9, 9, 9, X, 9, 9},       {"TC_BO_TA", 9, X, X, X, X, X},
    {"TS_TC_NA", 10, 10, 10, 10, 10, 10}, {"TS_TC_TA", 10, 10, 10, X, 10, 10},
    {"DIG_DIAG", 11, 11, 11, X, 11, X},   {"TS_ALL_IND", 12, 12, 12, X, 12, X},
    {"TC_CALL", X, 13, X, X, X, X},       {"TS_ALL_CALL", X, 14, X, X, X, X},
};

// What the Resume also counts that the search does not recognise.
struct ResumeExtra
{
    const char *text;
    int ser, marlux, aut;
};
constexpr ResumeExtra kResumeExtras[] = {
    {"TC_SC_TA", X, 5, X}, {"TC_DC_TA", X, 6, X}, {"TC_RC_TA", X, 7, X}, {"TC_BO_TA", 9, 9, 9},
};

struct Text103
{
    const char *text;
    int code;
};
constexpr Text103 kTypes103[] = {{"TTAG_MESS", 18}, {"TTAG_MESS_WREL", 19}, {"ME_I", 20},
                                 {"ME_NC", 21},     {"IDENT_MESS", 22},     {"ME_II", 23}};

enum class Src { Loc, Ser, Marlux, Lan, Aut, Goose };

int typeCodeOf(const QString &text, Src src)
{
    const QByteArray t = text.toUtf8();
    for (const TypeText &row : kTypeTexts) {
        if (t != row.text)
            continue;
        switch (src) {
        case Src::Loc: return row.loc;
        case Src::Ser: return row.ser;
        case Src::Marlux: return row.marlux;
        case Src::Lan: return row.lan;
        case Src::Aut: return row.aut;
        case Src::Goose: return row.goose;
        }
    }
    return X;
}

int typeCode103(const QString &text)
{
    for (const Text103 &row : kTypes103) {
        if (text == QLatin1String(row.text))
            return row.code;
    }
    return X;
}

int resumeCodeOf(const QString &text, Src src)
{
    const int code = typeCodeOf(text, src);
    if (code != X)
        return code;
    for (const ResumeExtra &row : kResumeExtras) {
        if (text != QLatin1String(row.text))
            continue;
        return src == Src::Ser ? row.ser : src == Src::Marlux ? row.marlux
                                       : src == Src::Aut      ? row.aut
                                                              : X;
    }
    return X;
}

[[noreturn]] void notAnInteger(const QString &text)
{
    throw NotAnInteger(text);
}

// All of the text or nothing: a conversion that stops at a NUL would read "1\0002" as 1.
int strictInt(const QString &text)
{
    const std::optional<long long> v = WholeNumber::parse(text);
    if (!v)
        notAnInteger(text);
    return int(*v);
}

// A column read as an integer: null is 0, a text must be a number.
int asInt(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Null: return 0;
    case Value::Type::Integer:
    case Value::Type::Real: return int(v.toInt());
    default: return strictInt(QString::fromStdString(v.toText()));
    }
}

QString asText(const Value &v)
{
    return QString::fromStdString(v.toText());
}

QString number(long long n)
{
    return QString::number(n);
}

// A value in tenths as the list shows it: 5 gives 0.5, 10 gives 1; empty stays empty.
QString tenths(const Value &v)
{
    if (v.type() == Value::Type::Null || (v.type() == Value::Type::Text && v.toText().empty()))
        return {};
    return QLocale::system().toString(asInt(v) / 10.0, 'g', QLocale::FloatingPointShortest);
}

// One source's statement with its columns found by name once.
class Source
{
public:
    Source(platform::db::Connection &db, const std::string &sql,
           const std::vector<Value> &values = {})
        : m_st(db.prepare(sql))
    {
        m_st.bindAll(values);
    }
    bool next() { return m_st.step(); }
    bool has(const char *column) const { return m_st.columnIndex(column) >= 0; }
    Value operator[](const char *column) { return m_st.column(indexOf(column)); }
    // The column read as an integer (asInt), without building a value when it holds one.
    int integer(const char *column)
    {
        const int index = indexOf(column);
        const std::optional<long long> v = m_st.integerColumn(index);
        return v ? int(*v) : asInt(m_st.column(index));
    }

private:
    // Rows are read by the thousand with the same few names, each a string literal: a name is
    // found by the literal's address, and by its text only the first time.
    int indexOf(const char *column)
    {
        for (const auto &[name, index] : m_columns) {
            if (name == column)
                return index;
        }
        const int index = m_st.columnIndex(column);
        if (index < 0)
            throw platform::DbError(std::string("no column ") + column, m_st.sql());
        m_columns.emplace_back(column, index);
        return index;
    }

    Statement m_st;
    std::vector<std::pair<const char *, int>> m_columns;
};

const plant::PointKind &kind(std::uint8_t code)
{
    return *plant::FindPointKind(code);
}

struct Pulses
{
    QString shortPulse, longPulse;
};
using PulseMap = std::unordered_map<int, Pulses>;

// Pulses of the commands of a kind kept in one of its local detail tables, by point index.
PulseMap loadPulses(platform::db::Connection &db, std::uint8_t code, const char *detail)
{
    const plant::PointKind &k = kind(code);
    PulseMap out;
    Source q(db, std::string("SELECT A.") + k.keyColumn + " AS IDX, B.ShortPulse AS SP, "
                 "B.LongPulse AS LP FROM " + k.table + " AS A, " + detail + " AS B WHERE A.ID = B." +
                 k.keyColumn);
    while (q.next())
        out.try_emplace(q.integer("IDX"), Pulses{tenths(q["SP"]), tenths(q["LP"])});
    return out;
}

struct Analog
{
    Value dataReduction, rangeKind, voltage, current;
};

// The analog input details of every local measure, by point index and time tag.
std::map<std::pair<int, bool>, Analog> loadAnalog(platform::db::Connection &db)
{
    const plant::PointKind &k = kind(plant::code::MeasuredValue);
    std::map<std::pair<int, bool>, Analog> out;
    Source q(db, std::string("SELECT A.") + k.keyColumn + " AS IDX, A.WTT AS WTT, "
                 "B.TMA_DATAREDUCTION AS DR, B.TMA_TipoFondoscala AS TF, B.TMAFds_Tensione AS FV, "
                 "B.TMAFds_Corrente AS FC FROM " + k.table + " AS A, TelemisuraAnalogica AS B "
                 "WHERE A.ID = B." + k.keyColumn);
    while (q.next())
        out.try_emplace({q.integer("IDX"), q["WTT"].toBool()},
                        Analog{q["DR"], q["TF"], q["FV"], q["FC"]});
    return out;
}

// The energy counter of each IEC 1107 measure, by the measure's point index.
std::unordered_map<int, QString> loadCounters(platform::db::Connection &db)
{
    std::unordered_map<int, QString> out;
    Source q(db, "SELECT A.INDICEMNV AS IDX, D.COUNTER_ID AS SLAVE_ADDR FROM "
                 "MEASUREDNORMALIZEDVALUE AS A, BRIX_M_ME AS B, INTEGRATEDTOTALS AS C, BRIX_M_IT "
                 "AS D WHERE B.COUNTER_ID = D.COUNTER_ID AND B.ID_PT = A.ID AND D.ID_PT = C.ID");
    while (q.next())
        out.try_emplace(q.integer("IDX"), asText(q["SLAVE_ADDR"]));
    return out;
}

const char *const kVoltageRanges[] = {"\u00b11V", "\u00b12.5V", "\u00b13.75V", "\u00b15V",
                                      "\u00b17.5V", "\u00b110V"};
const char *const kCurrentRanges[] = {"\u00b11mA", "\u00b12.5mA", "\u00b13.75mA", "\u00b15mA",
                                      "\u00b17.5mA", "\u00b110mA", "\u00b120mA", "4-20mA",
                                      "\u00b16mA"};

QString ioNumber(const QString &pos, int group, int typeCode, int mixed)
{
    if (pos == QLatin1String("-"))
        return pos;
    const int n = strictInt(pos);
    const auto ab = [](int limitA, int n, bool aUpTo) {
        const bool a = aUpTo ? n <= limitA : n < limitA;
        return a ? QStringLiteral("A - %1").arg(n) : QStringLiteral("B - %1").arg(n - limitA);
    };
    switch (group) {
    case 3: case 4: case 8: case 10: case 15: case 16: return ab(32, n, true);
    case 6: case 7: case 28: case 41:
        return mixed == 1 ? QStringLiteral("B - %1").arg(n) : ab(16, n, false);
    case 9: case 11: return QString::number(n);
    case 17: return (typeCode == 2 ? QStringLiteral("Aai - %1") : QStringLiteral("Aco - %1")).arg(n);
    case 26: return ab(16, n, true);
    default: return pos;
    }
}

QString integerRule(const Value &wtt)
{
    return asInt(wtt) == -1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString booleanRule(const Value &wtt)
{
    return wtt.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A row of a source without a card.
TRecTelesegn cardless(int typeCode, const QString &timeTag, int index, int group)
{
    TRecTelesegn r;
    r.TypeCode = typeCode;
    r.TimeTag = timeTag;
    r.PointIndex = index;
    r.GroupCode = group;
    r.Slot = QStringLiteral("7");
    const QString dash = QStringLiteral("-");
    r.IoNumber = r.Subrack = r.Line = r.SlaveAddr = r.PointAddr1 = r.PointAddr2 = r.BitPos =
        r.IpAddr = r.IecAddrText = r.Neg = r.FullScale = dash;
    return r;
}

struct ParsedFilter
{
    std::optional<int> iec, comm, slot, subrack;
    const SearchFilter *f;
};

bool passes(const TRecTelesegn &r, const ParsedFilter &p, const IoaCache &cache)
{
    const int centres = int(cache.size());
    const auto any = [&](int want, int TStrIoa::*field) {
        for (int c = 0; c < centres; ++c) {
            if (ioaOf(cache, c, r.PointIndex).*field == want)
                return true;
        }
        return false;
    };
    if (p.iec && !any(*p.iec, &TStrIoa::IecAddr))
        return false;
    if (p.comm && !any(*p.comm, &TStrIoa::CommAddr))
        return false;
    if (!p.f->types.count(r.TypeCode) || !p.f->groups.count(r.GroupCode))
        return false;
    if (p.slot && *p.slot - 1 != strictInt(r.Slot))
        return false;
    if (p.subrack) {
        // Points without a subrack ("-") do not pass a subrack filter.
        bool ok = false;
        const int subrack = r.Subrack.toInt(&ok);
        if (!ok || subrack != *p.subrack)
            return false;
    }
    return true;
}

std::optional<int> filterInt(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return strictInt(text);
}

std::string gooseSql()
{
    struct Part
    {
        const char *type;
        std::uint8_t code;
    };
    const Part parts[] = {{"TS_SP_TA", plant::code::SinglePoint},
                          {"TS_DP_TA", plant::code::DoublePoint},
                          {"TS_MA_TA", plant::code::MeasuredValue},
                          {"TS_IT_TA", plant::code::IntegratedTotal}};
    std::string sql;
    for (const Part &p : parts) {
        const plant::PointKind &k = kind(p.code);
        if (!sql.empty())
            sql += "\nUNION\n";
        sql += std::string("SELECT '") + p.type + "' AS TIPO_TEL, WTT, " + k.keyColumn +
               " AS INDICE, IED_NAME, DATASET, VAR_NAME, DESCRIZIONE FROM\n    " + k.table +
               ", EXP_FCDA, FRONTEND_61850 WHERE\n    " + k.table + "." + k.keyColumn +
               " = EXP_FCDA.ID_TS AND\n    FRONTEND_61850.ID = EXP_FCDA.IED_ID AND\n"
               "    EXP_FCDA.CONTRIB = 0";
    }
    return sql;
}

// The detail tables the saved queries read. A catalogue row naming one of them is the saved
// query's; any other is read from its own tables below, so a kind or source added to the
// catalogue is found without a change to a query.
constexpr const char *kSavedQueryTables[] = {
    "TS_SEMPLICE", "TS_RCE", "TS_DOPPIO", "TELEMISURAANALOGICA", "TELEMISURADIGITALE",
    "TELESEGNALEMULTIPLO", "TELELETTURA", "TAPCHANGERANALOGICO", "TAPCHANGERDIGITALE",
    "TELECOMANDOSINGOLO1CONTATTO", "TELECOMANDOSINGOLO2CONTATTI", "TELECOMANDODOPPIO",
    "TELECOMANDODOPPIO2C", "TELECOMANDOSTEP", "SETPOINTANALOGICO", "SETPOINTDIGITALE",
    "SEGNALIUSCITA", "BRIX_M_SP", "BRIX_M_DP", "BRIX_M_ME", "BRIX_M_IT", "BRIX_M_ST",
    "BRIX_M_BO", "BRIX_C_SC", "BRIX_C_DC", "BRIX_C_RC", "BRIX_C_SE", "BRIX_C_BO",
    "TABELLA_ALLIND_BRIX", "TI_1_103", "EPE_103", "ME_I_103", "ME_NC_103", "BO_103", "ME_II_103",
    "MARLUX_M_SP", "MARLUX_M_DP", "MARLUX_M_ME", "MARLUX_M_IT", "MARLUX_C_SC", "MARLUX_C_DC",
    "MARLUX_C_SE", "LAN_M_SP", "LAN_M_DP", "LAN_M_ME", "LAN_M_BO", "LAN_M_IT", "LAN_M_ST",
};
// Detail tables of the catalogue that the search leaves out, as the saved queries do.
constexpr const char *kNotSearchedTables[] = {"TELECOMANDOSINGOLOCONTINUO",
                                              "SETPOINTAUMENTADIMINUISCI", "GC_1_103"};
// The kinds whose automation points the saved automation query reads.
constexpr std::uint8_t kSavedAutomationKinds[] = {
    plant::code::SinglePoint,     plant::code::DoublePoint,     plant::code::MeasuredValue,
    plant::code::BitString,       plant::code::IntegratedTotal, plant::code::StepPosition,
    plant::code::SingleCommand,   plant::code::DoubleCommand,   plant::code::StepCommand,
    plant::code::SetPointCommand, plant::code::BitStringCommand};

// The search's type of a kind's points read from the kind's own tables, and the type text
// the local rules (analog ranges, pulses) look at.
struct KindType
{
    std::uint8_t code;
    const char *stem; // TIPO_TEL without its _NA/_TA
    int typeCode;
};
constexpr KindType kKindTypes[] = {
    {plant::code::SinglePoint, "TS_SP", 0},      {plant::code::DoublePoint, "TS_DP", 1},
    {plant::code::MeasuredValue, "TS_MA", 2},    {plant::code::BitString, "TS_BS", 3},
    {plant::code::IntegratedTotal, "TS_IT", 4},  {plant::code::SingleCommand, "TC_SC", 5},
    {plant::code::DoubleCommand, "TC_DC", 6},    {plant::code::StepCommand, "TC_RC", 7},
    {plant::code::SetPointCommand, "TC_SE", 8},  {plant::code::BitStringCommand, "TC_BO", 9},
    {plant::code::StepPosition, "TS_TC", 10},    {plant::code::ProtectionEvent, "TS_EPE", 19},
    {plant::code::MeasuredFloat, "TS_MF", 24},
};

const KindType *kindTypeOf(int code)
{
    for (const KindType &t : kKindTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool listed(std::span<const char *const> names, std::string_view table)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const char *n) { return sameName(n, table); });
}

// The union of one search source's catalogue parts, with its bound values.
struct CatalogueSql
{
    std::string sql;
    std::vector<Value> values;
    void add(const std::string &part)
    {
        sql += (sql.empty() ? "" : " UNION ALL ") + part;
    }
};

struct CatalogueParts
{
    CatalogueSql loc, ser, marlux, lan, aut;
};

// The column names of the plant's tables, each table read once.
class TableColumns
{
public:
    explicit TableColumns(platform::db::Connection &db) : m_db(db) {}
    // Upper-case column names; empty for a table the plant lacks.
    const std::vector<std::string> &of(const std::string &table)
    {
        auto it = m_columns.find(table);
        if (it != m_columns.end())
            return it->second;
        if (!m_st)
            m_st.emplace(m_db.prepare("SELECT name FROM pragma_table_info(?)"));
        m_st->reset();
        m_st->bind(1, Value(table));
        std::vector<std::string> names;
        while (m_st->step()) {
            std::string n = m_st->column(0).toText();
            std::transform(n.begin(), n.end(), n.begin(),
                           [](unsigned char c) { return char(std::toupper(c)); });
            names.push_back(std::move(n));
        }
        return m_columns.emplace(table, std::move(names)).first->second;
    }
    bool has(const std::string &table, std::string_view column)
    {
        const auto &names = of(table);
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string &n) { return sameName(n, column); });
    }

private:
    platform::db::Connection &m_db;
    std::optional<Statement> m_st;
    std::map<std::string, std::vector<std::string>> m_columns;
};

std::string q(std::string_view name)
{
    return platform::db::quoteName(name);
}

// The search's parts for the catalogue's kinds and sources that no saved query reads. Tables
// or columns a plant lacks leave their part out or read as null, so an older plant still
// searches.
CatalogueParts catalogueParts(platform::db::Connection &db,
                              std::span<const plant::PointKind> kinds)
{
    CatalogueParts parts;
    TableColumns columns(db);
    const std::string lines = "LEFT JOIN (SELECT ID_PROT, MIN(LINE_Elkan) AS LINE_Elkan, ID_SK "
                              "FROM PARMS_BIND_Elkan GROUP BY ID_PROT) AS BE ON BE.ID_PROT = "
                              "X.ID_LINEA LEFT JOIN Equipaggiamento AS E ON E.Id_scheda = BE.ID_SK";
    for (const plant::PointKind &k : kinds) {
        const KindType *type = kindTypeOf(k.code);
        if (!type || columns.of(k.table).empty())
            continue;
        const std::string P = q(k.table);
        const std::string key = "P." + q(k.keyColumn);
        const std::string kind = std::to_string(int(k.code)) + " AS KIND";
        const std::string wtt = columns.has(k.table, "WTT") ? "P.WTT" : "0";
        const auto tipoAs = [&](const char *as) {
            return std::string("CASE WHEN ") + wtt + " <> 0 THEN '" + type->stem + "_TA' ELSE '" +
                   type->stem + "_NA' END AS " + as;
        };
        const std::string tipo = tipoAs("TIPO_TEL");
        const auto xcol = [&](const std::string &detail, const char *column, const char *as) {
            return columns.has(detail, column)
                       ? std::string("CAST(X.") + q(column) + " AS TEXT) AS " + as
                       : std::string("NULL AS ") + as;
        };
        for (const plant::SourceCode &s : k.sources) {
            if (s.source == plant::Source::Automation) {
                if (std::find(std::begin(kSavedAutomationKinds), std::end(kSavedAutomationKinds),
                              k.code) != std::end(kSavedAutomationKinds) ||
                    !columns.has(k.table, "TIPOPUNTO"))
                    continue;
                parts.aut.add("SELECT " + tipo + ", " + key + " AS IndiceMNV, P.Descrizione AS "
                              "Descrizione, " + wtt + " AS WTT, " + kind + " FROM " + P +
                              " AS P WHERE P.TIPOPUNTO = ?");
                parts.aut.values.emplace_back(s.tipoPunto);
                continue;
            }
            for (const char *detailName : s.detailTables) {
                const std::string detail = detailName;
                // Detail rows name their point by its ID.
                if (listed(kSavedQueryTables, detail) || listed(kNotSearchedTables, detail) ||
                    columns.of(detail).empty() || !columns.has(k.table, "ID"))
                    continue;
                const std::string D = q(detail);
                switch (s.source) {
                case plant::Source::Local:
                    if (!columns.has(detail, k.keyColumn))
                        break;
                    for (const std::string &c : columns.of(detail)) {
                        // Each occupied position of the point is a row, as in the saved query.
                        const bool occupation =
                            c == "ID_OCCUPAZIONE" ||
                            (c.size() > 15 && c.compare(0, 15, "ID_OCCUPAZIONEC") == 0 &&
                             std::all_of(c.begin() + 15, c.end(),
                                         [](unsigned char d) { return std::isdigit(d); }));
                        if (!occupation)
                            continue;
                        parts.loc.add("SELECT " + tipo + ", " + key + " AS IndiceMNV, "
                                      "P.Descrizione AS Descrizione, E.idTipoScheda AS "
                                      "IDTIPOSCHEDA, E.IndiceSubtelaio AS IndiceSubtelaio, "
                                      "E.PostoCarta AS PostoCarta, CAST(O.POSIZIONE AS TEXT) AS "
                                      "_POS, O.SEZIONEMISTA AS SezioneMista, " + wtt + " AS WTT, " +
                                      kind + " FROM " + P + " AS P JOIN " + D + " AS D ON D." +
                                      q(k.keyColumn) + " = P.ID JOIN OCCUPAZIONEPOSIZIONEPUNTI AS "
                                      "O ON O.ID_OCCUPAZIONE = D." + q(c) + " JOIN "
                                      "Equipaggiamento AS E ON E.Id_scheda = O.ID_SCHEDA");
                    }
                    break;
                case plant::Source::Serial:
                    if (!columns.has(detail, "ID_PT") || !columns.has(detail, "ID_LINEA"))
                        break;
                    parts.ser.add("SELECT " + tipo + ", " + key + " AS IndiceMNV, P.Descrizione "
                                  "AS Descrizione, " + wtt + " AS WTT, E.idTipoScheda AS "
                                  "IdTipoScheda, E.PostoCarta AS PostoCarta, E.IndiceSubtelaio "
                                  "AS IndiceSubtelaio, BE.LINE_Elkan AS Line, " +
                                  xcol(detail, "SLAVE_ADDR", "SLAVE_ADDR") + ", " +
                                  xcol(detail, "POINT_ADDR", "POINT_ADDR") + ", " +
                                  xcol(detail, "POINT_ADDR_2", "POINT_ADDR_2") + ", " +
                                  xcol(detail, "LOW_FS", "low_fs") + ", " +
                                  xcol(detail, "HI_FS", "hi_fs") + ", " +
                                  xcol(detail, "DATA_RED", "datared") + ", " +
                                  xcol(detail, "NEGATO", "negato") + ", " + kind + " FROM " + P +
                                  " AS P JOIN " + D + " AS X ON X.ID_PT = P.ID " + lines);
                    break;
                case plant::Source::Marlux:
                    if (!columns.has(detail, "ID_PT") || !columns.has(detail, "ID_LINEA"))
                        break;
                    parts.marlux.add("SELECT " + tipoAs("TIPO_PT") + ", " + key + " AS INDICE_IEC, "
                                     "P.Descrizione AS Descrizione, CASE WHEN " + wtt + " <> 0 "
                                     "THEN '-1' ELSE '' END AS WTT, E.idTipoScheda AS "
                                     "IdTipoScheda, E.PostoCarta AS PostoCarta, E.IndiceSubtelaio "
                                     "AS IndiceSubtelaio, BE.LINE_Elkan AS Line_Elkan, " +
                                     xcol(detail, "SLAVE_ADDR", "SLAVE_ADDR") + ", " +
                                     xcol(detail, "POINT_ADDR", "POINT_ADDR") + ", " +
                                     xcol(detail, "PT_BIT", "PT_BIT") + ", " + kind + " FROM " + P +
                                     " AS P JOIN " + D + " AS X ON X.ID_PT = P.ID " + lines);
                    break;
                case plant::Source::Lan:
                    if (!columns.has(detail, "ID_PT"))
                        break;
                    parts.lan.add("SELECT " + key + " AS IndiceMNV, P.Descrizione AS "
                                  "Descrizione, " + wtt + " AS WTT, " +
                                  xcol(detail, "IP_ADDR", "SLAVE_ADDR") + ", " +
                                  xcol(detail, "POINT_ADDR", "POINT_ADDR") + ", " + kind +
                                  " FROM " + P + " AS P JOIN " + D + " AS X ON X.ID_PT = P.ID");
                    break;
                default:
                    // The IEC 103 objects name their points by object texts of their own.
                    break;
                }
            }
        }
    }
    return parts;
}

} // namespace

const std::map<int, QString> &TypeNames()
{
    static const std::map<int, QString> names = {
        {0, QStringLiteral("Single TS")},
        {1, QStringLiteral("Double TS")},
        {2, QStringLiteral("Telemeasurement")},
        {3, QStringLiteral("Multiple TS")},
        {4, QStringLiteral("Integrated Totals")},
        {5, QStringLiteral("Single Command")},
        {6, QStringLiteral("Double Command")},
        {7, QStringLiteral("Step Command")},
        {8, QStringLiteral("Set Point")},
        {9, QStringLiteral("Output Signal")},
        {10, QStringLiteral("Step Position")},
        {11, QStringLiteral("Single TS Diag")},
        {12, QStringLiteral("Addr. Alarm")},
        {13, QStringLiteral("TC Call")},
        {14, QStringLiteral("TS Call Alarm")},
        {15, QStringLiteral("TS Zone")},
        {16, QStringLiteral("TC Zone")},
        {17, QStringLiteral("Single TS RCE")},
        {18, QStringLiteral("Time-tagged message")},
        {19, QStringLiteral("Time-tagged message with relative time")},
        {20, QStringLiteral("Measurands I")},
        {21, QStringLiteral("Time-tagged measurands with relative time")},
        {22, QStringLiteral("Identification Message")},
        {23, QStringLiteral("Measurands II")},
        {24, QStringLiteral("Telemeasurement Short Float")},
    };
    return names;
}

const std::map<int, QString> &GroupNames()
{
    static const std::map<int, QString> names = {
        {1, QStringLiteral("Orvek")},
        {3, QStringLiteral("Haspel")},
        {5, QStringLiteral("Elkan (Brix/Brax)")},
        {6, QStringLiteral("Rostig")},
        {8, QStringLiteral("Velmar 1 POLE")},
        {10, QStringLiteral("Dunsel")},
        {11, QStringLiteral("Sallem")},
        {15, QStringLiteral("Velmar 1 POLE and 1/2")},
        {16, QStringLiteral("Velmar 2 POLE")},
        {17, QStringLiteral("Tumbek")},
        {18, QStringLiteral("Elkan (IEC101)")},
        {23, QStringLiteral("Elkan (Modbus FULL)")},
        {24, QStringLiteral("Elkan (Modbus Prm FULL)")},
        {26, QStringLiteral("Yorvel")},
        {27, QStringLiteral("Frenn+ETH")},
        {28, QStringLiteral("Zamrel")},
        {29, QStringLiteral("Frenn+ETH (Prm)")},
        {31, QStringLiteral("Elkan (IEC101) (Prm)")},
        {33, QStringLiteral("Elkan (IEC 103)")},
        {34, QStringLiteral("Elkan (IEC 1107)")},
        {35, QStringLiteral("Elkan (103 Prm)")},
        {41, QStringLiteral("Brindel")},
        {44, QStringLiteral("Frenn (Modbus Ethrnet)")},
        {45, QStringLiteral("Frenn (Modbus Prm Ethernet)")},
        {100, QStringLiteral("LAN")},
        {101, QStringLiteral("Automation")},
        {102, QStringLiteral("GOOSE")},
    };
    return names;
}

IoaCache LoadIoaCache(platform::db::Connection &db)
{
    IoaCache cache(std::size_t(std::max(0, CentreSlotCount())));
    Statement q = db.prepare("SELECT * FROM IEC_ADDR_LIST");
    const char *const names[] = {"CENTRO", "ID_PT", "IEC_ADDR", "COMM_ADDR", "AUTOM_INDX"};
    int at[5];
    for (int i = 0; i < 5; ++i) {
        at[i] = q.columnIndex(names[i]);
        if (at[i] < 0)
            throw platform::DbError(std::string("no column ") + names[i], q.sql());
    }
    // Six rows a point: integers are taken as they are, anything else by the general rule.
    const auto field = [&q](int index) {
        const std::optional<long long> v = q.integerColumn(index);
        return v ? int(*v) : asInt(q.column(index));
    };
    while (q.step()) {
        const int centre = field(at[0]);
        // Rows of a centre the plant has no slot for are left out.
        if (centre < 0 || centre >= int(cache.size()))
            continue;
        cache[std::size_t(centre)][field(at[1])] =
            TStrIoa{field(at[2]), field(at[3]), field(at[4])};
    }
    return cache;
}

TStrIoa ioaOf(const IoaCache &cache, int centre, int pointIndex)
{
    if (centre < 0 || centre >= int(cache.size()))
        return {};
    const auto &map = cache[std::size_t(centre)];
    const auto it = map.find(pointIndex);
    return it == map.end() ? TStrIoa{} : it->second;
}

namespace {

// One line of a description, put in quotes when it holds a blank, a control character, a
// comma or a double quote (inner quotes doubled), or is empty.
QString descriptionLine(QString line)
{
    const bool quote = line.isEmpty() || std::any_of(line.begin(), line.end(), [](QChar c) {
                           return c.unicode() <= 0x20 || c == QLatin1Char(',') ||
                                  c == QLatin1Char('"');
                       });
    if (!quote)
        return line;
    line.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + line + QLatin1Char('"');
}

} // namespace

QString ConvertDescription(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Most descriptions are one line: no splitting and joining for them.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return descriptionLine(text);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    // A final line break ends the last line; it starts no empty one.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = descriptionLine(line);
    return lines.join(QLatin1Char(','));
}

std::span<const char *const> SavedQueryTables()
{
    return kSavedQueryTables;
}

std::span<const char *const> NotSearchedTables()
{
    return kNotSearchedTables;
}

std::vector<TRecTelesegn> RunSearch(platform::db::Connection &db, const SearchFilter &filter,
                                    const IoaCache &cache)
{
    return RunSearch(db, filter, cache, plant::kPointKinds);
}

std::vector<TRecTelesegn> RunSearch(platform::db::Connection &db, const SearchFilter &filter,
                                    const IoaCache &cache, std::span<const plant::PointKind> kinds)
{
    const ParsedFilter parsed{filterInt(filter.indIec), filterInt(filter.commAddr),
                              filterInt(filter.posSk), filterInt(filter.subRack), &filter};
    std::vector<TRecTelesegn> results;
    const auto accept = [&](TRecTelesegn &&r) {
        if (passes(r, parsed, cache))
            results.push_back(std::move(r));
    };

    // Details of the local points, read once for the whole search.
    const PulseMap sc1 = loadPulses(db, plant::code::SingleCommand, "TelecomandoSingolo1Contatto");
    const PulseMap sc2 = loadPulses(db, plant::code::SingleCommand, "TelecomandoSingolo2Contatti");
    const PulseMap dc = loadPulses(db, plant::code::DoubleCommand, "TelecomandoDoppio");
    const PulseMap dc2 = loadPulses(db, plant::code::DoubleCommand, "TelecomandoDoppio2C");
    const PulseMap rc = loadPulses(db, plant::code::StepCommand, "TelecomandoStep");
    const auto analog = loadAnalog(db);
    const auto counters = loadCounters(db);
    const CatalogueParts parts = catalogueParts(db, kinds);
    // A source's saved query, then its catalogue parts, through the same row rules.
    const auto read = [&](const auto &rows, const char *saved, const CatalogueSql &extra) {
        {
            Source q(db, saved);
            rows(q, false);
        }
        if (!extra.sql.empty()) {
            Source q(db, extra.sql, extra.values);
            rows(q, true);
        }
    };
    // The type of a row: by its kind for a catalogue part, else by its text.
    const auto typeOf = [](Source &q, bool catalogue, const QString &text, Src src) {
        return catalogue ? kindTypeOf(q.integer("KIND"))->typeCode : typeCodeOf(text, src);
    };

    read([&](Source &q, bool catalogue) {
        while (q.next()) {
            const QString type = asText(q["TIPO_TEL"]);
            TRecTelesegn r;
            r.TypeCode = typeOf(q, catalogue, type, Src::Loc);
            if (r.TypeCode == X)
                continue; // an unknown type is not taken for another
            r.TimeTag = integerRule(q["WTT"]);
            r.PointIndex = q.integer("IndiceMNV");
            r.Description = ConvertDescription(asText(q["Descrizione"]));
            r.GroupCode = q.integer("IDTIPOSCHEDA");
            r.Slot = number(q.integer("PostoCarta"));
            const QString pos = asText(q["_POS"]);
            r.IoNumber = ioNumber(pos, r.GroupCode, r.TypeCode, q.integer("SezioneMista"));
            r.Subrack = number(q.integer("IndiceSubtelaio"));
            r.Line = r.SlaveAddr = r.PointAddr1 = r.PointAddr2 = r.BitPos = r.IpAddr =
                r.IecAddrText = r.Neg = QStringLiteral("-");
            r.DataRed = r.FullScale = QStringLiteral("-");
            const int g = r.GroupCode;
            const bool analogGroup = g == 6 || g == 7 || g == 28 || g == 41 || g == 17;
            if (analogGroup && pos != QLatin1String("-") &&
                (type == QLatin1String("TS_MA_NA") || type == QLatin1String("TS_MA_TA"))) {
                const auto it = analog.find({r.PointIndex, r.TimeTag == QLatin1String("Yes")});
                if (it != analog.end()) {
                    const Analog &a = it->second;
                    r.DataRed = tenths(a.dataReduction);
                    const bool voltage = asInt(a.rangeKind) == 0;
                    const int range = asInt(voltage ? a.voltage : a.current);
                    const int count = voltage ? 6 : 9;
                    if (range >= 0 && range < count)
                        r.FullScale = QString::fromUtf8(voltage ? kVoltageRanges[range]
                                                                : kCurrentRanges[range]);
                }
            }
            const auto pulses = [&](const PulseMap &m) {
                const auto it = m.find(r.PointIndex);
                if (it != m.end()) {
                    r.ShortPulse = it->second.shortPulse;
                    r.LongPulse = it->second.longPulse;
                }
            };
            if (type == QLatin1String("TC_SC_NA") || type == QLatin1String("TC_SC_TA")) {
                pulses(sc1);
                pulses(sc2);
            } else if (type == QLatin1String("TC_DC_NA") || type == QLatin1String("TC_DC_TA")) {
                pulses(g == 16 ? dc2 : dc);
            } else if (type == QLatin1String("TC_RC_NA") || type == QLatin1String("TC_RC_TA")) {
                pulses(rc);
            }
            accept(std::move(r));
        }
    }, "SELECT * FROM RIC_TEL_LOC", parts.loc);
    {
        Source q(db, "SELECT * FROM RIC_TEL_103");
        while (q.next()) {
            TRecTelesegn r;
            r.TypeCode = typeCode103(asText(q["TIPO_TEL"]));
            if (r.TypeCode == X)
                continue;
            r.TimeTag = QStringLiteral("-");
            r.PointIndex = q.integer("IndiceIEC");
            r.Description = ConvertDescription(asText(q["Descrizione"]));
            r.GroupCode = q.integer("idTipoScheda");
            r.Slot = number(q.integer("PostoCarta"));
            r.Subrack = number(q.integer("IndiceSubtelaio"));
            r.Line = number(q.integer("Line") + 1);
            r.SlaveAddr = asText(q["SLAVE_ADDR"]);
            r.IoNumber = r.PointAddr1 = r.PointAddr2 = r.BitPos = r.IpAddr = r.IecAddrText =
                QStringLiteral("-");
            accept(std::move(r));
        }
    }
    read([&](Source &q, bool catalogue) {
        while (q.next()) {
            const QString type = asText(q["TIPO_TEL"]);
            TRecTelesegn r;
            r.TypeCode = typeOf(q, catalogue, type, Src::Ser);
            if (r.TypeCode == X)
                continue;
            r.TimeTag = integerRule(q["WTT"]);
            r.PointIndex = q.integer("IndiceMNV");
            r.Description = ConvertDescription(asText(q["Descrizione"]));
            r.GroupCode = q.integer("IdTipoScheda");
            r.Slot = number(q.integer("PostoCarta"));
            r.Subrack = number(q.integer("IndiceSubtelaio"));
            r.Line = FormatLineNumber(q.integer("Line"));
            r.SlaveAddr = asText(q["SLAVE_ADDR"]);
            if (r.GroupCode == 34 && type == QLatin1String("TS_MA_TA")) {
                const auto it = counters.find(r.PointIndex);
                if (it != counters.end())
                    r.SlaveAddr = it->second;
            }
            r.PointAddr1 = asText(q["POINT_ADDR"]);
            r.PointAddr2 = asText(q["POINT_ADDR_2"]);
            r.IoNumber = r.BitPos = r.IpAddr = r.IecAddrText = QStringLiteral("-");
            r.LowFs = asText(q["LOW_FS"]);
            r.HiFs = asText(q["HI_FS"]);
            const int g = r.GroupCode;
            if ((g >= 21 && g <= 24) && r.TypeCode == 2) {
                if (r.LowFs == QLatin1String("0")) {
                    r.HiFs = QStringLiteral("64535");
                } else {
                    r.LowFs = QStringLiteral("-32768");
                    r.HiFs = QStringLiteral("+32768");
                }
            }
            r.DataRed = tenths(q["DATARED"]);
            const Value neg = q["negato"];
            if (!asText(neg).isEmpty())
                r.Neg = asInt(neg) != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
            accept(std::move(r));
        }
    }, "SELECT * FROM RIC_TEL_SER", parts.ser);
    read([&](Source &q, bool catalogue) {
        while (q.next()) {
            TRecTelesegn r;
            r.TypeCode = typeOf(q, catalogue, asText(q["TIPO_PT"]), Src::Marlux);
            if (r.TypeCode == X)
                continue;
            const Value wtt = q["WTT"];
            r.TimeTag = asText(wtt).isEmpty() ? QStringLiteral("No") : integerRule(wtt);
            r.PointIndex = q.integer("INDICE_IEC");
            r.Description = ConvertDescription(asText(q["Descrizione"]));
            r.GroupCode = q.integer("IdTipoScheda");
            r.Slot = number(q.integer("PostoCarta"));
            r.Subrack = number(q.integer("IndiceSubtelaio"));
            r.Line = number(q.integer("Line_Elkan") + 1);
            r.SlaveAddr = asText(q["SLAVE_ADDR"]);
            r.PointAddr1 = asText(q["POINT_ADDR"]);
            if (r.TypeCode == 1 || r.TypeCode == 6) {
                const int b = q.integer("PT_BIT");
                const int e = b & ~1;
                r.BitPos = QStringLiteral("%1-%2 %3").arg(e).arg(e + 1).arg(
                    b % 2 ? QStringLiteral("(off)") : QStringLiteral("(on)"));
            } else {
                r.BitPos = asText(q["PT_BIT"]);
            }
            r.IoNumber = r.PointAddr2 = r.IpAddr = r.IecAddrText = r.Neg = r.FullScale =
                QStringLiteral("-");
            accept(std::move(r));
        }
    }, "SELECT * FROM RIC_MARLUX", parts.marlux);
    read([&](Source &q, bool catalogue) {
        while (q.next()) {
            const int code = typeOf(q, catalogue, catalogue ? QString() : asText(q["TIPO_TEL"]),
                                    Src::Lan);
            if (code == X)
                continue;
            TRecTelesegn r = cardless(code, booleanRule(q["WTT"]), q.integer("IndiceMNV"), 100);
            r.Description = ConvertDescription(asText(q["Descrizione"]));
            r.IpAddr = asText(q["SLAVE_ADDR"]);
            r.IecAddrText = asText(q["POINT_ADDR"]);
            accept(std::move(r));
        }
    }, "SELECT * FROM RIC_TEL_LAN", parts.lan);
    read([&](Source &q, bool catalogue) {
        while (q.next()) {
            const int code = typeOf(q, catalogue, asText(q["TIPO_TEL"]), Src::Aut);
            if (code == X)
                continue;
            TRecTelesegn r = cardless(code, integerRule(q["WTT"]), q.integer("IndiceMNV"), 101);
            r.Description = ConvertDescription(asText(q["Descrizione"]));
            accept(std::move(r));
        }
    }, "SELECT * FROM RIC_TEL_AUT", parts.aut);
    {
        Source q(db, gooseSql());
        while (q.next()) {
            const int code = typeCodeOf(asText(q["TIPO_TEL"]), Src::Goose);
            if (code == X)
                continue;
            TRecTelesegn r = cardless(code, booleanRule(q["WTT"]), q.integer("INDICE"), 102);
            r.Description = ConvertDescription(asText(q["DESCRIZIONE"]));
            r.SlaveAddr = asText(q["IED_NAME"]);
            r.PointAddr1 = asText(q["DATASET"]);
            r.PointAddr2 = asText(q["VAR_NAME"]);
            accept(std::move(r));
        }
    }
    // Zone signals and commands: the kinds' own tables, points of TIPOPUNTO 6.
    const std::pair<std::uint8_t, int> zones[] = {{plant::code::SinglePoint, 15},
                                                  {plant::code::SingleCommand, 16}};
    for (const auto &[code, typeCode] : zones) {
        const plant::PointKind &k = kind(code);
        Source q(db, std::string("SELECT ") + k.keyColumn + " AS IDX FROM " + k.table +
                         " WHERE TIPOPUNTO = 6");
        while (q.next()) {
            TRecTelesegn r = cardless(typeCode, QStringLiteral("No"), q.integer("IDX"), 1);
            accept(std::move(r));
        }
    }
    return results;
}

ResumeCounts CountResume(platform::db::Connection &db)
{
    return CountResume(db, plant::kPointKinds);
}

ResumeCounts CountResume(platform::db::Connection &db, std::span<const plant::PointKind> kinds)
{
    return {CountResumeTypes(db, kinds), CountResumeGroups(db)};
}

std::map<int, int> CountResumeTypes(platform::db::Connection &db,
                                    std::span<const plant::PointKind> kinds)
{
    ResumeCounts counts;
    for (const auto &[code, name] : TypeNames())
        counts.types[code] = 0;
    const std::pair<const char *, std::optional<Src>> sources[] = {
        {"SELECT TIPO_TEL AS T FROM RIC_TEL_LOC", Src::Loc},
        {"SELECT TIPO_PT AS T FROM RIC_MARLUX", Src::Marlux},
        {"SELECT TIPO_TEL AS T FROM RIC_TEL_SER", Src::Ser},
        {"SELECT TIPO_TEL AS T FROM RIC_TEL_103", std::nullopt},
        {"SELECT TIPO_TEL AS T FROM RIC_TEL_LAN", Src::Lan},
        {"SELECT TIPO_TEL AS T FROM RIC_TEL_AUT", Src::Aut},
    };
    for (const auto &[sql, src] : sources) {
        Source q(db, sql);
        while (q.next()) {
            const QString text = asText(q["T"]);
            const int code = src ? resumeCodeOf(text, *src) : typeCode103(text);
            // A row of an unknown type is not counted as another type.
            if (code != X)
                ++counts.types[code];
        }
    }
    // The catalogue's points that no saved query reads, counted by their kind.
    const CatalogueParts parts = catalogueParts(db, kinds);
    for (const CatalogueSql *extra : {&parts.loc, &parts.ser, &parts.marlux, &parts.lan,
                                      &parts.aut}) {
        if (extra->sql.empty())
            continue;
        Source q(db, extra->sql, extra->values);
        while (q.next())
            ++counts.types[kindTypeOf(q.integer("KIND"))->typeCode];
    }
    return counts.types;
}

std::map<int, int> CountResumeGroups(platform::db::Connection &db)
{
    std::map<int, int> groups;
    for (const auto &[code, name] : GroupNames())
        groups[code] = 0;
    Source cards(db, "SELECT idTipoScheda AS T FROM Equipaggiamento");
    while (cards.next())
        ++groups[cards.integer("T")];
    return groups;
}

const std::vector<SearchColumn> &SearchColumns()
{
    static const std::vector<SearchColumn> columns = {
        {"Type", 100},       {"T.Tag", 0},        {"CA A", 0},        {"IOA A", 60},
        {"CA B", 0},         {"IOA B", 0},        {"CA C", 0},        {"IOA C", 0},
        {"CA D", 0},         {"IOA D", 0},        {"CA E", 0},        {"IOA E", 0},
        {"CA F", 0},         {"IOA F", 0},        {"Autom Indx", 70}, {"Group", 80},
        {"Subrack", 60},     {"Slot", 40},        {"I/O Number", 70}, {"Line", 40},
        {"SlaveAddr", 70},   {"PointAddr1", 70},  {"PointAddr2", 70}, {"Bit Pos", 0},
        {"IP Addr", 0},      {"IEC Addr", 60},    {"Low Fs", 0},      {"Hi Fs", 0},
        {"Data Red. (%)", 0}, {"Neg.", 0},        {"FS", 0},          {"Short Pulse", 0},
        {"Long Pulse", 0},   {"Description", 500},
    };
    return columns;
}

QStringList RowTexts(const TRecTelesegn &r, const IoaCache &cache)
{
    const auto typeName = TypeNames().find(r.TypeCode);
    const auto groupName = GroupNames().find(r.GroupCode);
    QStringList t;
    t << (typeName == TypeNames().end() ? QString() : typeName->second) << r.TimeTag;
    for (int c = 0; c < int(cache.size()); ++c) {
        const TStrIoa a = ioaOf(cache, c, r.PointIndex);
        t << QString::number(a.CommAddr) << QString::number(a.IecAddr);
    }
    t << QString::number(ioaOf(cache, 0, r.PointIndex).AutomIndx)
      << (groupName == GroupNames().end() ? QString() : groupName->second) << r.Subrack
      << QString::number(r.Slot.toInt() + 1) << r.IoNumber << r.Line << r.SlaveAddr
      << r.PointAddr1 << r.PointAddr2 << r.BitPos << r.IpAddr << r.IecAddrText << r.LowFs
      << r.HiFs << r.DataRed << r.Neg << r.FullScale << r.ShortPulse << r.LongPulse
      << r.Description;
    return t;
}

QString CopyText(const std::vector<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows)
        out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QByteArray ExportCsv(const std::vector<QStringList> &rows)
{
    QString text;
    for (const SearchColumn &c : SearchColumns())
        text += csvField(QString::fromUtf8(c.caption)) + QLatin1Char(';');
    text += QLatin1String("\r\n");
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(';');
            text += csvField(row[i]);
        }
        text += QLatin1String("\r\n");
    }
    return QByteArray::fromStdString(platform::text::utf8ToCp1252(text.toStdString()));
}

int CompareColumn(const QStringList &a, const QStringList &b, int tag)
{
    // Tags 2-16 and 18-25 sort as numbers; the others, "Data Red. (%)" onwards included, as
    // texts.
    const bool numeric = (tag >= 2 && tag <= 16) || (tag >= 18 && tag <= 25);
    const QString va = tag < a.size() ? a[tag] : QString();
    const QString vb = tag < b.size() ? b[tag] : QString();
    if (numeric) {
        const auto value = [](const QString &s) {
            bool ok = false;
            const int v = s.toInt(&ok);
            return ok ? v : 2147483647;
        };
        return value(va) > value(vb) ? 1 : 0;
    }
    // By the 8-bit codes of the system's code page, as the list's texts are held there;
    // std::string compares its bytes unsigned.
    const auto codes = [](const QString &t) {
        return platform::text::utf8ToCp1252(t.toStdString());
    };
    return codes(va) > codes(vb) ? 1 : 0;
}

bool CanEditRow(const QString &typeName, const QString &groupName)
{
    static const QStringList never = {
        QStringLiteral("Single TS Diag"), QStringLiteral("Addr. Alarm"), QStringLiteral("TC Call"),
        QStringLiteral("TS Call Alarm"),  QStringLiteral("TS Zone"),     QStringLiteral("TC Zone")};
    if (never.contains(typeName))
        return false;
    if (typeName == QLatin1String("Telemeasurement") &&
        groupName == QLatin1String("Elkan (IEC 1107)"))
        return false;
    if (typeName == QLatin1String("Multiple TS") &&
        groupName == QLatin1String("Elkan (Modbus FULL)"))
        return false;
    return true;
}

} // namespace plantforge
