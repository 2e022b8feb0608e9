// Life cycle shared by the plant-wide parameter forms.
#include "plantforge/plantparams/PlainParamForm.h"

#include "plantforge/shell/Messages.h"
#include "platform/core/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace plantforge {

namespace {
constexpr int kCloseUnsavedQuestion = 500;
}

PlainParamForm::PlainParamForm(platform::db::Connection &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{}

void PlainParamForm::setModified(bool modified)
{
    m_modified = modified;
    if (m_apply)
        m_apply->setEnabled(modified);
}

void PlainParamForm::markModified()
{
    if (!m_loading)
        setModified(true);
}

void PlainParamForm::setApplyButton(QPushButton *button)
{
    m_apply = button;
    m_apply->setEnabled(m_modified);
}

bool PlainParamForm::runSave(const std::function<void()> &writes)
{
    try {
        platform::db::Transaction transaction(m_db);
        writes();
        transaction.commit();
        return true;
    } catch (const platform::DbError &error) {
        showDatabaseError(this, error);
        return false;
    }
}

void PlainParamForm::closeForm()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

QPushButton *PlainParamForm::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

void PlainParamForm::closeEvent(QCloseEvent *event)
{
    if (m_askOnClose && m_modified && !AskQuestion(kCloseUnsavedQuestion, this)) {
        event->ignore();
        return;
    }
    event->accept();
}

void showDatabaseError(QWidget *parent, const std::exception &error)
{
    QString text;
    if (auto *db = dynamic_cast<const platform::DbError *>(&error))
        text = QString::fromStdString(db->message());
    else
        text = QString::fromStdString(error.what());
    platform::ui::errorBox(parent, ProgramFileName(), text);
}

void showErrorTitled(QWidget *parent, const QString &text)
{
    platform::ui::errorBox(parent, QStringLiteral("ERROR"), text);
}

} // namespace plantforge
