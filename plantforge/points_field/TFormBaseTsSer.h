// The base of every editor of a point read from or commanded to a field device over a protocol
// line: the point row, its line-mapping row and its six IEC_ADDR_LIST rows. It owns the
// controls the family shares, the line, slave and address choice per line TYPE, the checks
// before a save and the per-centre rows (through the framework's centre panel and rows). A
// kind is its catalogue row plus the hooks below; its form adds its own controls and columns.
#pragma once

#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plant {
struct PointKind;
}

namespace plantforge {

class PointCentreRows;
class TGestRange;

class TFormBaseTsSer : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    // A statement with its parameters; no value ever goes into the text.
    struct Query
    {
        std::string sql;
        std::vector<platform::db::Value> params;
    };

    // `kindCode`: the catalogue code of the point kind; `timeTagged`: the variant.
    TFormBaseTsSer(platform::db::Connection &db, QWidget *mdiParent, std::uint8_t kindCode,
                   bool timeTagged, TCentrePanel::Treatment treatment);
    ~TFormBaseTsSer() override;

    // Readers and writers of the shared columns.
    QString GetLineIdText();
    void SetLineIdText(const QString &text);
    QString GetSlaveAddrText();
    void SetSlaveAddrText(const QString &text);
    QString GetCommAddrText();
    void SetCommAddrText(const QString &text);
    QString GetPointAddrText();
    void SetPointAddrText(const QString &text);
    QString StorePointIecRows();
    void LoadPointIecRows(const QString &pointIndex);
    QString NextPointIndex();
    QString GetWttText();
    void SetWttText(const QString &text);
    QString GetSourceCode();
    void SetSourceCode(const QString &code);

    // The set of line TYPEs a kind offers, one bit per TYPE.
    static constexpr std::uint32_t LineTypes(std::initializer_list<int> types)
    {
        std::uint32_t out = 0;
        for (int t : types)
            out |= std::uint32_t(1) << t;
        return out;
    }

    // TYPE of the chosen line; 0 when none is chosen.
    int CurrentLineType() const;
    int IdentificationMode() const { return m_identificationMode; }
    bool MonitorDirection() const { return m_monitorDirection; }
    long long CurrentPointIndex() const;
    const plant::PointKind &Kind() const { return m_kind; }
    bool IsTimeTaggedVariant() const { return m_timeTagged; }
    // The point addresses the QRNS map offers a device type for the kind.
    std::set<int> QrnsPointAddresses(int deviceType) const;

protected:
    // --- the kind's hooks (the base's own are given) ---
    virtual QString RangeLowColumn() const = 0;
    virtual QString RangeHighColumn() const = 0;
    virtual QString PointIndexField() const;
    virtual bool IsTimeTagged() const { return m_timeTagged; }
    virtual int IecTypeCode() const;
    virtual QString PointTable() const;
    virtual QString TreatmentTable() const { return PointTable(); }
    virtual QString MappingTable() const;
    virtual bool AcceptsLineType(int type) const = 0;
    virtual void LineTypeChanged() = 0;
    virtual void EnableKindControls(bool enable) = 0;
    // The kind's highest IEC address among the points of its time tagging; ends in
    // "CENTRO = ", the centre goes in as a parameter.
    virtual QString MaxIecAddrSql() const = 0;
    virtual void EditChanged() {}
    virtual void CentreFlagsRefreshed() {}
    virtual bool ValidateKind() { return true; }
    virtual QString SlaveAddrField() const { return QStringLiteral("SLAVE_ADDR"); }
    virtual void RecordShown() {}
    virtual int UnbufferedDatasetType() const;
    virtual bool CancelSave() { return false; }
    virtual bool HasAlarmTreatment() const { return false; }
    virtual bool ValidateAlarmTreatment() { return true; }
    virtual bool CheckPointAddress(long long address);
    virtual void ShowCentreOwn(int /*centre*/) {}
    virtual void StoreCentreOwn(int /*centre*/) {}
    virtual Query PointAddressUniqueSql(long long line, long long slave, long long common,
                                        long long point);
    virtual bool KindMappingChanged() { return false; }
    // The point table has a WTT column (the set points' has none).
    bool HasWttColumn() const;
    // The kind's own rows of the shown point besides the mapping and centre rows (its point
    // row at least); runs inside the delete's transaction.
    virtual void DeleteRows();

