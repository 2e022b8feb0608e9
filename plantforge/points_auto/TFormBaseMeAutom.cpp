// The measure's controls, columns and checks shared by the two measurement editors.
#include "plantforge/points_auto/TFormBaseMeAutom.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/PrintedDigits.h"
#include "plantforge/core/WholeNumber.h"
#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_auto/NumberEdit.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <limits>

namespace plantforge {
namespace {

constexpr int kSupNotAboveInf = 64, kSupTooHigh = 62, kInfTooLow = 63, kNotANumber = 600;

using Form = TFormBaseMeAutom;

const Binding kMeasure[] = {
    {nullptr, u"",
     keepingLast(
         withDefault(member<&Form::GetNumCicliText, &Form::SetNumCicliText>("NUMCICLI"), "1"))},
    {"RadioGroupMeasurType", u"", withDefault(itemIndex("IEC_Measure_Type"), "0")},
    {"RadioGroupUniBipolar", u"", withDefault(itemIndex("IEC_Normalized_Type"), "0")},
    {"EditTechUnit", u"", text("DescrUnitTecno")},
    {"EditSupRange", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaSupUnitTecno")},
    {"EditInfRange", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaInfUnitTecno")},
    {"EditSupVal", u"", member<&NumberEdit::StoredText, &NumberEdit::ShowText>("ValCampoIngSup")},
    {"EditInfVal", u"", member<&NumberEdit::StoredText, &NumberEdit::ShowText>("ValCampoIngInf")},
    {"EditNumDigit", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("CifreDaStamparePrima")},
    {"EditNumDecDigit", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("CifreDaStampareDopo")},
};

} // namespace

TFormBaseMeAutom::TFormBaseMeAutom(platform::db::Connection &db, QWidget *mdiParent,
                                   plant::Source source, bool timeTagged, bool altTreatCodes)
    : TFormBaseTsAutom(db, mdiParent,
                       {plant::code::MeasuredValue, source, timeTagged, true, altTreatCodes})
{
    SetAddressKind(timeTagged ? 6 : 5);
}

QString TFormBaseMeAutom::SourceTable() const
{
    // The measure's own row of its source, as the catalogue names it.
    return QString::fromLatin1(Kind().detailTablesOf(PointsSource()).front());
}

QString TFormBaseMeAutom::MeasureColumns()
{
    QStringList out;
    for (const char *c : {"INVIOCICLICO", "NUMCICLI", "IEC_Measure_Type", "IEC_Normalized_Type",
                          "DescrUnitTecno", "FondoScalaSupUnitTecno", "FondoScalaInfUnitTecno",
                          "ValCampoIngSup", "ValCampoIngInf", "CifreDaStamparePrima",
                          "CifreDaStampareDopo"})
        out << QStringLiteral("MEASUREDNORMALIZEDVALUE.") + QLatin1String(c);
    return out.join(QStringLiteral(", "));
}

void TFormBaseMeAutom::BuildMeasure(QWidget *area)
{
    auto *grid = qobject_cast<QGridLayout *>(area->layout());
    if (!grid)
        grid = new QGridLayout(area);
    const int row = grid->rowCount();
    PanelLbCicl = makeNamed<QWidget>(area, "PanelLbCicl");
    auto *cycles = new QHBoxLayout(PanelLbCicl);
    cycles->setContentsMargins(0, 0, 0, 0);
    LabelNumCicli = makeNamed<QLabel>(PanelLbCicl, "LabelNumCicli", QStringLiteral("Num. Cicle"));
    ComboBoxNumCicli = makeNamed<QComboBox>(PanelLbCicl, "ComboBoxNumCicli");
    for (int i = 1; i <= 30; ++i)
        ComboBoxNumCicli->addItem(QString::number(i));
    cycles->addWidget(LabelNumCicli);
    cycles->addWidget(ComboBoxNumCicli);
    grid->addWidget(PanelLbCicl, row, 1);

    RadioGroupMeasurType =
        new RadioGroup(area, QStringLiteral("RadioGroupMeasurType"),
                       QStringLiteral("IEC Measurement Type"),
                       {QStringLiteral("Normalized"), QStringLiteral("Scaled")}, 2);
    RadioGroupUniBipolar =
        new RadioGroup(area, QStringLiteral("RadioGroupUniBipolar"), QString(),
                       {QStringLiteral("Bipolar"), QStringLiteral("Unipolar")}, 2);
    // The kind of measure and its range side by side.
    grid->addWidget(RadioGroupMeasurType, row + 1, 0, Qt::AlignTop);
    grid->addWidget(RadioGroupUniBipolar, row + 1, 1, Qt::AlignTop);

    GroupBoxConv = makeNamed<QGroupBox>(area, "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *conv = new QGridLayout(GroupBoxConv);
    EditTechUnit = makeNamed<QLineEdit>(GroupBoxConv, "EditTechUnit");
    EditSupRange = new NumberEdit(GroupBoxConv, QStringLiteral("EditSupRange"),
                                  NumberEdit::Keys::Signed, true);
    EditInfRange = new NumberEdit(GroupBoxConv, QStringLiteral("EditInfRange"),
                                  NumberEdit::Keys::Signed, true);
    // The whole conversion line but its description is stored as numbers.
    EditSupVal =
        new NumberEdit(GroupBoxConv, QStringLiteral("EditSupVal"), NumberEdit::Keys::Digits, true);
    EditInfVal =
        new NumberEdit(GroupBoxConv, QStringLiteral("EditInfVal"), NumberEdit::Keys::Digits, true);
    EditNumDigit = new NumberEdit(GroupBoxConv, QStringLiteral("EditNumDigit"),
                                  NumberEdit::Keys::Signed, true);
    EditNumDecDigit = new NumberEdit(GroupBoxConv, QStringLiteral("EditNumDecDigit"),
                                     NumberEdit::Keys::Signed, true);
    for (QLineEdit *e : {EditSupVal, EditInfVal})
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), e));
    for (NumberEdit *e : {EditNumDigit, EditNumDecDigit}) {
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9-]*")), e));
        // The image keeps each count in one byte.
        e->SetRange(0, PrintedDigits::kMax);
    }
    const auto label = [this](const char *name, const char *caption) {
        return makeNamed<QLabel>(GroupBoxConv, QLatin1String(name), QLatin1String(caption));
    };
    conv->addWidget(label("LabelDescConv", "Tecnical unit description"), 0, 0);
    conv->addWidget(EditTechUnit, 0, 1, 1, 3);
    conv->addWidget(label("LabelSupRange", "Sup. Range"), 1, 0);
    conv->addWidget(EditSupRange, 1, 1);
    conv->addWidget(label("LabelInfRange", "Inf."), 1, 2);
    conv->addWidget(EditInfRange, 1, 3);
    conv->addWidget(label("LabelSupVal", "Sup. Inp. Field Value"), 2, 0);
    conv->addWidget(EditSupVal, 2, 1);
    conv->addWidget(label("LabelInfVal", "Inf."), 2, 2);
    conv->addWidget(EditInfVal, 2, 3);
    conv->addWidget(label("LabelNumDigit", "Num. of digit printed"), 3, 0);
    conv->addWidget(EditNumDigit, 3, 1);
    conv->addWidget(label("LabelPoint", "."), 3, 2);
    conv->addWidget(EditNumDecDigit, 3, 3);
    grid->addWidget(GroupBoxConv, row + 2, 0, 1, 2);
    grid->setRowStretch(row + 3, 1);
    GroupBoxConv->hide();

