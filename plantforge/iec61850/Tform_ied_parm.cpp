#include "plantforge/iec61850/Tform_ied_parm.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace plantforge::iec61850 {

namespace {

constexpr int kNoIedName = 1352;
constexpr int kNoApName = 1353;

QLineEdit *nameEdit(QWidget *parent, const char *name)
{
    auto *edit = makeNamed<QLineEdit>(parent, QLatin1String(name));
    edit->setMaxLength(50);
    edit->setAlignment(Qt::AlignRight);
    // A blank cannot be typed; everything else is kept as typed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ ]*")), edit));
    return edit;
}

} // namespace

Tform_ied_parm::Tform_ied_parm(platform::db::Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("form_ied_parm"));
    setWindowTitle(QStringLiteral("IED Parameters"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EditNameIED = nameEdit(this, "EditNameIED");
    EditNameAP = nameEdit(this, "EditNameAP");
    form->addRow(new QLabel(QStringLiteral("Name IED"), this), EditNameIED);
    form->addRow(new QLabel(QStringLiteral("Name AccessPoint"), this), EditNameAP);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    ButtonOk = makeNamed<QPushButton>(this, QStringLiteral("ButtonOk"), QStringLiteral("&Ok"));
    ButtonCancel = makeNamed<QPushButton>(this, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"));
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &Tform_ied_parm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &Tform_ied_parm::ButtonCancelClick);
}

void Tform_ied_parm::ButtonOkClick()
{
    for (auto [edit, message] : {std::pair{EditNameIED, kNoIedName}, std::pair{EditNameAP, kNoApName}}) {
        if (edit->text().isEmpty()) {
            ShowErrorMessage(message, this);
            edit->setFocus();
            return;
        }
    }
    try {
        m_db.execute("UPDATE PARAMETRI_GENERALI SET IED_NAME = ?, AP_NAME = ?",
                     {EditNameIED->text().toStdString(), EditNameAP->text().toStdString()});
    } catch (const platform::Error &error) {
        platform::ui::Application::showError(error);
        return;
    }
    accept();
}

void Tform_ied_parm::ButtonCancelClick()
{
    reject();
}

} // namespace plantforge::iec61850
