#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/EndingBlock.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plantforge {

using platform::db::Value;

namespace {

constexpr long long kHighestIecAddress = 16777215;
constexpr long long kHighestCommonAddress = 65534;
constexpr long long kHighestAutomationIndex = 16777215;
constexpr int kReservedFirst = 200001, kReservedLast = 200064;

QString wttText(bool timeTagged)
{
    return timeTagged ? QStringLiteral("True") : QStringLiteral("False");
}

// The edits take digits only, so anything else reads as "no number".
long long numberOr(const QString &text, long long none)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    return ok ? v : none;
}

void abortWith(QWidget *form, int message)
{
    platform::ui::messageBox(form, QStringLiteral("ERROR"), LoadMessage(message),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    throw platform::SilentAbort();
}

} // namespace

Tfrm_tc_single_cont::Tfrm_tc_single_cont(platform::db::Connection &db, QWidget *mdiParent,
                                         bool timeTagged)
    : Tfrm_tcbase(db, mdiParent), m_timeTagged(timeTagged)
{
    setObjectName(timeTagged ? QStringLiteral("frm_tc_single_cont_wtt")
                             : QStringLiteral("frm_tc_single_cont"));
    setWindowTitle(timeTagged
                       ? QStringLiteral("Single Command - Single Command Continous With Time Tag")
                       : QStringLiteral("Single Command - Single Command Continous"));
    buildDesign();

    IecAddrEdit->SetPointKind(IecTypeCode());
    m_spAddr->SetPointKind(1);
    m_spComm->SetPointKind(27);
    BindCommonFields();
    const QString main = PointTable();
    const QString detail = QStringLiteral("TELECOMANDOSINGOLOCONTINUO");
    AddDetailsTable(detail, main, QStringLiteral("INDICESC"), QStringLiteral("ID"));
    BindMemberField(detail, QStringLiteral("Id_Occupazione"), &TFormBaseTelesegn::StoreOccupation,
                    &TFormBaseTelesegn::LoadOccupation, QStringLiteral("0"));
    RegisterFieldAccessors(
        main, QStringLiteral("TipoPunto"), [] { return QStringLiteral("0"); },
        [](const QString &) {}, QStringLiteral("1"));
    BindMemberField(detail, QStringLiteral("INDICESP"), &Tfrm_tc_single_cont::WriteFeedbackPoint,
                    &Tfrm_tc_single_cont::ShowFeedbackPoint, QStringLiteral("0"));
    EndingBlock *block = m_ending;
    RegisterFieldAccessors(
        main, QStringLiteral("AsduType"), [block] { return block->AsduTypeText(); },
        [block](const QString &t) { block->SetAsduTypeText(t); }, QStringLiteral("-1"));
    RegisterFieldAccessors(
        main, QStringLiteral("Trattamento"), [block] { return block->TreatmentText(); },
        [block](const QString &t) { block->SetTreatmentText(t); }, QStringLiteral("0"));
    RegisterFieldAccessors(
        main, QStringLiteral("Trigger"), [block] { return block->TriggerText(); },
        [block](const QString &t) { block->SetTriggerText(t); }, QStringLiteral("0"));
    RegisterFieldAccessors(
        main, QStringLiteral("WTT"),
        [this] { return m_timeTagged ? QStringLiteral("1") : QStringLiteral("0"); },
        [](const QString &) {}, QStringLiteral("0"));
    RegisterFieldAccessors(
        main, QStringLiteral("AutomationIndex"), [block] { return block->AutomationText(); },
        [block](const QString &t) { block->SetAutomationText(t); }, QStringLiteral("0"));
    BindMemberField(main, QStringLiteral("Modalita"), &Tfrm_tcbase::GetModality,
                    &Tfrm_tcbase::SetModality, QStringLiteral("0"));
    EnableOwnControls(false);
}

