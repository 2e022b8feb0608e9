// The point tables the treatment frame knows, in the order of the search by point index: the
// catalogue's kinds (plant/PointKinds.h) with this frame's own columns, keyed by the kind's code.
// The frame names the tables and key columns in capitals and compares them exactly.
#include "plantforge/framework/PointKindTable.h"

#include "plant/PointKinds.h"

#include <QByteArray>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace plantforge {
namespace {

// The frame's own columns of a kind.
struct FrameRow
{
    int code;                // the catalogue kind
    const char *detailTable; // set: the row names this local detail table of the kind instead
    bool commandForm;
    int datasetBuffered;
    int datasetOther;
};

// clang-format off
constexpr FrameRow kFrameRows[] = {
//   code  detail table        command  datasets
    { 1,  nullptr,            false,   1, 2},
    { 5,  nullptr,            false,   1, 2},
    {17,  nullptr,            true,    0, 0},
    { 2,  nullptr,            false,   0, 0},
    {14,  nullptr,            true,    0, 0},
    { 6,  nullptr,            false,   0, 0},
    { 3,  nullptr,            false,   1, 3},
    {15,  nullptr,            true,    0, 0},
    {13,  nullptr,            true,    0, 0},
    { 4,  nullptr,            false,   0, 0},
    {15,  "TELECOMANDOSTEP",  true,    0, 0},
    {16,  nullptr,            true,    0, 0},
    // Written like the commands: without WTT and datasets.
    {29,  nullptr,            true,    0, 0},
    {27,  nullptr,            true,    0, 0},
};
// clang-format on

struct Rows
{
    std::vector<QByteArray> names; // keeps the capitalised names alive
    std::vector<PointKindRow> rows;
};

const Rows &rows()
{
    static const Rows table = [] {
        Rows t;
        t.names.reserve(2 * std::size(kFrameRows));
        for (const FrameRow &f : kFrameRows) {
            const plant::PointKind *k = plant::FindPointKind(static_cast<std::uint8_t>(f.code));
            if (!k || k->code != f.code)
                throw std::logic_error("a point-kind row of the treatment frame has no kind");
            t.names.push_back(QByteArray(f.detailTable ? f.detailTable : k->table).toUpper());
            const char *table = t.names.back().constData();
            t.names.push_back(QByteArray(k->keyColumn).toUpper());
            const char *key = t.names.back().constData();
            const bool plain = f.detailTable == nullptr;
            t.rows.push_back({table, key, f.commandForm, plain ? k->iecType : 0,
                              plain ? k->iecTypeWtt : 0, f.datasetBuffered, f.datasetOther});
        }
        return t;
    }();
    return table;
}

} // namespace

const int PointKindTable::kRowCount = static_cast<int>(std::size(kFrameRows));

std::vector<int> PointKindTable::FrameCodes()
{
    std::vector<int> codes;
    for (const FrameRow &f : kFrameRows)
        if (!f.detailTable)
            codes.push_back(f.code);
    return codes;
}

namespace {
const plant::PointKind &kindOf(int code)
{
    const plant::PointKind *k = plant::FindPointKind(static_cast<std::uint8_t>(code));
    if (!k || k->code != code)
        throw std::logic_error("no point kind has the code " + std::to_string(code));
    return *k;
}
} // namespace

QString PointKindTable::TableOfKind(int code)
{
    return QString::fromLatin1(kindOf(code).table).toUpper();
}

QString PointKindTable::IndexColumnOfKind(int code)
{
    return QString::fromLatin1(kindOf(code).keyColumn).toUpper();
}

int PointKindTable::IecTypeOfKind(int code, bool timeTagged)
{
    const plant::PointKind &k = kindOf(code);
    return timeTagged ? k.iecTypeWtt : k.iecType;
}

const PointKindRow &PointKindTable::row(int index)
{
    return rows().rows.at(static_cast<std::size_t>(index));
}

int PointKindTable::KindRowOf(const QString &table)
{
    for (int i = 0; i < kRowCount; ++i) {
        if (table == QLatin1String(row(i).table))
            return i;
    }
    return -1;
}

bool PointKindTable::UsesCommandForm(const QString &table)
{
    const int i = KindRowOf(table);
    return i >= 0 && row(i).commandForm;
}

QString PointKindTable::IndexColumnOf(const QString &table)
{
    const int i = KindRowOf(table);
    return i < 0 ? QString() : QString::fromLatin1(row(i).indexColumn);
}

int PointKindTable::IecTypeOf(const QString &table, bool timeTagged)
{
    const int i = KindRowOf(table);
    if (i < 0)
        return 0;
    return timeTagged ? row(i).iecTypeTimeTagged : row(i).iecType;
}

int PointKindTable::DatasetTypeOf(bool buffered, const QString &table)
{
    const int i = KindRowOf(table);
    if (i < 0)
        return 0;
    return buffered ? row(i).datasetBuffered : row(i).datasetOther;
}

} // namespace plantforge
