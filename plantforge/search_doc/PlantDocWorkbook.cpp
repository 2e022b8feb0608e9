// Plant documentation: which cards get sheets, which points go on them and where.
#include "plantforge/search_doc/PlantDocWorkbook.h"

#include "plantforge/search_doc/workbook/TXlsWorkbook.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace plantforge {

namespace {

// A sheet covers the channel positions first..last; output sheets take the commands of a
// Tumbek card, the others everything else.
struct SheetRange
{
    int first;
    int last;
    bool outputs;
};

struct DocumentedCard
{
    int type; // IDTIPOSCHEDA
    const char *typeName;
    SheetRange a;
    SheetRange b; // first > last: no sheet B
};

constexpr SheetRange kNoSheet{1, 0, false};

// Keyed by the catalogue's card type.
constexpr DocumentedCard kDocumentedCards[] = {
    {3, "Haspel", {1, 32, false}, {33, 64, false}},
    {6, "Rostig", {1, 16, false}, {17, 32, false}},
    {8, "Velmar", {1, 32, false}, {33, 64, false}},
    {9, "Wistan", {1, 32, false}, {33, 64, false}},
    {10, "Dunsel", {1, 32, false}, {33, 64, false}},
    {11, "Sallem", {0, 8, false}, kNoSheet},
    {15, "Velmar", {1, 32, false}, {33, 64, false}},
    {16, "Velmar", {1, 32, false}, {33, 64, false}},
    {17, "Tumbek", {0, 8, false}, {0, 8, true}},
    {26, "Yorvel", {0, 16, false}, {17, 32, false}},
};

// Rows and columns of a sheet (0-based).
constexpr int kTitleRow = 2;
constexpr int kFirstChannelRow = 6;
constexpr int kColumnType = 1, kColumnIndex = 2, kColumnDescription = 5, kColumnPosition = 8,
              kColumnRightFrame = 10;
constexpr int kBorderLeftThin = 0x0001, kBorderRightThin = 0x0010;

struct WiredPoint
{
    std::string type;        // TIPO_TEL
    std::string index;       // IndiceMNV as decimal text
    std::string description; // Descrizione
    int position;            // _POS
    int bits;                // BIT: channels the point occupies
    bool output;             // a command of a Tumbek card
};

struct Card
{
    int subrack;
    int slot;
    int type;
    long long id;
};

const DocumentedCard *findDocumented(int type)
{
    for (const DocumentedCard &card : kDocumentedCards) {
        if (card.type == type)
            return &card;
    }
    return nullptr;
}

int positionOf(const std::string &text)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw platform::Error("the channel position \"" + text + "\" is not a number");
    return value;
}

bool isTumbekOutput(const std::string &type, const std::string &cardType)
{
    // Only the commands without time tag; a time-tagged one is judged as any other point.
    return cardType == "Tumbek" && (type == "TC_SC_NA" || type == "TC_DC_NA");
}

// Every wired point of the plant, by card, in the saved query's order.
std::map<long long, std::vector<WiredPoint>> wiredPoints(platform::db::Connection &db)
{
    std::map<long long, std::vector<WiredPoint>> byCard;
    platform::db::Statement q = db.prepare("SELECT * FROM RIC_TEL_LOC");
    const int cType = q.columnIndex("TIPO_TEL"), cCard = q.columnIndex("TipoScheda"),
              cPos = q.columnIndex("_POS"), cId = q.columnIndex("ID_SCH"),
              cBit = q.columnIndex("BIT"), cIndex = q.columnIndex("IndiceMNV"),
              cDescription = q.columnIndex("Descrizione");
    for (const int c : {cType, cCard, cPos, cId, cBit, cIndex, cDescription}) {
        if (c < 0)
            throw platform::DbError("a column of RIC_TEL_LOC is missing", q.sql());
    }
    while (q.step()) {
        const std::string pos = q.column(cPos).toText();
        if (pos == "-")
            continue;
        WiredPoint p;
        p.type = q.column(cType).toText();
        p.output = isTumbekOutput(p.type, q.column(cCard).toText());
        p.position = positionOf(pos);
        p.bits = int(q.column(cBit).toInt());
        p.index = std::to_string(q.column(cIndex).toInt());
        p.description = q.column(cDescription).toText();
        byCard[q.column(cId).toInt()].push_back(std::move(p));
    }
    return byCard;
}

