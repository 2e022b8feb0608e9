// The IEC 61850 status and counter points (single, double, integrated total) and their
// time-tagged twins: a family row, the FCDA shown read-only, no Add, the delete of the point
// with its FCDA rows.
#pragma once

#include "plantforge/points_auto/Iec61850Fcda.h"
#include "plantforge/points_auto/TFormBaseTsAutom.h"

namespace plantforge {

class Tfrm_61850_ts_kind : public TFormBaseTsAutom
{
    Q_OBJECT
public:
    struct Row
    {
        std::uint8_t kindCode; // the catalogue's kind
        int fcdaType;          // EXP_FCDA.TIPO_PT of its FCDA rows
        int addressKind, addressKindWtt;
        int datasetKindCode; // steers the second dataset choice
        const char *objectName;
        const char *caption, *captionWtt;
    };

    Tfrm_61850_ts_kind(platform::db::Connection &db, QWidget *mdiParent, const Row &row,
                       bool timeTagged);

protected:
    QString GetSelectSql() const override;
    void AfterLoadRecord() override;
    void EnablePointControls(bool enable) override;
    int PointKindCode() const override { return m_row.datasetKindCode; }
    void DeleteRows() override;

private:
    const Row &m_row;
    Iec61850Fcda m_fcda;
};

} // namespace plantforge
