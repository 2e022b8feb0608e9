// The commands sent to a field device over a protocol line: single, double, step and
// output-signal commands and the set point. One form answers the base's hooks from its kind's
// row; the kinds differ only in that row (tables from the catalogue, caption, lines offered,
// register range, IEC type), and the set point adds its own value panel on top.
#pragma once

#include "plantforge/points_field/TFormBaseTsSer.h"

#include <cstdint>

class QFrame;

namespace plantforge {

class Tfrm_ser_tc : public TFormBaseTsSer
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
        const char *rangeLow; // SLAVES_MODBUS columns on a Modbus DCS line; none: empty
        const char *rangeHigh;
        int iecType;         // TIPO_PT of the kind's centre rows
        bool timeTagVariant; // the kind has a with-time-tag editor (and a WTT column)
    };

    Tfrm_ser_tc(platform::db::Connection &db, QWidget *mdiParent, const Row &row, bool timeTagged);

protected:
    QString GetSelectSql() const override;
    QString RangeLowColumn() const override { return QLatin1String(m_row.rangeLow); }
    QString RangeHighColumn() const override { return QLatin1String(m_row.rangeHigh); }
    int IecTypeCode() const override { return m_row.iecType; }
    bool AcceptsLineType(int type) const override;
    void LineTypeChanged() override {}
    void EnableKindControls(bool enable) override;
    QString MaxIecAddrSql() const override { return KindMaxIecAddrSql(); }
    // The set point's own columns in the record set.
    virtual QStringList OwnPointColumns() const { return {}; }
    virtual QStringList OwnMappingColumns() const { return {}; }

    QFrame *BevelSp = nullptr;
    QWidget *PanelModality = nullptr;
    QLabel *LabelModality = nullptr, *LabelWtt = nullptr;
    QComboBox *CBModality = nullptr;

private:
    const Row &m_row;
};

} // namespace plantforge