    connect(RadioGroupMeasurType, &RadioGroup::Selected, this, [this] {
        RefreshConversionLine();
        ChangedByUser();
    });
    connect(RadioGroupUniBipolar, &RadioGroup::Selected, this, [this] { ChangedByUser(); });
    connect(ComboBoxNumCicli, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    for (QLineEdit *e : GroupBoxConv->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    BindControls(PointTable(), kMeasure);
}

QString TFormBaseMeAutom::GetNumCicliText()
{
    return QString::number(ComboBoxNumCicli->currentIndex() + 1);
}

void TFormBaseMeAutom::SetNumCicliText(const QString &text)
{
    // A stored number of no item shows the first.
    const long long n = WholeNumber::parse(text).value_or(1);
    ComboBoxNumCicli->setCurrentIndex(n >= 1 && n <= 30 ? int(n - 1) : 0);
    const platform::db::Value allowed =
        Database().scalar("SELECT InvioCiclicoMisure FROM Parametri_Generali");
    m_cyclicAllowed = !allowed.isNull() && allowed.toInt() != 0;
    ApplyCyclicSend(m_cyclicAllowed);
}

void TFormBaseMeAutom::RefreshConversionLine()
{
    if (!RadioGroupMeasurType)
        return;
    const bool scaled = RadioGroupMeasurType->ItemIndex() == 1;
    RadioGroupUniBipolar->show();
    GroupBoxConv->setVisible(scaled || LocalTreatmentShowsLine());
}

void TFormBaseMeAutom::EnablePointControls(bool enable)
{
    if (!RadioGroupMeasurType)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{LabelNumCicli, ComboBoxNumCicli,
                                                       RadioGroupMeasurType, RadioGroupUniBipolar,
                                                       GroupBoxConv})
        w->setEnabled(enable);
}

bool TFormBaseMeAutom::ValidateExtra()
{
    if (!ValidateOwn())
        return false;
    if (RadioGroupMeasurType->ItemIndex() != 1) {
        for (NumberEdit *e : {EditSupRange, EditInfRange}) {
            if (!e->HoldsNumber()) {
                RefuseAt(e, kNotANumber);
                return false;
            }
        }
        return ConversionLineHoldsNumbers();
    }
    // A scaled measure's range, read as whole numbers of any size: one past the range gets
    // the range's message.
    constexpr long long kAny = std::numeric_limits<long long>::max();
    const std::optional<long long> sup = WholeNumber::parse(EditSupRange->text(), -kAny - 1, kAny);
    const std::optional<long long> inf = WholeNumber::parse(EditInfRange->text(), -kAny - 1, kAny);
    if (!sup || !inf) {
        RefuseAt(sup ? EditInfRange : EditSupRange, kNotANumber);
        return false;
    }
    if (*sup <= *inf) {
        RefuseAt(EditSupRange, kSupNotAboveInf);
        return false;
    }
    if (*sup > 32767) {
        RefuseAt(EditSupRange, kSupTooHigh);
        return false;
    }
    if (*inf < -32768) {
        RefuseAt(EditInfRange, kInfTooLow);
        return false;
    }
    return ConversionLineHoldsNumbers();
}

bool TFormBaseMeAutom::ConversionLineHoldsNumbers()
{
    for (NumberEdit *e : {EditSupVal, EditInfVal, EditNumDigit, EditNumDecDigit}) {
        if (e->HoldsNumber())
            continue;
        // A whole number the count's byte cannot hold gets its own message.
        const bool count = e == EditNumDigit || e == EditNumDecDigit;
        if (count && WholeNumber::parseAny(e->text())) {
            // An older plant may hold it in a hidden line: shown where it can be mended.
            GroupBoxConv->show();
            e->setFocus();
            platform::ui::errorBox(this, ProgramFileName(),
                                   QString::fromLatin1(PrintedDigits::kOutOfRange));
            return false;
        }
        RefuseAt(e, kNotANumber);
        return false;
    }
    return true;
}

} // namespace plantforge
