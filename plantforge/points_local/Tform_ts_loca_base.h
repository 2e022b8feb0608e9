// The header every local telesignal editor shares: description, group, automation index,
// the framework's per-centre treatment panel, and the card and position panel. It keeps the
// point's six IEC_ADDR_LIST rows in step with the panel's centres.
#pragma once

#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TFormBaseTelesegn.h"

#include <QStringList>

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QPushButton;

namespace plantforge {

class PointCentreRows;
class RadioGroup;
class TGestRange;
class TStructAddrEdit;

class Tform_ts_loca_base : public TFormBaseTelesegn
{
    Q_OBJECT
public:
    static constexpr int kCentres = 6;
    // TIPOPUNTO of a point wired to the RTU's own cards.
    static constexpr int kLocalSource = 0;

    Tform_ts_loca_base(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    // A kind whose centres take another treatment code (the measures' 0..7).
    Tform_ts_loca_base(platform::db::Connection &db, QWidget *mdiParent,
                       TCentrePanel::Treatment treatment);
    ~Tform_ts_loca_base() override;

    // Value getter, setter and default producer of the point-index column; the six rows are
    // staged for the save by stageCentreRows.
    QString WriteCentreRows();
    void LoadCentreRows(const QString &pointIndex);
    QString NewPointIndex();
    QString GetWttText();
    void SetWttText(const QString &text);

    bool CheckIecAddrUnique(long long iecAddr, long long commAddr, int centre);

    int IdentType() const { return m_identType; }
    QString PointIndex() const { return m_pointIndex; }

protected:
    virtual void ShowCentreDetail(int /*centre*/) {}
    virtual void StoreCentreDetail(int /*centre*/) {}
    virtual QString GetPointTable() const = 0;
    virtual QString GetPointIndexColumn() const = 0;
    virtual void EnableDetailControls(bool enable) = 0;
    // The kind's own rows of the shown point (detail and occupation rows, then the main row).
    virtual void DeleteRows() = 0;

    QString GetKeyField() const override { return QStringLiteral("ID"); }
    // The kind's rows and the six IEC_ADDR_LIST rows go in one transaction.
    void DeleteRecord() override;
    void EnableControls(bool enable) override;
    QString GetMaxIecAddrSql() const override { return {}; }
    QString GetOccupationLinkField() const override { return QStringLiteral("0"); }
    int GetPositionCount() const override { return 1; }
    QComboBox *GetBoardCombo() const override;
    QLineEdit *GetPositionControl() const override;
    QString GetPointIndexText() const override { return m_pointIndex; }
    QString GetGroupText() const override { return QStringLiteral("1"); }
    bool ValidateDetails() override;
    bool IsResetPeriodInvalid() const override { return true; }

    // `localTreatment`: the point table has the TrattStampaLocale and TrattLogLocale flags of
    // the panel's local boxes (the measures store event codes of their own instead).
    void BindHeaderTable(bool localTreatment = true);
    // "True" or "False", as the kind's queries compare its WTT column.
    QString WttLiteral() const;
    // The highest IEC address the kind's points of this time tagging hold on a centre; the
    // caller appends the centre's number.
    QString KindMaxIecAddrSql() const;
    // Deletes the shown point's detail row in `detailTable`, its occupation rows found by the
    // kind's occupation link field, then its main row.
    void DeleteRowsByOccupationLink(const QString &detailTable);
    // Deletes the occupation rows whose ids the detail row in `detailTable` holds in
    // `occupationColumns`, then the detail row, then the main row.
    void DeleteRowsByOccupationIds(const QString &detailTable,
                                   const QStringList &occupationColumns);
    // Tightens the margins of the group boxes and layouts under `within`, so the kind's
    // controls keep to the height of a small screen.
    static void CompactLayouts(QWidget *within);
    // Where the kind lays out its own controls.
    QWidget *DetailArea() const { return m_detailArea; }
    bool Loading() const { return m_loading; }
    // SetModified unless a tab is being shown or the form fills its controls.
    void ChangedByUser();

    TStructAddrEdit *IecAddrEdit = nullptr;
    TStructAddrEdit *CommAddrEdit = nullptr;
    TGestRange *GroupRange = nullptr;
    TCentrePanel *CentrePanel = nullptr;
    QLineEdit *EditGroup = nullptr;
    QPushButton *ButtonSelPos = nullptr;

private:
    QString GetSourceCode();
    void SetSourceCode(const QString &code);
    void buildHeader(TCentrePanel::Treatment treatment);
    void showCentres();

    QString m_pointIndex = QStringLiteral("0");
    // The values being edited live in CentrePanel, the stored ones in the framework's rows.
    std::unique_ptr<PointCentreRows> m_centres;
    QString m_sourceCode;
    bool m_loading = false;
    int m_identType = 0;

    QWidget *m_detailArea = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QLineEdit *EditAutomIndex = nullptr, *EditPos = nullptr;
    QLabel *LabelDescr = nullptr, *LabelZone = nullptr, *LabelAutomInd = nullptr,
           *LabelTc1 = nullptr, *LabelTc2 = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    QComboBox *ComboBoxSk = nullptr;
};

} // namespace plantforge
