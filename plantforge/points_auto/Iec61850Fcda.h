// What the IEC 61850 point editors show of the FCDA that feeds or receives a point: the IED,
// dataset and FCDA names of the point's CONTRIB 0 row, read once when the form opens, and the
// read-only controls that show them.
#pragma once

#include <QString>

#include <initializer_list>
#include <map>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

class Iec61850Fcda
{
public:
    struct Names
    {
        QString ied, dataset, var;
    };

    // The rows of the point kinds `tipoPts` (EXP_FCDA.TIPO_PT); a later row of a point
    // replaces an earlier one.
    Iec61850Fcda(platform::db::Connection &db, std::initializer_list<int> tipoPts);

    // Builds the frame and its controls in `parent`'s `grid` at `row`; without the dataset
    // the commands show only the IED and the FCDA.
    void Build(QWidget *parent, QGridLayout *grid, int row, bool withDataset);
    // Empty texts for a point of no row.
    void Show(long long point);
    void Enable(bool enable);

    QFrame *BevelSp = nullptr;
    QLabel *LabelIedName = nullptr, *LabelDsetName = nullptr, *LabelFCDA = nullptr;
    QLineEdit *EditIedName = nullptr, *EditDatasetName = nullptr, *EditVarName = nullptr;

private:
    std::map<long long, Names> m_names;
};

} // namespace plantforge
