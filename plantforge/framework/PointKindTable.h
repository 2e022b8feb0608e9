// What differs between the point tables that the treatment frame reads and writes.
#pragma once

#include <QString>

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
    static constexpr int kRowCount = 14;
    static const PointKindRow &row(int index);

    // Lookups compare table names exactly (case-sensitive), rows in order.
    static int KindRowOf(const QString &table);
    static bool UsesCommandForm(const QString &table);
    static QString IndexColumnOf(const QString &table);
    static int IecTypeOf(const QString &table, bool timeTagged);
    static int DatasetTypeOf(bool buffered, const QString &table);
};

} // namespace plantforge
