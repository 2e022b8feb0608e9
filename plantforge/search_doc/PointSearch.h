// The point search below its form: the names of types and groups, the IEC address cache, the
// search over the plant's point sources, the Resume counts, and the list texts for copy, CSV
// export and sorting.
#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform::db {
class Connection;
}
namespace plant {
struct PointKind;
}

namespace plantforge {

// Telesignal type code -> name, and group code -> name, in ascending code order.
const std::map<int, QString> &TypeNames();
const std::map<int, QString> &GroupNames();

struct TStrIoa
{
    int IecAddr = 0;
    int CommAddr = 0;
    int AutomIndx = 0;
};
// One map per control centre (CENTRO 0..5): point index -> its addresses there.
using IoaCache = std::vector<std::unordered_map<int, TStrIoa>>;
IoaCache LoadIoaCache(platform::db::Connection &db);
// The addresses of a point in a centre; zeros when it has none there.
TStrIoa ioaOf(const IoaCache &cache, int centre, int pointIndex);

// One found point.
struct TRecTelesegn
{
    int TypeCode = 0;
    QString TimeTag;
    int PointIndex = 0;
    QString Description;
    int GroupCode = 0;
    QString Slot;
    QString IoNumber, Subrack, Line, SlaveAddr, PointAddr1, PointAddr2, BitPos, IpAddr,
        IecAddrText, LowFs, HiFs, DataRed, Neg, FullScale, ShortPulse, LongPulse;
};

struct SearchFilter
{
    QString indIec;  // EditIndIec
    QString commAddr; // EditCommAddr
    QString posSk;   // EditPosSk, the 1-based slot
    QString subRack; // EditSubRack
    std::set<int> types;
    std::set<int> groups;
};

// A text that must be an integer and is not. Its message is kept whole: a NUL in the text would
// end what().
class NotAnInteger : public platform::CheckFailed
{
public:
    explicit NotAnInteger(const QString &text);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Every configured point that passes the filter, source by source. Throws NotAnInteger for a
// text that must be an integer and is not, platform::DbError for a database error.
std::vector<TRecTelesegn> RunSearch(platform::db::Connection &db, const SearchFilter &filter,
                                    const IoaCache &cache);
// The same over a catalogue of kinds: what the saved queries read, then each kind's points of
// a source the saved queries do not read, from the kind's own tables.
std::vector<TRecTelesegn> RunSearch(platform::db::Connection &db, const SearchFilter &filter,
                                    const IoaCache &cache, std::span<const plant::PointKind> kinds);

// The detail tables the saved queries read (the catalogue's parts leave them to the queries)
// and those of the catalogue the search leaves out as the queries do.
std::span<const char *const> SavedQueryTables();
std::span<const char *const> NotSearchedTables();

// A description's lines joined by commas; a line holding a blank, a control character, a comma
// or a double quote is put in double quotes with inner quotes doubled.
QString ConvertDescription(const QString &text);

// The Resume: configured points per type code and equipped cards per card type.
struct ResumeCounts
{
    std::map<int, int> types;
    std::map<int, int> groups;
};
ResumeCounts CountResume(platform::db::Connection &db);
ResumeCounts CountResume(platform::db::Connection &db, std::span<const plant::PointKind> kinds);
// Its two halves, as the Resume tab fills its lists one after the other.
std::map<int, int> CountResumeTypes(platform::db::Connection &db,
                                    std::span<const plant::PointKind> kinds);
std::map<int, int> CountResumeGroups(platform::db::Connection &db);

// The 34 list columns: caption and width (0: the default).
struct SearchColumn
{
    const char *caption;
    int width;
};
const std::vector<SearchColumn> &SearchColumns();

// The 34 texts a result row shows, column by column.
QStringList RowTexts(const TRecTelesegn &row, const IoaCache &cache);

// Clipboard text: per row its texts joined by TAB, each line ending with LF.
QString CopyText(const std::vector<QStringList> &rows);
// CSV file bytes: the header of captions, then the rows, fields each followed (header) or
// preceded (rows) by ';', lines ending CR LF, Windows-1252. Fields holding ';', '"', CR or LF
// are put in double quotes with inner quotes doubled.
QByteArray ExportCsv(const std::vector<QStringList> &rows);
// 1 when row a's value in column `tag` sorts after row b's, else 0.
int CompareColumn(const QStringList &a, const QStringList &b, int tag);

// Whether "E&dit" can open the row: by its type name and its "Group" column text.
bool CanEditRow(const QString &typeName, const QString &groupName);

} // namespace plantforge
