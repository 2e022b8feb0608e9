// Load, check and save of a card parameter form, and the modal window it is shown in.
#include "plantforge/cardparams/CardParamForm.h"

#include "plantforge/cardparams/TFrameDataSet.h"
#include "plantforge/cardparams/TFrameServiceTc.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/framework/ClientAreaFit.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace plantforge {

CardParamForm::CardParamForm(platform::db::Connection &db, long long cardId, const Design &design,
                             QWidget *parent)
    : Tfrm_base_db_table(db,
                         SingleRow{design.table ? QString::fromLatin1(design.table) : QString(),
                                   false, design.askOnCancel},
                         parent),
      m_cardId(cardId), m_table(design.table ? QString::fromLatin1(design.table) : QString())
{
    setObjectName(QLatin1String(design.name));
    setWindowTitle(design.caption);
    if (!m_table.isEmpty()) {
        // A card whose row is missing gets it on the first save, keyed to the card.
        using Form = CardParamForm;
        static constexpr Binding kKey[] = {
            {nullptr, u"",
             withProvider(member<&Form::CardIdText, &Form::KeepCardId>("ID_SCHEDA"),
                          provider<&Form::CardIdText>())}};
        BindControls(m_table, kKey);
    }
}

CardParamForm::~CardParamForm() = default;

Tframe_generic_fault *CardParamForm::addFault(QWidget *parent,
                                              const Tframe_generic_fault::Fault &fault)
{
    auto *f = new Tframe_generic_fault(Database(), m_frames, fault, parent);
    f->OnChange = [this] { markChanged(); };
    return f;
}

Tframe_dig_diag_treat *CardParamForm::addTreatment(QWidget *parent, const char *name,
                                                   bool forCommands)
{
    auto *t = new Tframe_dig_diag_treat(Database(), m_frames, name, forCommands, parent);
    t->OnChange = [this] { markChanged(); };
    return t;
}

TFrameServiceTc *CardParamForm::addService(QWidget *parent, const char *name,
                                           const QString &caption)
{
    return new TFrameServiceTc(Database(), m_frames, name, caption, parent);
}

TFrameDataSet *CardParamForm::addDataset(QWidget *parent)
{
    auto *d = new TFrameDataSet(Database(), m_frames, parent);
    d->OnChange = [this] { markChanged(); };
    return d;
}

void CardParamForm::markChanged()
{
    if (!IsFilling())
        SetModified();
}

void CardParamForm::SetServiceLinks(const char *paramTable, std::vector<ServiceLink> links)
{
    m_linkTable = paramTable;
    m_links = std::move(links);
}

void CardParamForm::LoadParams(bool withDatasets)
{
    m_frames.withDatasets = withDatasets;
    for (std::size_t i = 0; i < m_frames.faults.size(); ++i)
        m_frames.faults[i]->LoadPoint(m_cardId, static_cast<int>(i));
    if (m_frames.treat)
        m_frames.treat->LoadCard(m_cardId, false);
    if (m_frames.datasetsInUse())
        m_frames.dataset->LoadCard(m_cardId, 0);
    for (const ServiceLink &link : m_links)
        link.frame->LoadCommand(m_cardId, link.offset, m_linkTable, link.column);
    // The commands' treatment comes from the first command that exists, so a save without a
    // change writes back what was read.
    if (m_frames.treatTc) {
        long long command = 0;
        for (const ServiceLink &link : m_links) {
            if (link.frame->GetCommandId() != 0) {
                command = link.frame->GetCommandId();
                break;
            }
        }
        m_frames.treatTc->LoadCommand(command);
    }
    LoadSingleRow();
}

QString CardParamForm::GetSelectSql() const
{
    // The single-row select narrowed to the card's row.
    const QString whole = Tfrm_base_db_table::GetSelectSql();
    const qsizetype order = whole.lastIndexOf(QLatin1String(" ORDER BY"));
    return (order < 0 ? whole : whole.left(order)) + QStringLiteral(" WHERE ID_SCHEDA = ") +
           QString::number(m_cardId);
}

bool CardParamForm::Validate()
{
    if (!ValidateBeforeFrames())
        return false;
    for (TFrameServiceTc *s : m_frames.services)
        if (!s->Validate())
            return false;
    for (Tframe_generic_fault *f : m_frames.faults)
        if (!f->Validate())
            return false;
    if (!ValidateParams())
        return false;
    // A dataset list left empty stops the save without a message, before anything is written.
    if (m_frames.datasetsInUse() && !m_frames.dataset->HasSelections())
        return false;
    m_kept.clear();
    for (Tframe_generic_fault *f : m_frames.faults)
        m_kept.push_back(f->snapshot());
    for (TFrameServiceTc *s : m_frames.services)
        m_kept.push_back(s->snapshot());
    return true;
}

void CardParamForm::AfterSave()
{
    for (Tframe_generic_fault *f : m_frames.faults)
        f->Save();
    if (m_frames.treat)
        m_frames.treat->SaveCard();
    if (m_frames.datasetsInUse())
        m_frames.dataset->SaveDatasets(0);
    for (TFrameServiceTc *s : m_frames.services) {
        s->Save();
        if (m_frames.treatTc)
            m_frames.treatTc->SaveCommand(s->GetPointIndex());
    }
    if (m_linkTable && !m_links.empty()) {
        // The command IDs are read after the frames saved, so a new command's ID is linked.
        QString sql =
            QStringLiteral("UPDATE ") + QLatin1String(m_linkTable) + QStringLiteral(" SET ");
        std::vector<platform::db::Value> values;
        for (std::size_t i = 0; i < m_links.size(); ++i) {
            if (i)
                sql += QStringLiteral(", ");
            sql += QLatin1String(m_links[i].column) + QStringLiteral(" = ?");
            values.emplace_back(m_links[i].frame->IsChecked() ? m_links[i].frame->GetCommandId()
                                                              : 0LL);
        }
        sql += QStringLiteral(" WHERE ID_SCHEDA = ?");
        values.emplace_back(m_cardId);
        ExecSql(sql, values);
    }
}

void CardParamForm::ReportMainWriteError(const platform::DbError &error)
{
    // The transaction is rolled back: the frames hold again what is stored.
    std::size_t i = 0;
    for (Tframe_generic_fault *f : m_frames.faults)
        if (i < m_kept.size())
            f->restore(m_kept[i++]);
    for (TFrameServiceTc *s : m_frames.services)
        if (i < m_kept.size())
            s->restore(m_kept[i++]);
    Tfrm_base_db_table::ReportMainWriteError(error);
}

void CardParamForm::closeEvent(QCloseEvent *event)
{
    Tfrm_base_db_table::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

CardParamDialog::CardParamDialog(CardParamForm *form, QWidget *parent)
    : QDialog(parent), m_form(form)
{
    setObjectName(form->objectName() + QStringLiteral("Window"));
    setWindowTitle(form->windowTitle());
    form->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    connect(form, &CardParamForm::closed, this, &QDialog::accept);
    // Never beyond the main window's client area: the form's client area scrolls instead.
    ClientAreaFit::fitWindow(this);
}

} // namespace plantforge
