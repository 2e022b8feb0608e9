// Cards, positions and validation of the local point editors.
#include "plantforge/framework/TFormBaseTelesegn.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/BoardPositions.h"
#include "plantforge/framework/PointCentreRows.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr char kOccupation[] = "OCCUPAZIONEPOSIZIONEPUNTI";
constexpr int kIecIndexNotUnique = 24;
constexpr int kPointAddressNotUnique = 25;

// An ID text as stored: an empty or 0 text names no row.
bool namesRow(const QString &id)
{
    return !id.isEmpty() && id != QLatin1String("0");
}

} // namespace

TFormBaseTelesegn::TFormBaseTelesegn(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    // The positions are booked after the point's row and before the detail row that holds
    // their ids.
    AddLinkedRowsWriter([this] { WriteCardPositions(); });
}

TFormBaseTelesegn::~TFormBaseTelesegn() = default;

// --- the card list ----------------------------------------------------------------------------

void TFormBaseTelesegn::BeforeFirstLoad()
{
    QComboBox *combo = GetBoardCombo();
    if (!m_comboHooked) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormBaseTelesegn::BoardComboChange);
        m_comboHooked = true;
    }
    const QSignalBlocker quiet(combo);
    combo->clear();
    platform::db::Statement st = Database().prepare(
        "SELECT Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, PostoCarta "
        "FROM Equipaggiamento");
    while (st.step()) {
        int type = int(st.column("idTipoScheda").toInt());
        bool accepted = AcceptsBoardType(type);
        if (type == 26 && !accepted) {
            type = kListedAs2003;
            accepted = AcceptsBoardType(type);
        }
        if (!accepted)
            continue;
        const int cell = int(st.column("IndiceCella").toInt());
        const int subrack = int(st.column("IndiceSubtelaio").toInt());
        const int slot = int(st.column("PostoCarta").toInt());
        combo->addItem(
            QStringLiteral("Cell[%1]Subrack[%2]Slot[%3]").arg(cell).arg(subrack).arg(slot + 1));
        m_boardIds.push_back(int(st.column("Id_scheda").toInt()));
        m_boardSlots.push_back(slot);
        m_boardSubracks.push_back(subrack);
        m_boardCells.push_back(cell);
        m_boardTypes.push_back(type);
    }
    combo->setCurrentIndex(-1);
}

int TFormBaseTelesegn::SelectedIndex() const
{
    const int i = GetBoardCombo()->currentIndex();
    return i >= 0 && i < int(m_boardIds.size()) ? i : -1;
}

bool TFormBaseTelesegn::BoardSelected() const
{
    return SelectedIndex() >= 0;
}

int TFormBaseTelesegn::GetSelectedBoardId() const
{
    const int i = SelectedIndex();
    return i < 0 ? 0 : m_boardIds[i];
}

int TFormBaseTelesegn::GetSelectedBoardType() const
{
    const int i = SelectedIndex();
    return i < 0 ? -1 : m_boardTypes[i];
}

void TFormBaseTelesegn::SelectBoardById(int boardId)
{
    for (std::size_t i = 0; i < m_boardIds.size(); ++i) {
        if (m_boardIds[i] == boardId) {
            GetBoardCombo()->setCurrentIndex(int(i));
            return;
        }
    }
}

int TFormBaseTelesegn::GetBoardCapacity() const
{
    const int t = GetSelectedBoardType();
    return t < 0 ? 0 : LayoutOfBoard(t, GetMixedSection(t)).capacity;
}

QString TFormBaseTelesegn::FormatPosition(int boardType) const
{
    return FormatBoardPosition(boardType, GetMixedSection(boardType), m_position);
}

int TFormBaseTelesegn::ReadBoardType(int boardId)
{
    const Value v = Database().scalar(
        "SELECT IDTIPOSCHEDA FROM EQUIPAGGIAMENTO WHERE ID_SCHEDA = ?", {boardId});
    return v.isNull() ? 0 : int(v.toInt());
}

