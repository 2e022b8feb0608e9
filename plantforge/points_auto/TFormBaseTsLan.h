// The base of the editors of points the RTU takes from a peer on its local network: the point
// row, its LAN row (peer IP address and the peer's own IEC address) and its IEC_ADDR_LIST rows
// of centres A to C (the framework's row set). It owns the header, the LAN data, the treatment
// boxes, the addresses and datasets of the three centres and the checks before a save.
// A kind is its catalogue row; an editor adds its own controls and columns.
#pragma once

#include "plantforge/framework/ObjectCentreRows.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace plant {
struct PointKind;
}

namespace plantforge {

class TGestRange;
class TStructAddrEdit;

class TFormBaseTsLan : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kCentres = 3; // A, B, C

    // `kindCode`: the catalogue code of the point kind; `timeTagged`: the variant.
    TFormBaseTsLan(platform::db::Connection &db, QWidget *mdiParent, std::uint8_t kindCode,
                   bool timeTagged);
    ~TFormBaseTsLan() override;

    // Readers and writers of the bound columns.
    QString ReadPointKey();
    void WritePointKey(const QString &pointIndex);
    QString NextPointIndex();
    QString GetWttText();
    void SetWttText(const QString &) {}
    QString GetRemoteAddress();
    void SetRemoteAddress(const QString &address);
    QString GetSourceCode();
    void SetSourceCode(const QString &) {}
    template <int C> QString GetDataset();
    template <int C> void SetDataset(const QString &id);
    template <int C> QString DefaultDataset();

    const plant::PointKind &Kind() const { return m_kind; }
    bool IsTimeTagged() const { return m_timeTagged; }
    // The structured-address kind of the IEC addresses (also TIPO_PT under version 1).
    int PointKindCode() const;
    QString PointTable() const;
    QString PointKeyField() const;
    QString LanTable() const;
    int PointSourceCode() const;

protected:
    // --- what an editor decides ---
    // The table the framework writes the point through: the point table (the LAN row is its
    // detail) or a saved query that writes both.
    virtual QString RowTable() const { return PointTable(); }
    // The row table's column of the point index.
    virtual QString RowIndexColumn() const { return PointKeyField(); }
    // The table of the centre and local treatment flags.
    virtual QString TreatTable() const { return LanTable(); }
    // The table of the spontaneous flags and the datasets.
    virtual QString PointFlagsTable() const { return PointTable(); }
    virtual void EnablePointControls(bool) {}
    virtual void AfterTreatmentClick() {}
    virtual bool ValidateExtra() { return true; }
    // The message of an IEC address out of range.
    virtual int IecRangeMessage() const { return 2; }
    // Mode 2 asks for a treated centre or an automation index.
    virtual bool NeedsTreatedCentre() const { return true; }
    // The range check of a centre's IEC address only while the centre is treated.
    virtual bool IecRangeWhenTreatedOnly() const { return true; }
    // Checks between the LAN data and the uniqueness checks (the group, say).
    virtual bool ValidateHeader() { return true; }
    // Whether each centre's address is tested for uniqueness with the centre's other checks,
    // before the LAN data; otherwise after the LAN data and ValidateHeader.
    virtual bool UniqueWithCentreChecks() const { return true; }
    // Mode 2: whether a centre's addresses are edited, checked and written only while the
    // centre is treated.
    virtual bool AddressesFollowTreatment() const { return true; }
    // Whether the IEC addresses of every centre are checked before the common addresses;
    // otherwise centre by centre.
    virtual bool IecAddressesFirst() const { return false; }
    // Whether a new point starts with the peer and the treatment of the point saved last.
    virtual bool RemembersLastPoint() const { return true; }
    // Whether a refused automation index is shown in the "ERROR" box.
    virtual bool AutomIndexInErrorBox() const { return false; }
    // The IEC address proposed for a centre without row.
    virtual int NextIecAddress(int centre) const;
    // Puts the focus on the control a check refused. Only the common addresses and the data
    // sets (and the measurement's scaled range) take it; the other refusals leave it where it is.
    virtual void FocusOn(QWidget *control);
    // The point's IEC_ADDR_LIST rows a delete removes (inside the delete's transaction).
    virtual void DeleteCentreRows(long long pointIndex);

    // --- record-editor hooks ---
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;

    // Registers the shared columns; an editor calls it at the end of its constructor.
    void FormCreate();
    // Binds the three dataset columns (after FormCreate).
    void BindDataSetFields();
    void ShowDataSetPanel(bool shown);
    bool DatasetsShown() const { return m_datasetsShown; }
    // SetModified unless the form is filling its controls.
    void ChangedByUser();
    bool Loading() const { return m_loading || IsFilling(); }
    // Shows a message in the "ERROR" box.
    void ErrorBox(int message);
    // A whole number typed or pasted: sign and digits only, within [min, max]; none otherwise.
    static std::optional<long long> Number(const QString &text,
                                           long long min = std::numeric_limits<long long>::min(),
                                           long long max = std::numeric_limits<long long>::max());
    // The number of `text` as it is stored; empty when it holds none.
    static QString NumberText(const QString &text);

    // Where an editor lays out its own controls.
    QWidget *KindArea() const { return m_kindArea; }

    // The controls, named as the form names them.
    QLabel *LabelGroup = nullptr, *LabelDescr = nullptr, *LabelAutomInd = nullptr;
    QLineEdit *EditGroup = nullptr, *EditAutomIndex = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    TGestRange *GroupRange = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBoxDataProc = nullptr;
    QLineEdit *EditIp = nullptr, *EditExtIec = nullptr;
    std::array<QLineEdit *, kCentres> EditPointIndex{}, EditStructAddr{}, EditCommon{},
        EditStructComm{};
    std::array<QLabel *, kCentres> LabelIecIndex{}, LabelCommon{};
    std::array<QCheckBox *, kCentres> CBCent{}, CBEvent{}, CBSpont{};
    QCheckBox *CBLocLog = nullptr, *CBLocPrint = nullptr;
    QWidget *PanelDataSet = nullptr;
    std::array<QGroupBox *, kCentres> GBDataSet{};
    std::array<QRadioButton *, kCentres> RBBuff{}, RBUnBuff{};
    std::array<QComboBox *, kCentres> CBDataSetIndx{};

private:
    void buildDesign();
    void treatmentClicked();
    void applyIdentification(bool enable);
    void iecAddressChanged(int centre);
    void commonAddressChanged(int centre);
    int datasetType(bool buffered) const;
    QString fillDatasetCombo(int centre, bool buffered);
    void showDataset(int centre, const QString &id);
    QString lookupDatasetId(int centre) const;
    bool refuse(int message);
    bool iecAddressTaken(int centre, long long iec, long long comm);
    void stageCentreRows(CentreRows &rows);

    const plant::PointKind &m_kind;
    bool m_timeTagged;
    int m_identificationMode = 0;
    bool m_loading = false;
    bool m_editable = false;
    bool m_datasetsShown = false;
    ObjectCentreRows m_centres{kCentres}; // the one point's
    std::array<TStructAddrEdit *, kCentres> m_iecBinders{}, m_commonBinders{};
    QWidget *m_kindArea = nullptr;
};

} // namespace plantforge
