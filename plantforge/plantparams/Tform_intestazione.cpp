// Identification header of the plant: seven texts and the notes.
#include "plantforge/plantparams/Tform_intestazione.h"

#include "plantforge/core/ProgramVersion.h"
#include "plantforge/plantparams/FormControls.h"
#include "vrno/Version.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace plantforge {

namespace {

const QString kTable = QStringLiteral("PARAMETRIGENERALI_IDENTIFICAZIONE");

// The notes are kept but do not count as an edit: closing after changing only them does not ask.
constexpr Binding kBindings[] = {
    {"EditDevReg", u"Device Registration Number", text("MatricolaApp", 10)},
    {"EditImp", u"Plant", text("Impianto", 30)},
    {"EditLoc", u"Site", text("Localita", 30)},
    {"EditAut", u"Author", text("Autore", 30)},
    {"EditDep", u"Department", text("Azienda_Dip", 30)},
    {"EditDate", u"Configuration Creation Date", text("Data_Creaz", 15)},
    {"EditVolt", u"Device Nominal Voltage", text("Tensione", 10)},
    {"MemoNote", u"Notes", memo("Note_ParStaz", false)},
};

} // namespace

Tform_intestazione::Tform_intestazione(platform::db::Connection &db, QWidget *parent)
    : Tfrm_base_db_table(db, SingleRow{kTable}, parent)
{
    setObjectName(QStringLiteral("form_intestazione"));
    setWindowTitle(QStringLiteral("Identification Parameters"));
    auto *layout = new QVBoxLayout(ClientArea());
    QFormLayout *rows = BuildBoundRows(kTable, kBindings, ClientArea());
    layout->addLayout(rows);

    // "Today" sits beside the date it fills.
    auto *date = ClientArea()->findChild<QLineEdit *>(QStringLiteral("EditDate"));
    int row = -1;
    QFormLayout::ItemRole role;
    rows->getWidgetPosition(date, &row, &role);
    QFormLayout::TakeRowResult taken = rows->takeRow(row);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    QPushButton *today =
        controls::button(ClientArea(), QStringLiteral("ButtonToday"), QStringLiteral("Today"));
    dateRow->addWidget(today);
    dateRow->addStretch();
    rows->insertRow(row, taken.labelItem->widget(), dateRow);
    delete taken.labelItem;
    delete taken.fieldItem;
    connect(today, &QPushButton::clicked, this, &Tform_intestazione::ButtonTodayClick);

    // The program's version and product code, as the plant session checks them.
    auto *about = new QFormLayout;
    about->addRow(
        QStringLiteral("Version"),
        controls::label(ClientArea(), QStringLiteral("LabelVersion"), GetVersionNumber()));
    about->addRow(QStringLiteral("Product Code"),
                  controls::label(ClientArea(), QStringLiteral("LabelProductCode"),
                                  QString::fromLatin1(vrno::kProductCode)));
    layout->addLayout(about);
    LoadSingleRow();
}

void Tform_intestazione::ButtonTodayClick()
{
    ClientArea()
        ->findChild<QLineEdit *>(QStringLiteral("EditDate"))
        ->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

} // namespace plantforge
