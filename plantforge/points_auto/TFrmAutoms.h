// The automation points of one IEC type identification ("M_SP_NA" ... "C_BO_TA"): the text
// fixes the point table, the address format, the caption and the dataset choice for the life
// of the form.
#pragma once

#include "plantforge/points_auto/TFormBaseTsAutom.h"

#include <span>

namespace plantforge {

class TFrmAutoms : public TFormBaseTsAutom
{
    Q_OBJECT
public:
    struct Row
    {
        const char *typeIdent;
        std::uint8_t kindCode; // the catalogue's kind
        int addressKind;       // the structured-address format of the IEC address
        bool timeTagged;
        const char *caption;
        bool priorityDatasets; // the second dataset choice is "Buffered W. Prio."
        bool hasDataset;
    };
    static std::span<const Row> Rows();
    // Throws platform::Error for a text of no row.
    static const Row &RowOf(const QString &typeIdent);

    TFrmAutoms(platform::db::Connection &db, const QString &typeIdent,
               QWidget *mdiParent = nullptr);

protected:
    QString GetSelectSql() const override;
    bool HasWttColumn() const override { return m_row.timeTagged; }
    bool HasDataset() const override { return ReportsEvents() && m_row.hasDataset; }
    TCentrePanel::DatasetChoice DatasetChoice() const override;
    void DeleteRows() override;

private:
    const Row &m_row;
};

} // namespace plantforge
