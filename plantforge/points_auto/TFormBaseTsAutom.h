// The base of every editor of a point the RTU's automation produces or consumes, or that it
// exchanges with an IEC 61850 IED: the point row, its optional detail row and its six
// IEC_ADDR_LIST rows. It owns the header (description, group or zone and modality, automation
// index), the per-centre treatment (through the framework's centre panel and rows), the checks
// before a save and the delete. A kind is its catalogue row and source plus the hooks below;
// its form adds its own controls and columns.
#pragma once

#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plant {
struct PointKind;
enum class Source : std::uint8_t;
} // namespace plant

namespace plantforge {

class PointCentreRows;
class TGestRange;

class TFormBaseTsAutom : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    // What a kind fixes before the form is built.
    struct Shape
    {
        std::uint8_t kindCode; // the catalogue code of the point kind
        plant::Source source;  // Automation or Iec61850: the TIPOPUNTO of the points
        bool timeTagged;
        bool reportsEvents;         // group, events and dataset; else zone and modality
        bool altTreatCodes = false; // TREAT 4 and 7 for an event (and spontaneous)
    };

    TFormBaseTsAutom(platform::db::Connection &db, QWidget *mdiParent, const Shape &shape);
    ~TFormBaseTsAutom() override;

    // Readers and writers of the shared columns.
    QString ReadPointKey();
    void WritePointKey(const QString &pointIndex);
    QString NextPointIndex();
    QString GetWttText();
    QString GetSourceCode();
    void IgnoreText(const QString &) {}

    const plant::PointKind &Kind() const { return m_kind; }
    int IdentificationMode() const { return m_identificationMode; }
    bool ReportsEvents() const { return m_shape.reportsEvents; }
    plant::Source PointsSource() const { return m_shape.source; }
    // The point index of the shown point (0 for none).
    long long PointIndex() const;

    // A decimal number typed with "." or "," under any locale; none for an empty text or one
    // that is no number.
    static std::optional<double> DecimalOf(const QString &text);

protected:
    // --- the kind's hooks ---
    virtual QString PointTable() const;
    virtual QString PointKeyField() const;
    virtual bool IsTimeTagged() const { return m_shape.timeTagged; }
    virtual int PointSourceCode() const;
    virtual void EnablePointControls(bool /*enable*/) {}
    // The kind's highest IEC address of a centre among its points; ends in "CENTRO = ", the
    // centre goes in as a parameter. The default: the points of the kind's table and time tag.
    virtual QString MaxIecAddrSql() const;
    virtual QString LocalTreatTable() const { return PointTable(); }
    virtual QString SourceTable() const { return {}; }
    virtual QString SourceLinkField() const { return QStringLiteral("ID_PT"); }
    virtual void AfterTreatmentUpdate() {}
    // The kind code that steers the second dataset choice; the IEC address format by default.
    virtual int PointKindCode() const { return m_addressKind; }
    virtual int DatasetType() const;
    virtual bool ValidateExtra() { return true; }
    virtual bool HasWttColumn() const { return true; }
    virtual bool HasDataset() const { return ReportsEvents(); }
    virtual TCentrePanel::DatasetChoice DatasetChoice() const;
    // The kind's own rows of the shown point (its point row at least); runs inside the
    // delete's transaction, before the base removes the point's centre rows.
    virtual void DeleteRows() = 0;

    // --- record-editor hooks ---
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    bool Validate() override;
    int MaxRecords() override;
    bool DeleteAllowed() const override;

    // Binds the shared columns; a concrete editor calls it at the end of its constructor, once
    // its own answers to the hooks stand.
    void FormCreate();
    // The IEC address format of the kind (a structured-address kind).
    void SetAddressKind(int kind);
    // The IEC 61850 editors edit only the points the IED import made: no Add.
    void OfferNoAdd();
    // SetModified unless a centre or the record is being shown.
    void ChangedByUser();
    bool Showing() const;
    // Shows message `number` in an error box captioned "ERROR" and puts the focus on `edit`.
    void RefuseAt(QWidget *edit, int number);
    // The time-tagged single points whose automation index is the RTU's own.
    bool HoldsReservedIndex() const;

    QWidget *OwnArea() const { return m_ownArea; }
    QWidget *Header() const { return m_header; }

    TCentrePanel *CentrePanel = nullptr;
    TGestRange *GroupRange = nullptr, *ZoneRange = nullptr;
    QLabel *LabelGroup = nullptr, *LabelZona = nullptr, *LabelDescr = nullptr,
           *LabelAutomInd = nullptr, *LabelModality = nullptr;
    QLineEdit *EditGroup = nullptr, *EditZona = nullptr, *EditAutomIndex = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr, *BtnUpZona = nullptr,
                *BtnDwZona = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QWidget *PanelModality = nullptr;
    QComboBox *CBModality = nullptr;

private:
    void buildDesign();
    std::vector<QWidget *> editingControls() const;
    void applyReservedIndexRule();

    const plant::PointKind &m_kind;
    Shape m_shape;
    int m_addressKind = 0;
    int m_identificationMode = 0;
    bool m_loading = false;
    bool m_offersAdd = true;
    bool m_deleteLocked = false;
    std::unique_ptr<PointCentreRows> m_centres;
    QWidget *m_header = nullptr;
    QWidget *m_ownArea = nullptr;
};

} // namespace plantforge