void TFormBaseTelesegn::LoadOccupiedPositions(int i)
{
    if (i < 0 || i >= int(m_boardIds.size()))
        return;
    const int board = m_boardIds[i];
    const int section = GetMixedSection(m_boardTypes[i]);
    platform::db::Statement st = Database().prepare(
        "SELECT POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_SCHEDA = ? AND SEZIONEMISTA = ?");
    st.bindAll({board, section});
    m_occupied.clear();
    while (st.step()) {
        const int p = int(st.column(0).toInt());
        // The shown point's own rows do not block it on its own card.
        if (m_pointBoardId == board && m_ownPositions.count(p))
            continue;
        m_occupied.insert(p);
    }
}

void TFormBaseTelesegn::BoardComboChange(int index)
{
    LoadOccupiedPositions(index);
    MarkModified();
}

void TFormBaseTelesegn::MarkModified()
{
    if (!IsFilling())
        SetModified();
}

// --- choosing a position ------------------------------------------------------------------------

void TFormBaseTelesegn::SelectPosition()
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    const int type = m_boardTypes[i];
    const int section = GetMixedSection(type);
    const PickerKind kind = LayoutOfBoard(type, section).picker;
    if (kind == PickerKind::None)
        return;
    Tfrm_base_punti picker(kind, type, section, this);
    picker.SetPosition(m_position, GetPositionCount());
    picker.SetOccupied(m_occupied);
    picker.SetCellText(QString::number(m_boardCells[i]));
    picker.SetSubrackText(QString::number(m_boardSubracks[i]));
    picker.SetSlotText(QString::number(m_boardSlots[i] + 1));
    if (picker.exec() != QDialog::Accepted)
        return;
    m_position = picker.GetPosition();
    GetPositionControl()->setText(m_position < 0 ? QString() : FormatPosition(type));
    SetModified();
}

// --- loading the stored occupation --------------------------------------------------------------

void TFormBaseTelesegn::resetShownOccupation()
{
    const QSignalBlocker quiet(GetBoardCombo());
    GetBoardCombo()->setCurrentIndex(-1);
    m_ownPositions.clear();
    m_pointBoardId = 0;
    m_position = -1;
    GetPositionControl()->setText(QString());
}

// Adds the positions of the point's rows (the row `id`, and for a link-column kind every row
// carrying the key) to the own positions; with `remember`, takes their card as the point's.
void TFormBaseTelesegn::readOwnRows(const QString &id, bool remember, int &listIndex)
{
    const QString key = CurrentKeyText();
    if (id.isEmpty() || key.isEmpty())
        return;
    const QString link = GetOccupationLinkField();
    std::string sql = "SELECT ID_SCHEDA, POSIZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI "
                      "WHERE ID_OCCUPAZIONE = ?";
    std::vector<Value> params{Value(id.toLongLong())};
    if (link != QLatin1String("0")) {
        sql += " OR " + link.toStdString() + " = ?";
        params.emplace_back(key.toLongLong());
    }
    platform::db::Statement st = Database().prepare(sql);
    st.bindAll(params);
    bool first = true;
    while (st.step()) {
        if (first && remember) {
            const int board = int(st.column(0).toInt());
            for (std::size_t i = 0; i < m_boardIds.size(); ++i) {
                if (m_boardIds[i] == board) {
                    listIndex = int(i);
                    m_pointBoardId = board;
                    break;
                }
            }
            if (listIndex < 0)
                m_pointBoardId = 0;
        }
        first = false;
        m_ownPositions.insert(int(st.column(1).toInt()));
    }
    if (remember && !m_ownPositions.empty()) {
        m_position = *m_ownPositions.begin();
        // The text needs the card row; a removed card leaves it empty.
        int boardId = m_pointBoardId;
        if (boardId == 0) {
            platform::db::Statement b = Database().prepare(
                "SELECT ID_SCHEDA FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE ID_OCCUPAZIONE = ?");
            b.bindAll({Value(id.toLongLong())});
            if (b.step())
                boardId = int(b.column(0).toInt());
        }
        GetPositionControl()->setText(FormatPosition(ReadBoardType(boardId)));
    }
}

