// The base of every editor of a command or set point on the RTU's own output cards: the
// command header (description, zone, automation index), the per-centre IEC addresses and
// treatment of its six IEC_ADDR_LIST rows, the hidden scaling and modality choices that a
// kind shows and binds, and the card and position panel.
//
// A kind derives from it, sets its IEC address kind (IecAddrEdit()->SetPointKind), calls
// BindCommonTable, registers its detail table, binds its own fields, and supplies
// PointTable, PointIndexField, EnableOwnControls, IecTypeCode, AcceptsBoardType,
// GetMaxIecAddrSql, GetSelectSql and DeleteRecord. The stored per-centre values follow a
// save only once it has committed, so a save that rolled back is written whole again.
#pragma once

#include "plantforge/framework/TCentrePanel.h"
#include "plantforge/framework/TFormBaseTelesegn.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace plantforge {

class TGestRange;
class TStructAddrEdit;

class Tfrm_tcbase : public TFormBaseTelesegn
{
    Q_OBJECT
    // The points a kind owns work on its centres and its change tracking.
    friend class OwnedSinglePoint;

public:
    static constexpr int kCentres = 6;

    Tfrm_tcbase(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    ~Tfrm_tcbase() override;

    // The point-index column's writer (shows the point's centres), reader and default (the
    // next point index); the point's rows are staged for the save by stageCentreRows.
    void LoadCentreRows(const QString &pointIndex);
    QString WriteCentreRows();
    QString NewPointIndex();

    // Stage the point's IEC_ADDR_LIST rows; TIPO_PT is 0 under protocol version 2.
    void InsertIecRow(CentreRows &rows, int centre, int point, int commAddr, int iecAddr,
                      int automIndex, int treat);
    void InsertIecRowWithDataset(CentreRows &rows, int centre, int point, int commAddr,
                                 int iecAddr, int automIndex, int treat, int pointKind,
                                 int datasetId);
    void UpdateIecRow(CentreRows &rows, int centre, int point, int commAddr, int iecAddr,
                      int automIndex, int treat);
    void UpdateIecRowWithDataset(CentreRows &rows, int centre, int point, int commAddr,
                                 int iecAddr, int automIndex, int treat, int pointKind,
                                 int datasetId);
    // The SETPOINTCOMMAND columns (as A) every set-point kind's record set starts with, and the
    // highest address query of the set points.
    static constexpr const char *kSetPointColumns =
        "SELECT A.ID, A.INDICESPC, A.DESCRIZIONE, A.CENTROA, A.CENTROB, A.CENTROC, "
        "A.TrattStampaLocale, A.TrattLogLocale, A.TipoPunto, A.ZONA, A.IEC_Type, "
        "A.DescrUnitTecno, A.FondoScalaSupUnitTecno, A.FondoScalaInfUnitTecno, A.Modalita, ";
    static QString SetPointMaxIecAddrSql();
    // The set point's SETPOINTCOMMAND row and its point's address rows, inside the caller's
    // delete transaction (the kind's own rows go first).
    void DeleteSetPointCommand(long long key);
    // The scaling choice and the modality the set-point kinds show, enabled with the form.
    void EnableScalingAndModality(bool on);
    // Protocol version 1: no other point of `table` with the time-tag flag has the pair on
    // the centre; a clash shows its box and answers false.
    bool CheckIecAddressUnique(const QString &table, const QString &indexColumn,
                               long long iecAddr, long long commAddr, bool timeTagged,
                               int centre);

    int CentreTreatment(int centre) const;
    bool IsSwitchingTab() const;
    int IdentificationType() const { return m_identificationType; }
    QString PointIndex() const { return m_pointIndex; }

    // The accessor pairs a kind binds to its own columns.
    QString GetModality();
    void SetModality(const QString &text);
    QString GetScaled();
    void SetScaled(const QString &text);

protected:
    virtual void CentreTreatmentChanged() {}
    virtual void CentreShown(int /*centre*/) {}
    virtual void CentreStored(int /*centre*/) {}
    virtual QString PointTable() const = 0;
    virtual QString PointIndexField() const = 0;
    virtual void EnableOwnControls(bool on) = 0;
    virtual int IecTypeCode() const { return 0; }
    virtual void AfterRecordShown() {}
    virtual void AfterCommitted() {}
    virtual void AfterPointDeleted() {}
    // The last validation step, after the cards and positions passed.
    virtual bool ValidatePoint() { return true; }

    // The table name and the five common bindings.
    void BindCommonTable();
    // The point table's scaling, conversion line and modality, as a set point binds them.
    static std::span<const Binding> ConversionRows();
    // SetModified for the engineer's changes, never while the form shows a record or a tab.
    void ChangedByUser();
    // Where a kind lays out its own controls.
    QWidget *OwnArea() const { return m_ownArea; }

    QString GetKeyField() const override { return QStringLiteral("ID"); }
    void AfterDelete() override { AfterPointDeleted(); }
    void EnableControls(bool on) override;
    void AfterCommit() override;
    QString GetOccupationLinkField() const override { return QStringLiteral("0"); }
    int GetPositionCount() const override { return 1; }
    QComboBox *GetBoardCombo() const override { return ComboBoxSk; }
    QLineEdit *GetPositionControl() const override { return EditPos; }
    QString GetPointIndexText() const override { return QStringLiteral("0"); }
    QString GetGroupText() const override { return QStringLiteral("1"); }
    bool ValidateIecAddresses() override;
    bool ValidateDetails() override;
    void RefreshPointView() override;
    int GetPointIecType() const override { return IecTypeCode(); }
    void RereadStoredState() override;

    TStructAddrEdit *IecAddrEdit = nullptr;
    TStructAddrEdit *CommAddrEdit = nullptr;
    TCentrePanel *CentrePanel = nullptr;
    TGestRange *ZoneRange = nullptr;
    QWidget *PanelModality = nullptr;
    QLabel *LabelModality = nullptr;
    QComboBox *CBModality = nullptr;
    QGroupBox *RadioGroupScaled = nullptr, *GroupBoxConv = nullptr;
    QRadioButton *RadioNormalized = nullptr, *RadioScaled = nullptr;
    QLineEdit *EditTechUnit = nullptr, *EditSupRange = nullptr, *EditInfRange = nullptr;
    QLineEdit *EditAutomIndex = nullptr;

private:
    void stageCentreRows(CentreRows &rows);
    void buildDesign();
    bool refuse(int message, QWidget *focus = nullptr);
    bool validateConversionLine();
    // A point on the two-by-sixteen contact card must leave that card kind within its limit.
    bool contactCardLimitKept();

    struct Stored
    {
        std::array<QString, kCentres> iecAddr, commAddr;
        std::array<int, kCentres> lastTreat{};
        QString automIndex;
    };

    int m_identificationType = 0;
    QString m_pointIndex = QStringLiteral("0");
    Stored m_stored;   // as read, or as the last committed save wrote it
    Stored m_staged;   // as the running save writes it
    bool m_stagedValid = false;
    bool m_loading = false;

    QWidget *m_ownArea = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QLineEdit *EditGroup = nullptr, *EditPos = nullptr;
    QLabel *LabelDescr = nullptr, *LabelZone = nullptr, *LabelAutomInd = nullptr,
           *LabelTc1 = nullptr, *LabelTc2 = nullptr;
    QPushButton *BtnUpGroup = nullptr, *BtnDwGroup = nullptr, *ButtonSelPos = nullptr;
    QComboBox *ComboBoxSk = nullptr;
};

} // namespace plantforge
