#include "plantforge/points_cmd/Tfrm_tc_single_cont.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_cmd/EndingBlock.h"
#include "plantforge/points_cmd/OwnedSinglePoint.h"
#include "plantforge/framework/CentreRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace plantforge {

using platform::db::Value;

namespace {

QString wttText(bool timeTagged)
{
    return timeTagged ? QStringLiteral("True") : QStringLiteral("False");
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
    BindCommonTable();
    const QString main = PointTable();
    const QString detail = QStringLiteral("TELECOMANDOSINGOLOCONTINUO");
    AddDetailsTable(detail, main, QStringLiteral("INDICESC"), QStringLiteral("ID"));
    using Form = Tfrm_tc_single_cont;
    static constexpr Binding kDetail[] = {
        {nullptr, u"", occupation("Id_Occupazione")},
        {nullptr, u"",
         withDefault(member<&Form::WriteFeedbackPoint, &Form::ShowFeedbackPoint>("INDICESP"), "0")},
    };
    const Binding mainRows[] = {
        {nullptr, u"", withDefault(fixed("TipoPunto", "0"), "1")},
        {nullptr, u"", withDefault(fixed("WTT", m_timeTagged ? "1" : "0"), "0")},
        {nullptr, u"",
         withDefault(member<&Form::GetModality, &Form::SetModality>("Modalita"), "0")},
    };
    BindControls(detail, kDetail);
    BindControls(main, EndingBlock::Rows(""));
    BindControls(main, mainRows);
    EnableOwnControls(false);
}

void Tfrm_tc_single_cont::buildDesign()
{
    auto *column = new QVBoxLayout(OwnArea());
    column->setContentsMargins(0, 0, 0, 0);
    static const OwnedSinglePoint::Names kMirror = {
        "GroupBoxMirror", "LabelSP", "Mirror State Point Index", "LabelMirrorCent", "CheckBoxSP",
        "Label3", "EditStructCommSP", "EditCommonSP", "LabelIOA_SP_A", "EditStructAddrSP",
        "EditSP", "LabelAutomInd_SP", "EditAutomIndex_SP", "LabelDset", false, "RBBuff",
        "RBUnBuff", "LabelDataSet", "CBDataSetIndx"};
    m_feedback = new OwnedSinglePoint(*this, OwnArea(), kMirror, 1);
    column->addWidget(m_feedback->Box());

    m_ending = new EndingBlock(OwnArea(), EndingBlock::kSingle, false, [this] { ChangedByUser(); });
    column->addWidget(m_ending->Box());
    column->addWidget(m_ending->Group());
    column->addStretch(1);
}

// --- the feedback point ---------------------------------------------------------------------

void Tfrm_tc_single_cont::ShowFeedbackPoint(const QString &id)
{
    m_feedback->Show(id);
}

QString Tfrm_tc_single_cont::WriteFeedbackPoint()
{
    return m_feedback->Write();
}

void Tfrm_tc_single_cont::AfterRecordShown()
{
    m_feedback->RecordShown();
}

void Tfrm_tc_single_cont::AfterCommitted()
{
    m_feedback->Committed();
}

void Tfrm_tc_single_cont::AfterPointDeleted()
{
    m_feedback->DeleteCentreRows();
}

void Tfrm_tc_single_cont::CentreShown(int centre)
{
    m_feedback->CentreShown(centre);
}

void Tfrm_tc_single_cont::CentreStored(int centre)
{
    m_feedback->CentreStored(centre);
}

void Tfrm_tc_single_cont::CentreTreatmentChanged()
{
    m_feedback->TreatmentChanged();
}

// --- checks ---------------------------------------------------------------------------------

bool Tfrm_tc_single_cont::ValidatePoint()
{
    if (!m_feedback->Validate({}))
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
        CentreRows::DeletePoint(Database(), point.toInt());
    ExecSql(QStringLiteral("DELETE FROM SINGLECOMMAND WHERE ID = ? AND WTT = ?"),
            {key, m_timeTagged});
    m_feedback->DeleteRows();
    transaction.commit();
}

void Tfrm_tc_single_cont::EnableOwnControls(bool on)
{
    m_feedback->Enable(on, true);
    m_ending->EnableEnding(on);
    PanelModality->show();
    LabelModality->setEnabled(on);
    CBModality->setEnabled(on);
}

} // namespace plantforge