void Tfrm_tc_single_cont::buildDesign()
{
    auto *column = new QVBoxLayout(OwnArea());
    column->setContentsMargins(0, 0, 0, 0);
    GroupBoxMirror = makeNamed<QGroupBox>(OwnArea(), "GroupBoxMirror");
    auto *grid = new QGridLayout(GroupBoxMirror);
    grid->setContentsMargins(4, 2, 4, 2);
    LabelSP = makeNamed<QLabel>(GroupBoxMirror, "LabelSP", QStringLiteral("Mirror State Point Index"));
    LabelMirrorCent = makeNamed<QLabel>(GroupBoxMirror, "LabelMirrorCent", QStringLiteral("CENTER"));
    CheckBoxSP = makeNamed<QCheckBox>(GroupBoxMirror, "CheckBoxSP", QStringLiteral("With Time Tag"));
    Label3 = makeNamed<QLabel>(GroupBoxMirror, "Label3", QStringLiteral("Common Address"));
    EditStructCommSP = makeNamed<QLineEdit>(GroupBoxMirror, "EditStructCommSP");
    EditCommonSP = makeNamed<QLineEdit>(GroupBoxMirror, "EditCommonSP");
    LabelIOA_SP_A = makeNamed<QLabel>(GroupBoxMirror, "LabelIOA_SP_A", QStringLiteral("IEC Index "));
    EditStructAddrSP = makeNamed<QLineEdit>(GroupBoxMirror, "EditStructAddrSP");
    EditSP = makeNamed<QLineEdit>(GroupBoxMirror, "EditSP");
    LabelAutomInd_SP =
        makeNamed<QLabel>(GroupBoxMirror, "LabelAutomInd_SP", QStringLiteral("Automation Index"));
    EditAutomIndex_SP = makeNamed<QLineEdit>(GroupBoxMirror, "EditAutomIndex_SP");
    LabelDset = makeNamed<QLabel>(GroupBoxMirror, "LabelDset", QStringLiteral("Dataset:"));
    RBBuff = makeNamed<QRadioButton>(GroupBoxMirror, "RBBuff", QStringLiteral("Buffered"));
    RBUnBuff = makeNamed<QRadioButton>(GroupBoxMirror, "RBUnBuff", QStringLiteral("Unbuffered"));
    auto *kinds = new QButtonGroup(GroupBoxMirror);
    kinds->addButton(RBBuff);
    kinds->addButton(RBUnBuff);
    RBBuff->setChecked(true);
    LabelDataSet = makeNamed<QLabel>(GroupBoxMirror, "LabelDataSet", QStringLiteral("Index"));
    CBDataSetIndx = makeNamed<QComboBox>(GroupBoxMirror, "CBDataSetIndx");
    grid->addWidget(LabelSP, 0, 0);
    grid->addWidget(LabelMirrorCent, 0, 1);
    grid->addWidget(CheckBoxSP, 0, 2);
    grid->addWidget(LabelIOA_SP_A, 1, 0);
    grid->addWidget(EditStructAddrSP, 1, 1);
    grid->addWidget(EditSP, 1, 2);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(EditStructCommSP, 2, 1);
    grid->addWidget(EditCommonSP, 2, 2);
    grid->addWidget(LabelAutomInd_SP, 3, 0);
    grid->addWidget(EditAutomIndex_SP, 3, 1);
    grid->addWidget(LabelDset, 4, 0);
    grid->addWidget(RBBuff, 4, 1);
    grid->addWidget(RBUnBuff, 4, 2);
    grid->addWidget(LabelDataSet, 5, 0);
    grid->addWidget(CBDataSetIndx, 5, 1);
    column->addWidget(GroupBoxMirror);

    m_ending = new EndingBlock(OwnArea(), EndingBlock::kSingle, false, [this] { ChangedByUser(); });
    column->addWidget(m_ending->Box());
    column->addWidget(m_ending->Group());
    column->addStretch(1);

    EditSP->setMaxLength(8);
    EditCommonSP->setMaxLength(8);
    EditSP->hide();
    EditCommonSP->hide();
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *e : {EditSP, EditCommonSP, EditAutomIndex_SP})
        e->setValidator(digits);
    m_spAddr = new TStructAddrEdit(Database(), this, EditSP, EditStructAddrSP);
    m_spComm = new TStructAddrEdit(Database(), this, EditCommonSP, EditStructCommSP);

    connect(EditSP, &QLineEdit::textChanged, this, [this] {
        m_spAddr->Refresh();
        EditStructAddrSP->setToolTip(EditSP->text());
        ChangedByUser();
    });
    connect(EditCommonSP, &QLineEdit::textChanged, this, [this] {
        m_spComm->Refresh();
        EditStructCommSP->setToolTip(EditCommonSP->text());
        ChangedByUser();
    });
    connect(EditAutomIndex_SP, &QLineEdit::textChanged, this, &Tfrm_tc_single_cont::ChangedByUser);
    connect(CBDataSetIndx, &QComboBox::currentIndexChanged, this,
            &Tfrm_tc_single_cont::ChangedByUser);
    for (QRadioButton *b : {RBBuff, RBUnBuff})
        connect(b, &QRadioButton::clicked, this, [this] {
            FillDatasetCombo(CBDataSetIndx, RBBuff->isChecked());
            ChangedByUser();
        });
    connect(CheckBoxSP, &QCheckBox::clicked, this, &Tfrm_tc_single_cont::timeTagClicked);
}