void TFormBaseTelesegn::LoadOccupation(const QString &value)
{
    resetShownOccupation();
    m_kept.single = value;
    int index = -1;
    readOwnRows(value, true, index);
    LoadOccupiedPositions(index);
    const QSignalBlocker quiet(GetBoardCombo());
    GetBoardCombo()->setCurrentIndex(index);
}

void TFormBaseTelesegn::LoadPairedOccupation(const QString &value)
{
    resetShownOccupation();
    m_kept.paired = {value, {}, {}, {}};
    int index = -1;
    readOwnRows(value, true, index);
    const QSignalBlocker quiet(GetBoardCombo());
    GetBoardCombo()->setCurrentIndex(index);
}

void TFormBaseTelesegn::LoadOccupationC2(const QString &value)
{
    m_kept.paired[1] = value;
    int unused = -1;
    readOwnRows(value, false, unused);
    LoadOccupiedPositions(SelectedIndex());
}

void TFormBaseTelesegn::LoadOccupationC3(const QString &value)
{
    m_kept.paired[2] = value;
    int unused = -1;
    readOwnRows(value, false, unused);
    LoadOccupiedPositions(SelectedIndex());
}

void TFormBaseTelesegn::LoadOccupationC4(const QString &value)
{
    m_kept.paired[3] = value;
    int unused = -1;
    readOwnRows(value, false, unused);
    LoadOccupiedPositions(SelectedIndex());
}

// --- booking the positions (after the point's row, inside the save's transaction) -------------------------------------

bool TFormBaseTelesegn::occupationRowExists(const QString &id)
{
    if (!namesRow(id))
        return false;
    return !Database()
                .scalar("SELECT ID_OCCUPAZIONE FROM OCCUPAZIONEPOSIZIONEPUNTI "
                        "WHERE ID_OCCUPAZIONE = ?",
                        {id.toLongLong()})
                .isNull();
}

// Moves the row `id` to (card, section, position), or books a new row and keeps its ID.
void TFormBaseTelesegn::placeOccupationRow(QString &id, int board, int section, int position)
{
    if (occupationRowExists(id)) {
        ExecSql(QStringLiteral("UPDATE OCCUPAZIONEPOSIZIONEPUNTI SET POSIZIONE = ?, "
                               "SEZIONEMISTA = ?, ID_SCHEDA = ? WHERE ID_OCCUPAZIONE = ?"),
                {position, section, board, id.toLongLong()});
        return;
    }
    // The link columns stay NULL: the clean-up after a save deletes rows holding 0 there.
    id = InsertAndFetchKey(QStringLiteral("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI "
                                          "(ID_SCHEDA,SEZIONEMISTA,POSIZIONE) VALUES (?,?,?)"),
                           {board, section, position}, QLatin1String(kOccupation),
                           QStringLiteral("ID_OCCUPAZIONE"));
}

void TFormBaseTelesegn::writeSingleOccupation()
{
    const int i = SelectedIndex();
    const int board = i < 0 ? 0 : m_boardIds[i];
    const int section = i < 0 ? 0 : GetMixedSection(m_boardTypes[i]);
    Occupation &o = m_saving ? m_pending : m_kept;
    const QString link = GetOccupationLinkField();
    if (link == QLatin1String("0")) {
        placeOccupationRow(o.single, board, section, m_position);
        return;
    }
    const long long key = CurrentKeyText().toLongLong();
    const std::string column = link.toStdString();
    ExecSql(QString::fromStdString("UPDATE OCCUPAZIONEPOSIZIONEPUNTI SET " + column +
                                   " = 0, POSIZIONE = POSIZIONE + 1000 WHERE " + column + " = ?"),
            {key});
    QString first;
    for (int k = 0; k < GetPositionCount(); ++k) {
        const QString id =
            InsertAndFetchKey(QString::fromStdString("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI "
                                                     "(ID_SCHEDA,SEZIONEMISTA,POSIZIONE," +
                                                     column + ") VALUES (?,?,?,?)"),
                              {board, section, m_position + k, key}, QLatin1String(kOccupation),
                              QStringLiteral("ID_OCCUPAZIONE"));
        if (k == 0)
            first = id;
    }
    o.single = first;
}