void fillSheet(TXlsSheet &sheet, const std::vector<WiredPoint> &points, const SheetRange &range)
{
    for (const WiredPoint &p : points) {
        if (p.position < range.first || p.position > range.last || p.output != range.outputs)
            continue;
        const std::string position = std::to_string(p.position);
        for (int j = 0; j < p.bits; ++j) {
            const int row = p.position + j - range.first + kFirstChannelRow;
            sheet.SetCellText(row, kColumnType, p.type);
            sheet.SetCellText(row, kColumnIndex, p.index);
            sheet.SetCellText(row, kColumnDescription, p.description);
            sheet.SetCellText(row, kColumnPosition, position);
            sheet.SetCellFont(row, kColumnType, 10, false, false, false);
            sheet.SetCellFont(row, kColumnIndex, 10, false, false, false);
            sheet.SetCellFont(row, kColumnDescription, 10, true, false, false);
            sheet.SetCellFont(row, kColumnPosition, 15, false, false, false);
        }
    }
    for (int i = 0; i <= range.last - range.first; ++i) {
        const int row = kFirstChannelRow + i;
        sheet.SetCellBorder(row, kColumnType,
                            sheet.GetCellBorder(row, kColumnType) | kBorderLeftThin);
        sheet.SetCellBorder(row, kColumnRightFrame,
                            sheet.GetCellBorder(row, kColumnRightFrame) | kBorderRightThin);
    }
}

void documentCard(TXlsWorkbook &book, const Card &card, const DocumentedCard &kind,
                  const std::vector<WiredPoint> &points)
{
    const SheetRange *sheets[] = {&kind.a, &kind.b};
    const char *connectors[] = {"A", "B"};
    for (int s = 0; s < 2; ++s) {
        const SheetRange &range = *sheets[s];
        if (range.first > range.last)
            continue;
        const std::string name = std::string(kind.typeName) + "S" + std::to_string(card.subrack) +
                                 ",P" + std::to_string(card.slot + 1) + "," + connectors[s];
        TXlsSheet &sheet = book.AddSheet(name);
        char title[160];
        std::snprintf(title, sizeof title, "Subrack %d, Posizione %d, Connettore %s, Tipo scheda %s",
                      card.subrack, card.slot, connectors[s], kind.typeName);
        sheet.SetCellText(kTitleRow, 0, title);
        fillSheet(sheet, points, range);
    }
}

} // namespace

std::string PlantDocWorkbookPath(const std::string &plantPath)
{
    return plantPath.substr(0, plantPath.size() >= 3 ? plantPath.size() - 3 : 0) + "xls";
}

bool BuildPlantDocWorkbook(platform::db::Connection &db, TXlsWorkbook &book,
                           const PlantDocProgress &progress)
{
    std::vector<Card> cards;
    {
        platform::db::Statement q =
            db.prepare("SELECT * FROM EQUIPAGGIAMENTO ORDER BY INDICESUBTELAIO, POSTOCARTA");
        while (q.step()) {
            cards.push_back({int(q.column("INDICESUBTELAIO").toInt()),
                             int(q.column("POSTOCARTA").toInt()),
                             int(q.column("IDTIPOSCHEDA").toInt()), q.column("ID_SCHEDA").toInt()});
        }
    }
    // One read of the wired points for all cards rather than one per sheet, made when the
    // first documented card needs them: a plant without one reads no points at all.
    std::optional<std::map<long long, std::vector<WiredPoint>>> points;
    const std::vector<WiredPoint> none;

    const int total = int(cards.size());
    for (int done = 0; done < total; ++done) {
        const Card &card = cards[std::size_t(done)];
        if (const DocumentedCard *kind = findDocumented(card.type)) {
            if (!points)
                points = wiredPoints(db);
            const auto it = points->find(card.id);
            documentCard(book, card, *kind, it == points->end() ? none : it->second);
        }
        if (progress && !progress(done + 1, total))
            return false;
    }
    return true;
}

} // namespace plantforge
