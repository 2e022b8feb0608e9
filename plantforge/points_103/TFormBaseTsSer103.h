// The base of the editors of an IEC 103 object that produces one IEC point: the point row, the
// object row (line, link address, common address, type identification, FUN, INF) and the
// point's six IEC_ADDR_LIST rows. A kind is its catalogue row (the point table and the object
// table of its 103 source) plus the hooks below; its form adds its own controls and columns.
#pragma once

#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/points_103/Iec103AddressPanel.h"
#include "plantforge/points_103/Iec103Block.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QCheckBox;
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

class TFormBaseTsSer103 : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    // `kindCode`: the catalogue code of the generated point; `commandObject`: a command has no
    // GI flag, no time tag, no group, no event treatment and no dataset.
    TFormBaseTsSer103(platform::db::Connection &db, QWidget *mdiParent, std::uint8_t kindCode,
                      bool commandObject);
    ~TFormBaseTsSer103() override;

    // Readers and writers of the shared columns.
    QString SaveCentres();
    void LoadCentres(const QString &pointIndex);
    QString NextPointIndex();
    QString GetTipoPunto();
    QString GetWttText();
    void IgnoreText(const QString &) {}

    bool IsCommandObject() const { return m_commandObject; }
    int IdentificationMode() const { return m_identificationMode; }
    // TYPE of the chosen line; 0 when none is chosen.
    int LineType() const;
    const plant::PointKind &Kind() const { return m_kind; }

protected:
    // --- the kind's hooks ---
    virtual QString IecPointTypeText() const { return QStringLiteral("0"); }
    virtual QString PointIndexColumn() const;
    // The FUN/INF rule; false stops the save (the kind shows its message).
    virtual bool CheckFunInf() = 0;
    // The 103 address is used by no other object; false stops the save (the kind reports).
    virtual bool CheckUnique103(long long lineId, const QString &key) = 0;
    virtual QStringList TypeIdentItems() const = 0;
    virtual QStringList InfoNumberItems() const = 0;
    virtual bool IsTimeTagged() const = 0;
    virtual int TipoPuntoValue() const;
    virtual QString PointTable() const;
    virtual QString TreatmentTable() const { return PointTable(); }
    virtual QString ObjectTable() const;
    virtual bool AcceptsLineType(int type) const = 0;
    virtual void AfterLineChange() = 0;
    virtual void EnableOwnControls(bool enable) = 0;
    // The kind's highest IEC address in one centre; ends in "CENTRO = ".
    virtual QString MaxIecAddrSql() const = 0;
    virtual int IecPointKind() const { return 0; }
    virtual QString KindTable() const { return {}; }
    virtual int DatasetType() const;
    virtual void ShowCentreOwn(int /*centre*/) {}
    virtual void StoreCentreOwn(int /*centre*/) {}
    // The object row and the point row of the shown record; runs inside the delete's
    // transaction, before the base removes the point's centre rows.
    virtual void DeleteRows() = 0;

    // --- record-editor hooks ---
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    void BeforeFirstLoad() override;
    bool Validate() override;

    // Binds the shared columns; a concrete editor calls it at the end of its constructor.
    void FormCreate();
    // SetModified unless a centre or the record is being shown.
    void ChangedByUser();
    bool Showing() const;
    int LineId() const;
    // The 103 address as typed; valid once Validate has passed its number checks.
    iec103::Address ShownAddress() const;

    // Where a kind lays out its own controls.
    QWidget *OwnArea() const { return m_ownArea; }
    Iec103AddressPanel &Address() const { return *m_address; }

    TCentrePanel *CentrePanel = nullptr;
    TGestRange *GroupRange = nullptr;
    QLabel *LabelGroup = nullptr, *LabelDescr = nullptr, *LabelAutomInd = nullptr;
    QLineEdit *EditGroup = nullptr, *EditAutomIndex = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;

private:
    void buildDesign();
    std::vector<QWidget *> editingControls() const;

    const plant::PointKind &m_kind;
    bool m_commandObject;
    int m_identificationMode = 0;
    bool m_loading = false;
    std::unique_ptr<PointCentreRows> m_centres;
    Iec103AddressPanel *m_address = nullptr;
    QWidget *m_ownArea = nullptr;
};

} // namespace plantforge