QString TFormBaseTelesegn::StoreOccupation()
{
    return (m_saving ? m_pending : m_kept).single;
}

int TFormBaseTelesegn::occupationPositions() const
{
    return UsesFourPositions() ? 4 : 2;
}

void TFormBaseTelesegn::writePairedOccupation()
{
    const int i = SelectedIndex();
    const int board = i < 0 ? 0 : m_boardIds[i];
    const int section = i < 0 ? 0 : GetMixedSection(m_boardTypes[i]);
    Occupation &o = m_saving ? m_pending : m_kept;
    // Every row follows the point to its card, section and position.
    for (int k = 0; k < occupationPositions(); ++k)
        placeOccupationRow(o.paired[k], board, section, m_position + k);
}

void TFormBaseTelesegn::WriteCardPositions()
{
    if (m_positionRows == PositionRows::Single)
        writeSingleOccupation();
    else if (m_positionRows == PositionRows::Paired)
        writePairedOccupation();
}

void TFormBaseTelesegn::UseSingleOccupation()
{
    m_positionRows = PositionRows::Single;
}

void TFormBaseTelesegn::UsePairedOccupation()
{
    m_positionRows = PositionRows::Paired;
}

std::span<const Binding> TFormBaseTelesegn::PairedOccupationRows(int count)
{
    using F = TFormBaseTelesegn;
    constexpr auto paired = [](BindingColumn c) {
        return onBind(withDefault(c, "0"), hook<&F::UsePairedOccupation>());
    };
    static constexpr Binding kRows[] = {
        {nullptr, u"",
         paired(member<&F::StorePairedOccupation, &F::LoadPairedOccupation>("Id_OccupazioneC1"))},
        {nullptr, u"",
         paired(member<&F::GetOccupationC2, &F::LoadOccupationC2>("Id_OccupazioneC2"))},
        {nullptr, u"",
         paired(member<&F::GetOccupationC3, &F::LoadOccupationC3>("Id_OccupazioneC3"))},
        {nullptr, u"",
         paired(member<&F::GetOccupationC4, &F::LoadOccupationC4>("Id_OccupazioneC4"))},
    };
    return std::span<const Binding>(kRows).first(std::clamp(count, 0, 4));
}

QString TFormBaseTelesegn::StorePairedOccupation()
{
    return (m_saving ? m_pending : m_kept).paired[0];
}

QString TFormBaseTelesegn::GetOccupationC2()
{
    return (m_saving ? m_pending : m_kept).paired[1];
}
QString TFormBaseTelesegn::GetOccupationC3()
{
    return (m_saving ? m_pending : m_kept).paired[2];
}
QString TFormBaseTelesegn::GetOccupationC4()
{
    return (m_saving ? m_pending : m_kept).paired[3];
}

void TFormBaseTelesegn::AfterSave()
{
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE INDICETMD = 0 OR "
                           "INDICESPD = 0 OR INDICETSM = 0 OR INDICESU = 0 OR INDICETCD = 0"));
}

void TFormBaseTelesegn::AfterCommit()
{
    if (m_saving)
        m_kept = m_pending;
    m_saving = false;
    // The point's rows are now its own positions on its card.
    m_pointBoardId = GetSelectedBoardId();
    m_ownPositions.clear();
    for (int k = 0; k < GetPositionCount() && m_position >= 0; ++k)
        m_ownPositions.insert(m_position + k);
    LoadOccupiedPositions(SelectedIndex());
}

