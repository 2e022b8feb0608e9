// The header every local telesignal editor shares: description, group, automation index,
// the six per-centre treatment tabs, local log and print, and the card and position panel.
// It keeps the point's six IEC_ADDR_LIST rows in step with the tabs.
#pragma once

#include "plantforge/points_local/TFormBaseTelesegn.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace plantforge {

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
    ~Tform_ts_loca_base() override;

    // Value getter, setter and default producer of the point-index column.
    QString WriteCentreRows();
    void LoadCentreRows(const QString &pointIndex);
    QString NewPointIndex();
    QString GetWttText();
    void SetWttText(const QString &text);

    void ShowCentre(int centre);
    void StoreCentre(int centre);
    void ShowCentreDataset(const QString &datasetId, int centre);
    void FillCentreDatasets(int datasetType);
    bool CheckIecAddrUnique(long long iecAddr, long long commAddr, int centre);

    int IdentType() const { return m_identType; }
    QString PointIndex() const { return m_pointIndex; }

protected:
    virtual void ShowCentreDetail(int /*centre*/) {}
    virtual void StoreCentreDetail(int /*centre*/) {}
    virtual void UpdateCentreControls();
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
    void AfterCommit() override;
    void RereadStoredState() override;

    void BindHeaderFields();
    // Where the kind lays out its own controls.
    QWidget *DetailArea() const { return m_detailArea; }
    bool Loading() const { return m_loading; }
    // SetModified unless a tab is being shown or the form fills its controls.
    void ChangedByUser();

    TStructAddrEdit *IecAddrEdit = nullptr;
    TStructAddrEdit *CommAddrEdit = nullptr;
    TGestRange *GroupRange = nullptr;
    QTabBar *TabControlTreat = nullptr;
    QLineEdit *EditGroup = nullptr;
    QPushButton *ButtonSelPos = nullptr;

private:
    void buildHeader();
    void TabControlTreatChange(int index);
    void selectTabQuietly(int index);
    void EditPointIndexChange();
    void EditCommAddrChange();
    void RBUnBuffClick();
    int shownTab() const;
    bool fail(int message);

    struct Staged
    {
        std::array<QString, kCentres> origIecAddr, origCommAddr, savedDatasetIds;
        std::array<int, kCentres> savedTreatCodes{};
        QString storedAutomIndex;
        bool valid = false;
    };

    QString m_pointIndex = QStringLiteral("0");
    std::array<QString, kCentres> m_origIecAddr, m_iecAddr, m_origCommAddr, m_commAddr;
    std::array<QString, kCentres> m_datasetIds, m_savedDatasetIds;
    std::array<int, kCentres> m_treatCodes{}, m_savedTreatCodes{};
    QString m_storedAutomIndex;
    QString m_sourceCode;
    Staged m_staged;
    bool m_loading = false;
    int m_identType = 0;
    int m_shownTab = 0;

    QWidget *m_detailArea = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QLineEdit *EditAutomIndex = nullptr, *EditStructAddr = nullptr, *EditStructComm = nullptr,
              *EditCommAddr = nullptr, *EditPointIndex = nullptr, *EditPos = nullptr;
    QLabel *LabelDescr = nullptr, *LabelZone = nullptr, *LabelAutomInd = nullptr,
           *LabelPointIndexA = nullptr, *LabelIOA_A = nullptr, *LabelTc1 = nullptr,
           *LabelTc2 = nullptr, *LabelDataSet = nullptr, *LabelDset = nullptr;
    QCheckBox *CBCent = nullptr, *CBEvent = nullptr, *CBSpont = nullptr, *CBLocLog = nullptr,
              *CBLocPrint = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr;
    QComboBox *ComboBoxSk = nullptr, *CBDataSetIndx = nullptr;
    QRadioButton *RBBuff = nullptr, *RBUnBuff = nullptr;
};

} // namespace plantforge
