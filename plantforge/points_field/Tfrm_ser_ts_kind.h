// The monitor kinds that are their row alone: bitstrings, integrated totals and step positions
// read over a protocol line. The base does all the editing, checking and saving; the row names
// the kind (tables from the catalogue), its caption, the lines it is offered on and its register
// range columns. The integrated total adds a freeze time (and is the base of the IEC 1107
// counter).
#pragma once

#include "plantforge/points_field/TFormBaseTsSer.h"

#include <cstdint>

class QFrame;

namespace plantforge {

class Tfrm_ser_ts_kind : public TFormBaseTsSer
{
    Q_OBJECT
public:
    struct Row
    {
        std::uint8_t kind; // catalogue code
        const char *objectName;
        const char *caption;
        const char *captionWtt;
        // The line TYPEs offered (LineTypes); a TYPE on which the kind cannot be saved is
        // left out.
        std::uint32_t lineTypes;
        const char *rangeLow; // SLAVES_MODBUS columns on a Modbus DCS line
        const char *rangeHigh;
        bool bothDatasetKinds; // "Buffered" and "UnBuffered" are offered
    };

    Tfrm_ser_ts_kind(platform::db::Connection &db, QWidget *mdiParent, const Row &row,
                     bool timeTagged);

protected:
    QString GetSelectSql() const override;
    QString RangeLowColumn() const override { return QLatin1String(m_row.rangeLow); }
    QString RangeHighColumn() const override { return QLatin1String(m_row.rangeHigh); }
    bool AcceptsLineType(int type) const override;
    void LineTypeChanged() override {}
    void EnableKindControls(bool) override {}
    QString MaxIecAddrSql() const override { return KindMaxIecAddrSql(); }
    // Binds the shared columns; the kind's constructor calls it once its own stand.
    void CreateKind();
    // The refusal of a Pexolt address the kind has no register for (1091, "ERROR").
    bool RefusePexoltAddress();
    // The kind's own columns and filter in the record set.
    virtual QStringList OwnMappingColumns() const { return {}; }
    virtual QString OwnFilter() const { return {}; }

    QFrame *BevelSp = nullptr;

private:
    const Row &m_row;
};

} // namespace plantforge
