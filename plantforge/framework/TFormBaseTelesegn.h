// The base of every editor of a point wired to the RTU's own cards: the card list, the
// point's positions in OCCUPAZIONEPOSIZIONEPUNTI, the position picker, the common
// validation, and the per-centre IEC_ADDR_LIST rows and datasets.
#pragma once

#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/Tfrm_base_db_table.h"

#include <array>
#include <set>
#include <vector>

class QComboBox;
class QLineEdit;
class QAbstractButton;

namespace plantforge {

class TFormBaseTelesegn : public Tfrm_base_db_table
{
    Q_OBJECT
public:
    TFormBaseTelesegn(platform::db::Connection &db, QWidget *mdiParent = nullptr);
    ~TFormBaseTelesegn() override;

    // --- cards and positions ---
    void SelectPosition();
    int GetSelectedBoardId() const;
    void SelectBoardById(int boardId);
    int GetBoardCapacity() const;
    QString FormatPosition(int boardType) const;
    int ReadBoardType(int boardId);
    void LoadOccupiedPositions(int listIndex);
    virtual int GetSelectedBoardType() const;

    // The occupation columns, rows of a detail table: one row id (a run of positions booked
    // by link column, or one position), or one row id per position in the columns
    // Id_OccupazioneC1..C`count`. Binding them tells the save which booking the form makes.
    static constexpr BindingColumn occupation(const char *column)
    {
        using F = TFormBaseTelesegn;
        return onBind(withDefault(member<&F::StoreOccupation, &F::LoadOccupation>(column), "0"),
                      hook<&F::UseSingleOccupation>());
    }
    static std::span<const Binding> PairedOccupationRows(int count);
    void UseSingleOccupation();
    void UsePairedOccupation();
    // Value getters and setters of the occupation fields; the getters give the ids the save
    // booked (or the stored ones) and write nothing.
    QString StoreOccupation();
    void LoadOccupation(const QString &value);
    QString StorePairedOccupation();
    void LoadPairedOccupation(const QString &value);
    QString GetOccupationC2();
    QString GetOccupationC3();
    QString GetOccupationC4();
    void LoadOccupationC2(const QString &value);
    void LoadOccupationC3(const QString &value);
    void LoadOccupationC4(const QString &value);

    // The card list, entry i describing combo item i.
    const std::vector<int> &BoardTypes() const { return m_boardTypes; }
    const std::vector<int> &BoardIds() const { return m_boardIds; }
    int Position() const { return m_position; }
    const std::set<int> &OccupiedPositions() const { return m_occupied; }
    const std::set<int> &OwnPositions() const { return m_ownPositions; }

    // --- per-centre rows and datasets ---
    int GetProtVers() const { return m_protVers; }
    int NextFreeIecAddress(int centre);
    int NextPointIndex();
    int DefaultCommonAddress(int centre, int point);
    // Stage the point's row of a centre for the save.
    void InsertCentreRow(CentreRows &rows, int centre, int point, int commAddr, int iecAddr,
                         int automIndex, int treat, const QString &datasetId, int invert);
    void UpdateCentreRow(CentreRows &rows, int centre, int point, int commAddr, int iecAddr,
                         int automIndex, int treat, const QString &datasetId, int invert);
    // The point's six IEC_ADDR_LIST rows in one read; a centre without row (or a NULL
    // column) keeps the value its single-column reader gives for a missing row.
    using CentreValues = PointCentreRows::Stored;
    static constexpr int kCentreRows = PointCentreRows::kCentres;
    std::array<CentreValues, kCentreRows> ReadCentreRows(int point);
    // The common address proposed for a centre on which the point has no row.
    int ProposedCommonAddress(int centre);
    int ReadCentreIecAddr(int centre, int point);
    int ReadCentreTreat(int centre, int point);
    int ReadCentreDatasetId(int centre, int point);
    int ReadCentreAutomIndex(int centre, int point);
    int ReadCentreCommAddr(int centre, int point);
    int DatasetTypeOf(bool buffered);
    QString FillDatasetCombo(QComboBox *combo, bool buffered);
    QString LookupDatasetId(QComboBox *datasetNumber, QAbstractButton *buffered);

protected:
    // Record-editor hooks given here.
    void BeforeFirstLoad() override;
    void AfterSave() override;
    bool Validate() override;
    void AfterFirstLoad() override;
    // Takes the occupation kept by the save that just committed; a descendant that gives its
    // own calls this one.
    void AfterCommit() override;
    void AfterLoadRecord() override;
    // A failed save leaves nothing of itself in the form's kept state.
    void ReportMainWriteError(const platform::DbError &error) override;
    void ReportDetailWriteError(const platform::DbError &error) override;

    // Kind-specific facts.
    virtual int GetPointIecType() const { return 0; }
    virtual QString GetMaxIecAddrSql() const = 0;
    virtual QString GetOccupationLinkField() const = 0;
    // The run of contiguous positions the point books; 0 for a kind that books its
    // outputs itself (as one mask row), whose checks are then its own.
    virtual int GetPositionCount() const = 0;
    virtual QComboBox *GetBoardCombo() const = 0;
    virtual QLineEdit *GetPositionControl() const = 0;
    virtual QString GetPointIndexText() const = 0;
    virtual QString GetGroupText() const = 0;
    virtual bool ValidateDetails() = 0;
    virtual bool AcceptsBoardType(int boardType) const = 0;
    virtual int GetMixedSection(int /*boardType*/) const { return 0; }
    virtual bool IsResetPeriodInvalid() const { return false; }
    virtual bool UsesFourPositions() const { return false; }
    virtual bool ValidateIecAddresses() { return true; }
    virtual void RefreshPointView() {}
    virtual bool IsTimeTagged() const { return false; }
    virtual int GetDatasetType() const;
    // After a rolled-back save: re-read what the database holds of the shown point.
    virtual void RereadStoredState() {}

    // Books the point's positions in the save, after its per-centre rows and before the
    // detail row that holds their ids: as the occupation fields were bound.
    virtual void WriteCardPositions();

    void BoardComboChange(int index);
    // SetModified, except while the form fills its controls.
    void MarkModified();

private:
    struct Occupation
    {
        std::array<QString, 4> paired; // C1..C4
        QString single;
    };

    enum class PositionRows { None, Single, Paired };
    void writeSingleOccupation();
    void writePairedOccupation();
    void forgetFailedSave();
    bool BoardSelected() const;
    int SelectedIndex() const;
    void resetShownOccupation();
    void readOwnRows(const QString &id, bool remember, int &listIndex);
    int occupationPositions() const;
    bool occupationRowExists(const QString &id);
    void placeOccupationRow(QString &id, int board, int section, int position);

    Occupation m_kept;    // as last read or committed
    Occupation m_pending; // as the running save writes it
    bool m_saving = false;
    PositionRows m_positionRows = PositionRows::None;
    int m_position = -1;
    int m_pointBoardId = 0;
    std::vector<int> m_boardTypes;
    std::vector<int> m_boardIds;
    std::vector<int> m_boardSlots;
    std::vector<int> m_boardSubracks;
    std::vector<int> m_boardCells;
    std::set<int> m_ownPositions;
    std::set<int> m_occupied;
    int m_protVers = 0;
    bool m_comboHooked = false;
};

} // namespace plantforge
