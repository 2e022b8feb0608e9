// Identification header of the plant: seven texts and the notes.
#include "plantforge/plantparams/Tform_intestazione.h"

#include "plantforge/plantparams/FormControls.h"
#include "plantforge/shell/ProgramVersion.h"
#include "platform/db/Connection.h"
#include "vrno/Version.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace plantforge {

namespace {

struct Field
{
    const char *control, *caption, *column;
    int maxLength;
};

constexpr Field kFields[] = {
    {"EditDevReg", "Device Registration Number", "MatricolaApp", 10},
    {"EditImp", "Plant", "Impianto", 30},
    {"EditLoc", "Site", "Localita", 30},
    {"EditAut", "Author", "Autore", 30},
    {"EditDep", "Department", "Azienda_Dip", 30},
    {"EditDate", "Configuration Creation Date", "Data_Creaz", 15},
    {"EditVolt", "Device Nominal Voltage", "Tensione", 10},
};

} // namespace

Tform_intestazione::Tform_intestazione(platform::db::Connection &db, QWidget *parent)
    : PlainParamForm(db, parent)
{
    setObjectName(QStringLiteral("form_intestazione"));
    setWindowTitle(QStringLiteral("Identification Parameters"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    for (const Field &f : kFields) {
        QLineEdit *edit = controls::lineEdit(this, QString::fromLatin1(f.control), f.maxLength);
        m_edits.push_back(edit);
        if (edit->objectName() == QLatin1String("EditDate")) {
            m_date = edit;
            auto *row = new QHBoxLayout;
            row->addWidget(edit);
            QPushButton *today =
                controls::button(this, QStringLiteral("ButtonToday"), QStringLiteral("Today"));
            row->addWidget(today);
            connect(today, &QPushButton::clicked, this, &Tform_intestazione::ButtonTodayClick);
            form->addRow(QString::fromLatin1(f.caption), row);
        } else {
            form->addRow(QString::fromLatin1(f.caption), edit);
        }
        connect(edit, &QLineEdit::textChanged, this, [this] { markModified(); });
    }
    m_notes = new QTextEdit(this);
    m_notes->setObjectName(QStringLiteral("MemoNote"));
    m_notes->setAcceptRichText(false);
    form->addRow(QStringLiteral("Notes"), m_notes);
    layout->addLayout(form);
    // The program's version and product code, as the plant session checks them.
    auto *about = new QFormLayout;
    about->addRow(QStringLiteral("Version"),
                  controls::label(this, QStringLiteral("LabelVersion"), GetVersionNumber()));
    about->addRow(QStringLiteral("Product Code"),
                  controls::label(this, QStringLiteral("LabelProductCode"),
                                  QString::fromLatin1(vrno::kProductCode)));
    layout->addLayout(about);
    auto *buttons = new QHBoxLayout;
    QPushButton *ok = addButton(QStringLiteral("ButtonOk"), QStringLiteral("&Ok"));
    QPushButton *cancel = addButton(QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Tform_intestazione::ButtonOkClick);
    connect(cancel, &QPushButton::clicked, this, &Tform_intestazione::ButtonCancelClick);

    auto row = this->db().prepare("SELECT MatricolaApp, Impianto, Localita, Autore, "
                                  "Azienda_Dip, Data_Creaz, Tensione, Note_ParStaz "
                                  "FROM PARAMETRIGENERALI_IDENTIFICAZIONE");
    if (row.step()) {
        for (std::size_t i = 0; i < m_edits.size(); ++i)
            m_edits[i]->setText(QString::fromStdString(row.column(int(i)).toText()));
        m_notes->setPlainText(QString::fromStdString(row.column(7).toText()));
    }
    m_loading = false;
    setModified(false);
}

void Tform_intestazione::ButtonTodayClick()
{
    m_date->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

void Tform_intestazione::ButtonOkClick()
{
    std::vector<platform::db::Value> values;
    for (QLineEdit *edit : m_edits)
        values.emplace_back(edit->text().toStdString());
    values.emplace_back(m_notes->toPlainText().toStdString());
    const bool saved = runSave([&] {
        // The table keeps one row; a plant without it gets one rather than losing the edit.
        const long long changed = db().execute(
            "UPDATE PARAMETRIGENERALI_IDENTIFICAZIONE SET MatricolaApp = ?, Impianto = ?, "
            "Localita = ?, Autore = ?, Azienda_Dip = ?, Data_Creaz = ?, Tensione = ?, "
            "Note_ParStaz = ? WHERE rowid = (SELECT MIN(rowid) FROM "
            "PARAMETRIGENERALI_IDENTIFICAZIONE)",
            values);
        if (changed == 0)
            db().execute("INSERT INTO PARAMETRIGENERALI_IDENTIFICAZIONE (MatricolaApp, "
                         "Impianto, Localita, Autore, Azienda_Dip, Data_Creaz, Tensione, "
                         "Note_ParStaz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         values);
    });
    if (!saved)
        return;
    setModified(false);
    closeForm();
}

void Tform_intestazione::ButtonCancelClick()
{
    closeForm();
}

} // namespace plantforge