void TFormBaseTelesegn::forgetFailedSave()
{
    m_saving = false;
    RereadStoredState();
}

void TFormBaseTelesegn::ReportMainWriteError(const platform::DbError &)
{
    forgetFailedSave();
    ShowErrorMessage(kIecIndexNotUnique, this);
}

void TFormBaseTelesegn::ReportDetailWriteError(const platform::DbError &)
{
    forgetFailedSave();
    ShowErrorMessage(kPointAddressNotUnique, this);
}

// --- validation ----------------------------------------------------------------------------------

bool TFormBaseTelesegn::Validate()
{
    m_saving = false;
    const auto fail = [this](int message) {
        ShowErrorMessage(message, this);
        return false;
    };
    if (GetPointIndexText().isEmpty())
        return fail(1);
    if (IsResetPeriodInvalid())
        return fail(56);
    if (!ValidateIecAddresses())
        return false;
    const QString group = GetGroupText();
    // All of the text must be a number: a conversion that stops at a NUL or a letter would
    // pass "1\0002" as group 1.
    if (!group.isEmpty() && !WholeNumber::parse(group, 1, 16))
        return fail(3);
    if (!BoardSelected())
        return fail(4);
    // A kind that books no run of positions checks its own booking in ValidateDetails.
    if (GetPositionCount() > 0) {
        if (m_position < 0)
            return fail(5);
        for (int k = 0; k < GetPositionCount(); ++k) {
            if (m_occupied.count(m_position + k))
                return fail(6);
        }
        if (m_position + GetPositionCount() > GetBoardCapacity())
            return fail(7);
    }
    if (!ValidateDetails())
        return false;
    // The save that follows writes into a copy, taken over only once it has committed.
    m_pending = m_kept;
    m_saving = true;
    return true;
}

void TFormBaseTelesegn::AfterFirstLoad()
{
    const Value v = Database().scalar("SELECT PROTVERS FROM PARAMETRI_GENERALI");
    m_protVers = v.isNull() ? 0 : int(v.toInt());
    RefreshPointView();
}

void TFormBaseTelesegn::AfterLoadRecord()
{
    m_saving = false;
    RefreshPointView();
}

// --- per-centre rows -----------------------------------------------------------------------------

int TFormBaseTelesegn::NextFreeIecAddress(int centre)
{
    const Value pv = Database().scalar("SELECT PROTVERS FROM PARAMETRI_GENERALI");
    m_protVers = pv.isNull() ? 0 : int(pv.toInt());
    return PointCentreRows::NextFreeIecAddress(Database(), centre, GetMaxIecAddrSql());
}

int TFormBaseTelesegn::NextPointIndex()
{
    return PointCentreRows::NextPointIndex(Database());
}

int TFormBaseTelesegn::DefaultCommonAddress(int centre, int point)
{
    const int own = ReadCentreCommAddr(centre, point);
    if (own >= 0)
        return own;
    return ProposedCommonAddress(centre);
}

int TFormBaseTelesegn::ProposedCommonAddress(int centre)
{
    return PointCentreRows::ProposedCommonAddress(Database(), centre);
}

void TFormBaseTelesegn::InsertCentreRow(CentreRows &rows, int centre, int point, int commAddr,
                                        int iecAddr, int automIndex, int treat,
                                        const QString &datasetId, int invert)
{
    // An empty dataset choice is none.
    const long long dataset = datasetId.isEmpty() ? 0 : datasetId.toLongLong();
    rows.Insert(point, centre,
                {{"IEC_ADDR", iecAddr},
                 {"COMM_ADDR", commAddr},
                 {"TIPO_PT", m_protVers == 2 ? 0 : GetPointIecType()},
                 {"AUTOM_INDX", automIndex},
                 {"TREAT", treat},
                 {"DATASET_ID", dataset},
                 {"INVERT", invert}});
}