// --- the feedback point ---------------------------------------------------------------------

void Tfrm_tc_single_cont::ShowFeedbackPoint(const QString &id)
{
    m_stagedValid = false;
    const Value index = Database().scalar(
        "SELECT INDICESPI FROM SINGLEPOINTINFORMATION WHERE ID = ?", {numberOr(id, -1)});
    // A new command takes the next index itself: its feedback point the one after it.
    m_spIndex = index.isNull() ? QString::number(NextPointIndex() + 1)
                               : QString::number(index.toInt());
    loadFeedback(false);
    m_rememberedAutom = EditAutomIndex_SP->text();
    CentreShown(CentrePanel->ShownCentre());
}

void Tfrm_tc_single_cont::loadFeedback(bool reload)
{
    const int point = m_spIndex.toInt();
    EditAutomIndex_SP->setText(QStringLiteral("0"));
    EditSP->clear();
    if (!reload) {
        const Value wtt = Database().scalar(
            "SELECT WTT FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {point});
        {
            const QSignalBlocker quiet(CheckBoxSP);
            CheckBoxSP->setChecked(!wtt.isNull() && wtt.toInt() != 0);
        }
        const auto rows = ReadCentreRows(point);
        if (rows[0].automIndex > 0)
            EditAutomIndex_SP->setText(QString::number(rows[0].automIndex));
        for (int c = 0; c < kCentres; ++c) {
            if (rows[c].datasetId > 0)
                m_dataset[c] = QString::number(rows[c].datasetId);
            m_stored.iecAddr[c] =
                rows[c].iecAddr >= 0 ? QString::number(rows[c].iecAddr) : QString();
            m_stored.commAddr[c] =
                rows[c].commAddr >= 0 ? QString::number(rows[c].commAddr) : QString();
            m_iecAddr[c] = m_stored.iecAddr[c];
            m_commAddr[c] = m_stored.commAddr[c];
        }
        m_stored.automIndex = EditAutomIndex_SP->text();
    }
    m_rememberedAutom = EditAutomIndex_SP->text();
    for (int c = 0; c < kCentres; ++c) {
        if (m_iecAddr[c].isEmpty()) {
            m_iecAddr[c] = QString::number(nextFeedbackAddress(c));
            m_dataset[c] = !m_lastDataset[c].isEmpty() ? m_lastDataset[c]
                                                       : QString::number(firstBufferedDataset());
        }
        if (m_commAddr[c].isEmpty())
            m_commAddr[c] = QString::number(DefaultCommonAddress(c, point));
    }
    // The shown centre's index is typed anew for the other time tag.
    if (reload)
        m_iecAddr[CentrePanel->ShownCentre()].clear();
    m_spAddr->SetPointKind(CheckBoxSP->isChecked() ? 2 : 1);
}

int Tfrm_tc_single_cont::firstBufferedDataset()
{
    const Value v = Database().scalar("SELECT ID FROM DATASET_LIST WHERE TYPE = 1 ORDER BY ID");
    return v.isNull() ? 0 : int(v.toInt());
}

int Tfrm_tc_single_cont::nextFeedbackAddress(int centre)
{
    if (GetProtVers() == 2) {
        // One after the command's own proposal, outside the reserved addresses.
        int next = NextFreeIecAddress(centre) + 1;
        if (next >= kReservedFirst && next <= kReservedLast)
            next = kReservedLast + 1;
        return next;
    }
    const bool wtt = CheckBoxSP->isChecked();
    std::string sql = "SELECT MAX(B.IEC_ADDR) FROM SINGLEPOINTINFORMATION AS A, IEC_ADDR_LIST AS B "
                      "WHERE B.ID_PT = (SELECT MAX(INDICESPI) FROM SINGLEPOINTINFORMATION "
                      "WHERE WTT = ?) AND A.INDICESPI = B.ID_PT AND A.WTT = ? AND B.CENTRO = ?";
    if (wtt)
        sql += " AND (B.IEC_ADDR < 200001 OR B.IEC_ADDR > 200064)";
    const Value v = Database().scalar(sql, {wtt, wtt, centre});
    return v.isNull() ? 1 : int(v.toInt() + 1);
}

void Tfrm_tc_single_cont::timeTagClicked()
{
    ChangedByUser();
    m_spAddr->SetPointKind(CheckBoxSP->isChecked() ? 2 : 1);
    const bool exists = !m_stored.iecAddr[0].isEmpty();
    if (GetProtVers() == 1) {
        loadFeedback(true);
        CentreShown(CentrePanel->ShownCentre());
    }
    if (exists)
        m_rememberedAutom = EditAutomIndex_SP->text();
}

QString Tfrm_tc_single_cont::WriteFeedbackPoint()
{
    const int point = m_spIndex.toInt();
    const int wtt = CheckBoxSP->isChecked() ? 1 : 0;
    const int kind = GetProtVers() == 1 ? (wtt ? 2 : 1) : 0;
    const int autom = int(numberOr(EditAutomIndex_SP->text(), 0));
    // The point row goes in once, before its centres, whenever it is new.
    const bool known =
        !Database()
             .scalar("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {point})
             .isNull();
    if (!known)
        ExecSql(QStringLiteral("INSERT INTO SINGLEPOINTINFORMATION (INDICESPI,WTT) VALUES (?,?)"),
                {point, wtt});
    else
        ExecSql(QStringLiteral("UPDATE SINGLEPOINTINFORMATION SET WTT = ? WHERE INDICESPI = ?"),
                {wtt, point});
    Feedback staged = m_stored;
    for (int c = 0; c < kCentres; ++c) {
        const bool stored = !m_stored.iecAddr[c].isEmpty();
        const bool current = !m_iecAddr[c].isEmpty();
        const int treat = CentreTreatment(c) ? 2 : 0;
        if (current) {
            long long iec = numberOr(m_iecAddr[c], 0);
            long long comm = numberOr(m_commAddr[c], 0);
            if (IdentificationType() == 2 && CentreTreatment(c) == 0)
                iec = comm = 0;
            const int dataset = int(numberOr(m_dataset[c], 0));
            if (stored)
                UpdateIecRowWithDataset(c, point, int(comm), int(iec), autom, treat, kind, dataset);
            else
                InsertIecRowWithDataset(c, point, int(comm), int(iec), autom, treat, kind, dataset);
        } else if (stored) {
            DeleteIecRow(c, point);
        }
        staged.iecAddr[c] = m_iecAddr[c];
        staged.commAddr[c] = m_commAddr[c];
    }
    staged.automIndex = EditAutomIndex_SP->text();
    // Taken over only once the save has committed, so a rolled-back save is written whole again.
    m_staged = staged;
    m_stagedDataset = m_dataset;
    m_stagedValid = true;
    const Value id =
        Database().scalar("SELECT ID FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?", {point});
    return id.isNull() ? QString() : QString::number(id.toInt());
}

void Tfrm_tc_single_cont::AfterRecordShown()
{
    m_rememberedAutom = EditAutomIndex_SP->text();
}

void Tfrm_tc_single_cont::AfterCommitted()
{
    if (m_stagedValid) {
        m_stored = m_staged;
        m_lastDataset = m_stagedDataset;
    }
    m_stagedValid = false;
    m_rememberedAutom = EditAutomIndex_SP->text();
}

void Tfrm_tc_single_cont::AfterPointDeleted()
{
    for (int c = 0; c < kCentres; ++c)
        DeleteIecRow(c, m_spIndex.toInt());
}

// --- centres --------------------------------------------------------------------------------

void Tfrm_tc_single_cont::setAddressControls(bool iec, bool common)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelIOA_SP_A, EditSP, EditStructAddrSP})
        w->setEnabled(iec);
    for (QWidget *w : std::initializer_list<QWidget *>{Label3, EditCommonSP, EditStructCommSP})
        w->setEnabled(common);
}

