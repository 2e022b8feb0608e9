// The base of the editors of points on the slaves of a Marlux Modbus line (TYPE 13): the point
// row and its Marlux mapping row (line, slave, register, bit or data reduction). A Marlux point
// has no IEC_ADDR_LIST rows: it is sent to centres A to C by three flags of its own. Each kind
// is one descriptor row; the six editors are this form with their row.
#pragma once

#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plant {
struct PointKind;
}

namespace plantforge {

class TGestRange;

class TFormBaseTsSerMarlux : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    // How the kind stores its bit.
    enum class Bit {
        None,   // no PT_BIT
        Single, // the bit's number "0".."15"
        Pair,   // the index of one of 16 bit pairs
    };
    struct Descriptor
    {
        std::uint8_t kind;       // catalogue code of the point kind
        const char *objectName;  // the form's name
        const char *caption;
        const char *rangeLow;    // SLAVES_MODBUS columns of the kind's register range
        const char *rangeHigh;
        Bit bit;
        bool dataReduction;      // DATARED through the data-reduction spin
        bool flagsInMapping;     // the centre and local flags live in the mapping row
    };
    static const Descriptor kSinglePoint, kDoublePoint, kMeasurement, kSingleCommand,
        kDoubleCommand, kSetPoint;

    // `withTimeTag`: the monitor kinds' variant; the commands pass false and write no WTT.
    TFormBaseTsSerMarlux(platform::db::Connection &db, QWidget *mdiParent,
                         const Descriptor &descriptor, bool withTimeTag);
    ~TFormBaseTsSerMarlux() override;

    // Field accessors of the bound columns.
    QString GetIecIndexText();
    QString GetWttText();
    void SetWttText(const QString &text);
    QString GetSourceCode();
    void SetSourceCode(const QString &code);
    void SetIecIndexText(const QString &text);
    // The next IEC index: MAX(INDICE_IEC) + 1 over every kind, under any protocol version.
    QString NextIecIndexText();
    QString GetLineIdText();
    void SetLineIdText(const QString &text);
    QString GetSlaveText();
    void SetSlaveText(const QString &text);
    QString GetBitText();
    void SetBitText(const QString &text);
    QString GetDataReductionText();
    void SetDataReductionText(const QString &text);

    bool IsTimeTagged() const;
    bool MonitorDirection() const;
    QString PointTable() const;
    QString MappingTable() const;
    QString RangeLowColumn() const { return QString::fromLatin1(m_descriptor.rangeLow); }
    QString RangeHighColumn() const { return QString::fromLatin1(m_descriptor.rangeHigh); }

protected:
    QString GetSelectSql() const override;
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    void BeforeFirstLoad() override;
    void AfterSave() override;
    bool Validate() override;

private:
    void buildDesign();
    void bindColumns();
    void CBLineChange();
    void CBCentAClick();
    void changedByUser();
    bool refuse(int message);
    std::optional<long long> selectedSlaveRow() const;

    const Descriptor &m_descriptor;
    const plant::PointKind &m_kind;
    bool m_withTimeTag;
    QString m_sourceCode;
    std::map<int, int> m_lineOfItem, m_itemOfLine, m_slaveRowOfItem;
    std::vector<QString> m_selectColumns;
    TGestRange *GroupRange = nullptr, *DataRedRange = nullptr;

    QLabel *LabelPointIndex, *LabelGroup, *LabelDescr, *LabelLine, *LabelSlaveAddr,
        *LabelPointAddr, *LabelBitPos, *LabelDataRed;
    QLineEdit *EditPointIndex, *EditGroup, *EditPointAddr, *EditDataRed;
    QPushButton *BtnUpGroup, *BtnDwGroup, *BtnUpDataRed, *BtnDwDataRed;
    QPlainTextEdit *MemoDescr;
    QGroupBox *GroupBoxDataProc, *GroupBoxSerial;
    QCheckBox *CBCentA, *CBCentB, *CBCentC, *CBEventA, *CBEventB, *CBEventC, *CBLocLog,
        *CBLocPrint;
    QComboBox *CBLine, *CBSlaveAddr, *CBBitPos;
};

} // namespace plantforge