    // --- record-editor hooks ---
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    void BeforeFirstLoad() override;
    bool Validate() override;
    void AfterFirstLoad() override { RememberMapping(); }
    void AfterLoadRecord() override { RememberMapping(); }
    // A new record is in no row yet: its mapping is checked whatever it shows.
    void AfterResetControls() override { m_mapping = {}; }

    // Binds the shared columns; a concrete editor calls it at the end of its constructor,
    // once its own answers to the hooks stand.
    void FormCreate();
    // Clears the monitor direction for the command kinds' mapping tables.
    void ApplyPointDirection();
    void RememberMapping();
    void CBLineChange();
    void CBSlaveAddrChange();
    void RefreshAlarmControls();
    // SetModified unless a centre or the record is being shown.
    void ChangedByUser();
    // Shows `message` with its two bounds filled in, as the range refusals do.
    void ShowRangeMessage(int message, long long low, long long high);
    // The READ_FUNC the status points' read-function box (functions 1-4) stores on a line
    // type: the function shown on the lines that offer a choice, the line's own elsewhere.
    static QString StatusReadFunction(int lineType, int shownIndex);
    // The box's index for a stored READ_FUNC; anything but 1-4 shows the first.
    static int StatusReadFunctionIndex(const QString &stored);
    bool Showing() const;

    // Where a kind lays out its own controls.
    QWidget *KindArea() const { return m_kindArea; }
    // The kind's record set: the point table joined to its mapping table, the columns named
    // by their tables, `filter` (if any) added to the join.
    QString JoinedSelect(const QStringList &pointColumns, const QStringList &mappingColumns,
                         const QString &filter) const;
    // The kind's highest IEC address among the points of its time tagging; `extra` is a
    // further condition on B (IEC_ADDR_LIST).
    QString KindMaxIecAddrSql(const QString &extra = {}) const;
    // The WTT filter of the variant's record set.
    QString WttFilter() const;

    TCentrePanel *CentrePanel = nullptr;
    TGestRange *GroupRange = nullptr, *ZoneRange = nullptr;
    QLabel *LabelGroup = nullptr, *LabelZona = nullptr, *LabelDescr = nullptr,
           *LabelLine = nullptr, *LabelSlaveAddr = nullptr, *LabelCommAddr = nullptr,
           *LabelPointAddr = nullptr, *LabelAutomInd = nullptr;
    QLineEdit *EditGroup = nullptr, *EditZona = nullptr, *EditSlaveAddr = nullptr,
              *EditCommAddr = nullptr, *EditPointAddr = nullptr, *EditAutomIndex = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr, *BtnUpZona = nullptr,
                *BtnDwZona = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QComboBox *CBLine = nullptr, *CBSlaveAddr = nullptr, *CBUnitId = nullptr,
              *ComboBoxPt = nullptr;

private:
    struct Mapping
    {
        QString line, slave, common, point;
        bool operator==(const Mapping &) const = default;
    };

    void buildDesign(TCentrePanel::Treatment treatment);
    std::vector<QWidget *> editingControls() const;
    void FillLineCombo();
    int currentLineId() const;
    void SelectRemoteByIndex(int lineId, const QString &index);
    void SelectUnitIdByIndex(int lineId, const QString &index);
    bool refuse(int message);
    // refuse, with the focus on `edit` when it is shown.
    bool refuseAt(QLineEdit *edit, int message);
    Mapping shownMapping();

    const plant::PointKind &m_kind;
    bool m_timeTagged;
    bool m_monitorDirection = true;
    int m_identificationMode = 0;
    bool m_loading = false;
    std::unique_ptr<PointCentreRows> m_centres;
    std::vector<int> m_lineIds, m_lineTypes;
    std::map<int, int> m_entryOfLine;
    std::map<int, int> m_deviceTypeOfSlave;
    QString m_shownLineId = QStringLiteral("0");
    QString m_shownSlave = QStringLiteral("0");
    QString m_shownPointAddr;
    QString m_sourceCode;
    Mapping m_mapping;
    QWidget *m_kindArea = nullptr;
};

} // namespace plantforge