void Tfrm_tc_single_cont::CentreShown(int centre)
{
    const bool editable = EditAutomIndex->isEnabled();
    {
        const QSignalBlocker quiet(CBDataSetIndx);
        const QString id = m_dataset[centre];
        const Value type = Database().scalar("SELECT TYPE FROM DATASET_LIST WHERE ID = ?",
                                             {numberOr(id, -1)});
        const Value indx = Database().scalar("SELECT INDX FROM DATASET_LIST WHERE ID = ?",
                                             {numberOr(id, -1)});
        const bool buffered = type.isNull() || type.toInt() == 0 || type.toInt() == 1;
        (buffered ? RBBuff : RBUnBuff)->setChecked(true);
        FillDatasetCombo(CBDataSetIndx, buffered);
        if (!type.isNull() && type.toInt() != 0)
            CBDataSetIndx->setCurrentIndex(
                CBDataSetIndx->findText(QString::fromStdString(indx.toText())));
    }
    LabelMirrorCent->setText(CentrePanel->TabText(centre));
    for (QWidget *w : std::initializer_list<QWidget *>{RBBuff, RBUnBuff, LabelDataSet, CBDataSetIndx})
        w->setEnabled(editable);
    EditSP->setText(m_iecAddr[centre]);
    EditCommonSP->setText(m_commAddr[centre]);
    switch (IdentificationType()) {
    case 0:
        setAddressControls(editable && centre == 0, false);
        break;
    case 1:
        setAddressControls(editable && centre == 0, editable && centre == 0);
        break;
    default:
        setAddressControls(editable, editable);
        CentreTreatmentChanged();
        break;
    }
}

