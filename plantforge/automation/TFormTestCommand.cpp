// The multicast editor: the candidate points are read once, when it opens.
#include "plantforge/automation/TFormTestCommand.h"

#include "plantforge/automation/SaveFailed.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace plantforge {

namespace {

constexpr Binding kRows[] = {
    {"EditIOAMulticast", u"", text("IOA")},
    {"EditCAMulticast", u"", text("CA")},
    {"EditDescr", u"", text("DESCR", 20)},
    {"EditObjNumber1", u"", text("AUTOM_INDEX")},
};

} // namespace

TFormTestCommand::TFormTestCommand(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_base_db_table(db, mdiParent)
{
    setObjectName(QStringLiteral("FormTestCommand"));
    setWindowTitle(QStringLiteral("Multicast"));
    auto *outer = new QVBoxLayout(ClientArea());

    auto *point = makeNamed<QGroupBox>(ClientArea(), "GroupBoxSP");
    point->setTitle(QStringLiteral("Single Point"));
    auto *pointGrid = new QGridLayout(point);
    auto *labelIdx = makeNamed<QLabel>(point, "LabelAutomIdx", QStringLiteral("Automation index"));
    EditObjNumber1 = makeNamed<QLineEdit>(point, "EditObjNumber1");
    auto *labelDescr1 = makeNamed<QLabel>(point, "LabelDescr1", QStringLiteral("Description"));
    EditDescr1 = makeNamed<QLineEdit>(point, "EditDescr1");
    EditDescr1->setReadOnly(true);
    EditDescr1->setMaxLength(34);
    pointGrid->addWidget(labelIdx, 0, 0);
    pointGrid->addWidget(EditObjNumber1, 0, 1);
    pointGrid->addWidget(labelDescr1, 1, 0);
    pointGrid->addWidget(EditDescr1, 1, 1);
    outer->addWidget(point);

    auto *multicast = makeNamed<QGroupBox>(ClientArea(), "GroupBoxMulticast");
    multicast->setTitle(QStringLiteral("Multicast"));
    auto *grid = new QGridLayout(multicast);
    auto *labelIoa = makeNamed<QLabel>(multicast, "LabelIOA", QStringLiteral("IOA"));
    EditIOAMulticast = makeNamed<QLineEdit>(multicast, "EditIOAMulticast");
    auto *labelCa = makeNamed<QLabel>(multicast, "LabelCA", QStringLiteral("CA"));
    EditCAMulticast = makeNamed<QLineEdit>(multicast, "EditCAMulticast");
    auto *labelDescr = makeNamed<QLabel>(multicast, "LabelDescr", QStringLiteral("Description"));
    EditDescr = makeNamed<QLineEdit>(multicast, "EditDescr");
    grid->addWidget(labelIoa, 0, 0);
    grid->addWidget(EditIOAMulticast, 0, 1);
    grid->addWidget(labelCa, 1, 0);
    grid->addWidget(EditCAMulticast, 1, 1);
    grid->addWidget(labelDescr, 2, 0);
    grid->addWidget(EditDescr, 2, 1);
    outer->addWidget(multicast);
    outer->addStretch(1);

    m_points.read(db, AutomationPoints::kSinglePointsSql);
    for (QLineEdit *e : {EditObjNumber1, EditIOAMulticast, EditCAMulticast})
        acceptDigitsOnly(e);
    connect(EditObjNumber1, &QLineEdit::textChanged, this,
            [this](const QString &t) { EditDescr1->setText(m_points.descriptionOfText(t)); });
    m_enabled = {EditObjNumber1, EditIOAMulticast, EditCAMulticast, EditDescr, labelIdx,
                 labelIoa,       labelCa,          labelDescr,      labelDescr1};

    SetTableName(QStringLiteral("MULTICAST"));
    BindControls(QStringLiteral("MULTICAST"), kRows);
    EnableControls(false);
}

void TFormTestCommand::ReportMainWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormTestCommand::ReportDetailWriteError(const platform::DbError &error)
{
    ShowSaveFailed(this, error);
}

void TFormTestCommand::DeleteRecord()
{
    ExecSql(QStringLiteral("DELETE FROM MULTICAST WHERE ID = ?"), {CurrentKeyText().toLongLong()});
}

void TFormTestCommand::EnableControls(bool enable)
{
    for (QWidget *w : m_enabled)
        w->setEnabled(enable);
}

bool TFormTestCommand::refuse(QLineEdit *edit, int message)
{
    edit->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool TFormTestCommand::Validate()
{
    if (EditObjNumber1->text().isEmpty())
        return refuse(EditObjNumber1, 1109);
    const std::optional<long long> index = WholeNumber::parse(EditObjNumber1->text());
    if (!index || !m_points.contains(*index))
        return refuse(EditObjNumber1, 1110);
    if (EditIOAMulticast->text().isEmpty())
        return refuse(EditIOAMulticast, 1113);
    if (EditCAMulticast->text().isEmpty())
        return refuse(EditCAMulticast, 1113);
    // The digits filter sets no length: a pasted digit string past the 32-bit columns would be
    // stored as a wider number or a real.
    for (QLineEdit *e : {EditIOAMulticast, EditCAMulticast}) {
        if (!WholeNumber::parse(e->text(), 0, std::numeric_limits<std::int32_t>::max())) {
            e->setFocus();
            platform::ui::errorBox(this, ProgramFileName(), WholeNumber::notANumber(e->text()));
            return false;
        }
    }
    return true;
}

} // namespace plantforge
