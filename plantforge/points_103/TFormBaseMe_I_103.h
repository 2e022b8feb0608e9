// The base of the editors of an IEC 103 object that expands into several IEC points: the
// object row (its 103 address and the ids of its points in ID_PT_1 ... ID_PT_<n>), the point
// rows and each point's six IEC_ADDR_LIST rows (the framework's row set of several points). The
// treatment and dataset of a centre belong to the whole object; the IEC index and common address
// belong to each point and centre. A kind is its catalogue row plus the hooks below; its form
// lays out one row of controls per point.
#pragma once

#include "plantforge/framework/ObjectCentreRows.h"
#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/Tfrm_base_db_table.h"
#include "plantforge/points_103/Iec103AddressPanel.h"
#include "plantforge/points_103/Iec103Block.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace plant {
struct PointKind;
}

namespace plantforge {

class TStructAddrEdit;

class TFormBaseMe_I_103 : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;

    TFormBaseMe_I_103(platform::db::Connection &db, QWidget *mdiParent, std::uint8_t kindCode);
    ~TFormBaseMe_I_103() override;

    int IdentificationMode() const { return m_identificationMode; }
    int LineType() const;
    const plant::PointKind &Kind() const { return m_kind; }

protected:
    // The controls of one generated point; the hidden number edits hold the shown centre's
    // IEC index and common address.
    struct PointRow
    {
        QLabel *title = nullptr, *iecLabel = nullptr, *commLabel = nullptr, *automLabel = nullptr;
        QLineEdit *iec = nullptr, *iecMask = nullptr, *comm = nullptr, *commMask = nullptr,
                  *autom = nullptr;
        TStructAddrEdit *iecBinder = nullptr, *commBinder = nullptr;
    };

    // --- the kind's hooks ---
    // The kind's highest IEC address in one centre; ends in "CENTRO = ".
    virtual QString MaxIecAddrSql() const = 0;
    virtual QString PointTable() const;
    virtual QString PointIndexColumn() const;
    virtual bool ValidateObject() { return true; }
    virtual bool ValidatePoints();
    virtual bool IsObjectUnique(long long /*lineId*/, const QString & /*key*/) { return true; }
    virtual QStringList TypeIdentItems() const = 0;
    virtual QStringList InfoNumberItems() const = 0;
    virtual QStringList FunctionTypeItems() const = 0;
    virtual QString ObjectTable() const;
    virtual bool AcceptsLineType(int type) const = 0;
    virtual void AfterLineChange() = 0;
    virtual void EnableOwnControls(bool enable) = 0;
    virtual void AsduTypeChanged(int position) = 0;
    virtual void AfterTreatmentChange() {}
    virtual int StructAddrKind() const { return 0; }
    virtual bool IsTimeTagged() const { return false; }
    virtual QString KindTable() const { return {}; }
    virtual int DatasetType() const;
    virtual bool IncludedInGi(long long /*fun*/, long long /*inf*/);
    // Whether a change of link address, type, FUN or INF sets "Included in GI" at all.
    virtual bool PresetsGi() const { return true; }
    // The points' controls of one centre; the base's show and read the registered rows.
    virtual void ShowCentrePoints(int centre);
    virtual void StoreCentrePoints(int centre);
    // The point rows of a save, written after the object row and before the points' centre rows.
    virtual void InsertPointRow(int point, long long id) = 0;
    virtual void UpdatePointRow(int point, long long id) = 0;
    virtual void DeletePointRow(int point, long long id) = 0;
    // The point rows, their centre rows and the object row of the shown record; runs inside
    // the delete's transaction.
    virtual void DeleteRows() = 0;
    // Whether point `point` is used by the object as it is now shown.
    virtual bool PointUsed(int point) const = 0;

    // --- services ---
    int NextFreeIecIndex();
    // Shows point `point` as `id` (in its row of controls and the centre panel); the save
    // writes the point rows and their centre rows of every point.
    void LoadPoint(int point, const QString &id, bool used);
    // The point index the object refers to ("0": none), as the ID_PT columns store it.
    QString PointId(int point) const;
    QString IecIndexText(int point, int centre) const;
    QString CommAddrText(int point, int centre) const;
    void SetPointData(int point, int centre, const QString &iec, const QString &comm,
                      const QString &autom, bool used);
    bool CommAddrEditable() const;
    bool IecIndexEditable() const;
    // The point's row in the point table, for the kind's readers of its columns.
    bool PointRowExists(long long id);

    // --- record-editor hooks ---
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    void BeforeFirstLoad() override;
    bool Validate() override;
    void AfterFirstLoad() override;
    void AfterCommit() override;

    // Binds the shared columns; a concrete editor calls it once its controls stand.
    void FormCreate();
    Iec103AddressPanel &Address() const { return *m_address; }
    void ChangedByUser();
    bool Showing() const;
    int LineId() const;
    iec103::Address ShownAddress() const;
    // A row of point controls in `grid` at `row` (label "Point Index <n>", the IEC index in
    // structured address kind `iecKind`, the common address, the automation index).
    PointRow &AddPointRow(QGridLayout *grid, int row, int point, int iecKind,
                          const QString &commCaptionA);
    // The one point of a single-point object, named without a point number; `automCaption`
    // labels its automation index.
    PointRow &AddSinglePointRow(QGridLayout *grid, int row, int iecKind,
                                const QString &automCaption);
    std::vector<PointRow> &PointRows() { return m_rows; }
    // The caption letter of the shown centre.
    QChar CentreLetter() const;

    TCentrePanel *CentrePanel = nullptr;
    QLabel *LabelASDUType = nullptr;
    QComboBox *ComboBoxADSUType = nullptr;
    // Where the base's 103 block and the kind's point rows are laid out.
    QWidget *AddressArea = nullptr;
    QWidget *OwnArea = nullptr;

private:
    struct RowNames
    {
        QString title, commLabel, commMask, comm, iecLabel, iecMask, iec, automLabel, autom;
        QString titleCaption, commCaption, automCaption;
    };
    PointRow &addPointRow(QGridLayout *grid, int row, int iecKind, const RowNames &names);
    void buildDesign();
    std::vector<QWidget *> editingControls() const;
    void addressChanged();
    void refreshPointEditing();
    bool refuse(int message);
    int nextIecAddress(int centre, long long floor);
    void stagePoints(CentreRows &rows);
    void writePointRows();

    const plant::PointKind &m_kind;
    int m_identificationMode = 0;
    bool m_loading = false;
    Iec103AddressPanel *m_address = nullptr;
    ObjectCentreRows m_points;
    std::array<int, kCentres> m_treatSaved{};
    std::array<int, kCentres> m_datasetSaved{};
    std::vector<PointRow> m_rows;
};

} // namespace plantforge