void Tfrm_tc_single_cont::CentreStored(int centre)
{
    m_dataset[centre] = LookupDatasetId(CBDataSetIndx, RBBuff);
    m_iecAddr[centre] = EditSP->text();
    m_commAddr[centre] = EditCommonSP->text();
    if (centre != 0)
        return;
    for (int c = 1; c < kCentres; ++c) {
        if (IdentificationType() == 1)
            m_commAddr[c] = m_commAddr[0];
        if (IdentificationType() == 0 || IdentificationType() == 1)
            m_iecAddr[c] = m_iecAddr[0];
    }
}

void Tfrm_tc_single_cont::CentreTreatmentChanged()
{
    if (IdentificationType() != 2)
        return;
    const QCheckBox *treated = CentrePanel->CentreTreatment();
    const bool on = treated->isChecked() && treated->isEnabled() && EditAutomIndex->isEnabled();
    setAddressControls(on, on);
}

// --- checks ---------------------------------------------------------------------------------

bool Tfrm_tc_single_cont::validateFeedback()
{
    const int ident = IdentificationType();
    const TCentrePanel::Centres &command = CentrePanel->CentresShown();
    for (int c = 0; c < kCentres; ++c) {
        if (ident == 2 && CentreTreatment(c) < 1)
            continue;
        const long long iec = numberOr(m_iecAddr[c], -1);
        if (iec < 1 || iec > kHighestIecAddress) {
            ShowErrorMessage(1009, this);
            return false;
        }
        const long long comm = numberOr(m_commAddr[c], -1);
        if (comm < 0 || comm > kHighestCommonAddress ||
            (comm == 0 && (ident == 2 || (ident == 1 && c == 0)))) {
            ShowErrorMessage(1060, this);
            return false;
        }
        if (CurrentProtocolVersion() == 2) {
            // The command's rows are not written yet: its pair is compared here.
            if (numberOr(command[c].iecAddr, -1) == iec && numberOr(command[c].commAddr, -1) == comm)
                abortWith(this, 1006);
            if (m_iecAddr[c] == m_stored.iecAddr[c] && m_commAddr[c] == m_stored.commAddr[c])
                continue;
            const Value clash = Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE CENTRO = ? AND IEC_ADDR = ? AND "
                "COMM_ADDR = ? AND ID_PT <> ?",
                {c, iec, comm, m_spIndex.toLongLong()});
            if (clash.toInt() > 0)
                abortWith(this, 1006);
        } else if (m_iecAddr[c] != m_stored.iecAddr[c] || m_commAddr[c] != m_stored.commAddr[c]) {
            if (!CheckIecAddressUnique(QStringLiteral("SINGLEPOINTINFORMATION"),
                                       QStringLiteral("INDICESPI"), iec, comm,
                                       CheckBoxSP->isChecked(), c))
                return false;
        }
    }
    if (EditAutomIndex_SP->text().trimmed().isEmpty())
        EditAutomIndex_SP->setText(QStringLiteral("0"));
    const long long autom = numberOr(EditAutomIndex_SP->text(), 0);
    if (autom != 0) {
        if (autom != numberOr(m_rememberedAutom, 0)) {
            if (autom < 1 || autom > kHighestAutomationIndex)
                abortWith(this, 61);
            const Value used = Database().scalar(
                "SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE AUTOM_INDX = ? AND ID_PT <> ?",
                {autom, m_spIndex.toLongLong()});
            if (used.toInt() > 0)
                abortWith(this, 60);
        }
        // The command's own index is not in the table before the save.
        if (autom == numberOr(EditAutomIndex->text(), 0))
            abortWith(this, 60);
    }
    return true;
}

