// What differs between the point tables that the treatment frame reads and writes: the
// catalogue's kinds with the frame's own columns.
#pragma once

#include <QString>

#include <vector>

namespace plantforge {

struct PointKindRow
{
    const char *table;
    const char *indexColumn;
    bool commandForm;      // written with MODALITA, without WTT; no datasets
    int iecType;           // structured-address kind without time tag; 0 = none
    int iecTypeTimeTagged; // the same with time tag
    int datasetBuffered;   // DATASET_LIST.TYPE offered for "Buffered"; 0 = no datasets
    int datasetOther;      // the type offered for the other choice
};

class PointKindTable
{
public:
    static const int kRowCount; // sized by the rows
    static const PointKindRow &row(int index);
    // The catalogue codes of the rows that name a kind's own table (held by a test).
    static std::vector<int> FrameCodes();

    // A catalogue kind by its code (plant::code): its table and key column in capitals, and
    // its IEC type.
    static QString TableOfKind(int code);
    static QString IndexColumnOfKind(int code);
    static int IecTypeOfKind(int code, bool timeTagged);

    // Lookups compare table names exactly (case-sensitive), rows in order.
    static int KindRowOf(const QString &table);
    static bool UsesCommandForm(const QString &table);
    static QString IndexColumnOf(const QString &table);
    static int IecTypeOf(const QString &table, bool timeTagged);
    static int DatasetTypeOf(bool buffered, const QString &table);
};

} // namespace plantforge
