// The line form's row, its checks' messages and the layout helpers the line forms share.
#include "plantforge/lines/LineRowForm.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace plantforge {

LineRowForm::LineRowForm(platform::db::Connection &db, const char *name, const QString &caption,
                         const QString &table, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{table, false, false}, parent), m_table(table)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    static constexpr Binding kKey[] = {
        {nullptr, u"", member<&LineRowForm::LineIdText, &LineRowForm::KeepLineId>("ID_PROT")}};
    if (!m_table.isEmpty())
        BindControls(m_table, kKey);
}

void LineRowForm::LoadProtocol(long long lineId, int lineType)
{
    m_lineId = lineId;
    m_lineType = lineType;
    bool hasRow = false;
    if (!m_table.isEmpty())
        hasRow = Database()
                     .scalar("SELECT COUNT(*) FROM [" + m_table.toStdString() +
                                 "] WHERE ID_PROT = ?",
                             {lineId})
                     .toInt() > 0;
    BeforeLoadLine(hasRow);
    LoadSingleRow();
    FillQuietly([&] { AfterLoadLine(hasRow); });
    ClearModified();
}

void LineRowForm::BindFields(std::span<const Field> fields)
{
    for (const Field &f : fields) {
        Binding b = f.binding;
        b.column.defaultText = f.defaultText;
        BindControls(m_table, std::span<const Binding>(&b, 1));
    }
}

QString LineRowForm::GetSelectSql() const
{
    // The single-row select narrowed to the line's row; the id is the program's own number.
    const QString whole = Tfrm_base_db_table::GetSelectSql();
    const qsizetype order = whole.lastIndexOf(QLatin1String(" ORDER BY"));
    return (order < 0 ? whole : whole.left(order)) + QStringLiteral(" WHERE ID_PROT = ") +
           QString::number(m_lineId) + (order < 0 ? QString() : whole.mid(order));
}

void LineRowForm::AfterCommit()
{
    m_saved = true;
}

void LineRowForm::closeEvent(QCloseEvent *event)
{
    Tfrm_base_db_table::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void LineRowForm::showPageOf(QWidget *w)
{
    // Walk up to the page of the nearest tab control holding the control.
    for (QWidget *child = w, *p = w ? w->parentWidget() : nullptr; p && !child->isWindow();
         child = p, p = p->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(p)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                tabs->setCurrentWidget(child);
                return;
            }
        }
    }
}

bool LineRowForm::refuse(int message, QWidget *focus, const QString &suffix)
{
    if (focus) {
        showPageOf(focus);
        focus->setFocus();
    }
    platform::ui::errorBox(this, QStringLiteral("ERROR"), LoadMessage(message) + suffix);
    return false;
}

bool LineRowForm::spinsValid(std::initializer_list<TGestRange *> spins)
{
    for (TGestRange *spin : spins) {
        if (!spin->IsValid()) {
            auto *edit = qobject_cast<QLineEdit *>(spin->parent());
            showPageOf(edit);
            if (edit)
                edit->setFocus();
            return false;
        }
    }
    return true;
}

int LineRowForm::StoredCentre()
{
    platform::db::Statement st =
        Database().prepare("SELECT CENTR_BIND FROM PARMS_BIND_CENT WHERE ID_PROT = ?");
    st.bind(1, m_lineId);
    if (!st.step() || st.column(0).isNull())
        return -1;
    return static_cast<int>(st.column(0).toInt());
}

bool LineRowForm::CentreTakenByOtherLine(int centre)
{
    return Database()
               .scalar("SELECT COUNT(*) FROM PARMS_BIND_CENT WHERE CENTR_BIND = ? AND "
                       "ID_PROT <> ?",
                       {centre, m_lineId})
               .toInt() > 0;
}

void LineRowForm::WriteCentreBinding(int centre)
{
    // Only the centre: the routing columns of the row belong to the routing dialog.
    if (ExecSql(QStringLiteral("UPDATE PARMS_BIND_CENT SET CENTR_BIND = ? WHERE ID_PROT = ?"),
                {centre, m_lineId}) == 0)
        ExecSql(QStringLiteral("INSERT INTO PARMS_BIND_CENT (ID_PROT, CENTR_BIND) VALUES (?, ?)"),
                {m_lineId, centre});
}

namespace {
QLabel *labelFor(QWidget *page, const char *name, const QString &caption, QWidget *buddy)
{
    auto *label = makeNamed<QLabel>(page, QStringLiteral("Label") + QLatin1String(name), caption);
    label->setBuddy(buddy);
    return label;
}
} // namespace

QComboBox *LineRowForm::addCombo(QWidget *page, QFormLayout *rows, const char *name,
                                 const QString &caption, const QStringList &items)
{
    auto *combo = makeNamed<QComboBox>(page, QLatin1String(name));
    combo->addItems(items);
    rows->addRow(labelFor(page, name, caption, combo), combo);
    return combo;
}

TGestRange *LineRowForm::addSpin(QWidget *page, QFormLayout *rows, const char *name,
                                 const QString &caption, int minimum, int maximum, int step,
                                 int maxLength, bool nullShownEmpty,
                                 const QString &storedNullText)
{
    auto *box = new QWidget(page);
    box->setObjectName(QLatin1String(name) + QStringLiteral("Box"));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto *edit = makeNamed<QLineEdit>(box, QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    QPushButton *up = makeSpinButton(box, QLatin1String(name) + QStringLiteral("Up"),
                                     QStringLiteral("+"));
    QPushButton *down = makeSpinButton(box, QLatin1String(name) + QStringLiteral("Down"),
                                       QStringLiteral("-"));
    line->addWidget(edit);
    line->addWidget(up);
    line->addWidget(down);
    line->addStretch();
    rows->addRow(labelFor(page, name, caption, edit), box);
    if (nullShownEmpty)
        return new TGestRange(edit, up, down, minimum, maximum, step, 1, 0, storedNullText,
                              QString());
    return new TGestRange(edit, up, down, minimum, maximum, step, 1);
}

QLineEdit *LineRowForm::addEdit(QWidget *page, QFormLayout *rows, const char *name,
                                const QString &caption, int maxLength)
{
    auto *edit = makeNamed<QLineEdit>(page, QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    rows->addRow(labelFor(page, name, caption, edit), edit);
    return edit;
}

} // namespace plantforge