bool Tfrm_tc_single_cont::ValidatePoint()
{
    if (!validateFeedback())
        return false;
    return m_ending->Validate(this, [this](int item, long long autom) {
        if (item >= 0 && item < kEndingItems &&
            !EndingPointExists(Database(), GetProtVers(), item, autom, item % 2 == 1))
            ShowErrorMessage(59, this);
    });
}

// --- rows -----------------------------------------------------------------------------------

QString Tfrm_tc_single_cont::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT SINGLECOMMAND.ID, SINGLECOMMAND.INDICESC, DESCRIZIONE, CENTROA, CENTROB, "
               "CENTROC, TrattStampaLocale, TrattLogLocale, TipoPunto, ZONA, AutomationIndex, "
               "Modalita, AsduType, Trattamento, Trigger, WTT, "
               "TELECOMANDOSINGOLOCONTINUO.INDICESP, TELECOMANDOSINGOLOCONTINUO.Id_Occupazione "
               "FROM SINGLECOMMAND, TELECOMANDOSINGOLOCONTINUO "
               "WHERE TELECOMANDOSINGOLOCONTINUO.INDICESC = SINGLECOMMAND.ID "
               "AND SINGLECOMMAND.WTT = ") +
           wttText(m_timeTagged);
}

QString Tfrm_tc_single_cont::GetMaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLECOMMAND AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICESC AND WTT = %1 "
                          "AND CENTRO = ")
        .arg(wttText(m_timeTagged));
}

void Tfrm_tc_single_cont::DeleteRecord()
{
    const long long key = CurrentKeyText().toLongLong();
    // The command and its feedback point go whole or not at all.
    platform::db::Transaction transaction(Database());
    ExecSql(QStringLiteral("DELETE FROM OCCUPAZIONEPOSIZIONEPUNTI WHERE EXISTS (SELECT * FROM "
                           "TELECOMANDOSINGOLOCONTINUO AS D WHERE D.ID_OCCUPAZIONE = "
                           "OCCUPAZIONEPOSIZIONEPUNTI.ID_OCCUPAZIONE AND D.INDICESC = ?)"),
            {key});
    ExecSql(QStringLiteral("DELETE FROM TELECOMANDOSINGOLOCONTINUO WHERE INDICESC = ?"), {key});
    const Value point = Database().scalar(
        "SELECT INDICESC FROM SINGLECOMMAND WHERE ID = ? AND WTT = ?", {key, m_timeTagged});
    if (!point.isNull())
        ExecSql(QStringLiteral("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ?"), {point.toInt()});
    ExecSql(QStringLiteral("DELETE FROM SINGLECOMMAND WHERE ID = ? AND WTT = ?"),
            {key, m_timeTagged});
    ExecSql(QStringLiteral("DELETE FROM IEC_ADDR_LIST WHERE ID_PT = ?"), {m_spIndex.toInt()});
    ExecSql(QStringLiteral("DELETE FROM SINGLEPOINTINFORMATION WHERE INDICESPI = ?"),
            {m_spIndex.toInt()});
    transaction.commit();
}

void Tfrm_tc_single_cont::EnableOwnControls(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSP, CheckBoxSP, LabelAutomInd_SP,
                                                       EditAutomIndex_SP, LabelIOA_SP_A, EditSP,
                                                       EditStructAddrSP})
        w->setEnabled(on);
    m_ending->EnableEnding(on);
    PanelModality->show();
    LabelModality->setEnabled(on);
    CBModality->setEnabled(on);
}

} // namespace plantforge