void TFormBaseTelesegn::UpdateCentreRow(CentreRows &rows, int centre, int point, int commAddr,
                                        int iecAddr, int automIndex, int treat,
                                        const QString &datasetId, int invert)
{
    const long long dataset = datasetId.isEmpty() ? 0 : datasetId.toLongLong();
    rows.Update(point, centre,
                {{"IEC_ADDR", iecAddr},
                 {"COMM_ADDR", commAddr},
                 {"AUTOM_INDX", automIndex},
                 {"TREAT", treat},
                 {"DATASET_ID", dataset},
                 {"INVERT", invert}});
}

namespace {

// One column of the (point, centre) row; `missing` when there is no row (or it holds NULL).
int readCentreColumn(platform::db::Connection &db, const char *column, int centre, int point,
                     int missing)
{
    platform::db::Statement st = db.prepare(std::string("SELECT ") + column +
                                            " FROM IEC_ADDR_LIST WHERE ID_PT = ? AND CENTRO = ?");
    st.bindAll({point, centre});
    if (!st.step() || st.column(0).isNull())
        return missing;
    return int(st.column(0).toInt());
}

} // namespace

std::array<TFormBaseTelesegn::CentreValues, TFormBaseTelesegn::kCentreRows>
TFormBaseTelesegn::ReadCentreRows(int point)
{
    return PointCentreRows::Read(Database(), point);
}

int TFormBaseTelesegn::ReadCentreIecAddr(int centre, int point)
{
    return readCentreColumn(Database(), "IEC_ADDR", centre, point, -1);
}
int TFormBaseTelesegn::ReadCentreTreat(int centre, int point)
{
    return readCentreColumn(Database(), "TREAT", centre, point, 0);
}
int TFormBaseTelesegn::ReadCentreDatasetId(int centre, int point)
{
    return readCentreColumn(Database(), "DATASET_ID", centre, point, -1);
}
int TFormBaseTelesegn::ReadCentreAutomIndex(int centre, int point)
{
    return readCentreColumn(Database(), "AUTOM_INDX", centre, point, 0);
}
int TFormBaseTelesegn::ReadCentreCommAddr(int centre, int point)
{
    return readCentreColumn(Database(), "COMM_ADDR", centre, point, -1);
}

// --- datasets ------------------------------------------------------------------------------------

int TFormBaseTelesegn::GetDatasetType() const
{
    const int t = GetPointIecType();
    return t >= 1 && t <= 4 ? 2 : 3;
}

int TFormBaseTelesegn::DatasetTypeOf(bool buffered)
{
    return buffered ? 1 : GetDatasetType();
}

QString TFormBaseTelesegn::FillDatasetCombo(QComboBox *combo, bool buffered)
{
    combo->clear();
    platform::db::Statement st =
        Database().prepare("SELECT ID, INDX FROM DATASET_LIST WHERE TYPE = ?");
    st.bindAll({DatasetTypeOf(buffered)});
    QString first;
    bool any = false;
    while (st.step()) {
        if (!any)
            first = QString::fromStdString(st.column(0).toText());
        any = true;
        combo->addItem(QString::fromStdString(st.column(1).toText()));
    }
    combo->setCurrentIndex(any ? 0 : -1);
    return first;
}

QString TFormBaseTelesegn::LookupDatasetId(QComboBox *datasetNumber, QAbstractButton *buffered)
{
    const QString indx = datasetNumber->currentText();
    if (indx.isEmpty())
        return {};
    platform::db::Statement st =
        Database().prepare("SELECT ID FROM DATASET_LIST WHERE TYPE = ? AND INDX = ?");
    st.bindAll({DatasetTypeOf(buffered->isChecked()), indx.toLongLong()});
    if (!st.step())
        return {};
    return QString::fromStdString(st.column(0).toText());
}

} // namespace plantforge
