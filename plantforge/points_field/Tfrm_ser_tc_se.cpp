// The serial set-point editor.
#include "plantforge/points_field/Tfrm_ser_tc_se.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_field/TypedKeys.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace plantforge {
namespace {

constexpr int kSetPointAddressFormat = 16;

} // namespace

Tfrm_ser_tc_se::Tfrm_ser_tc_se(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_ser_tc(db, mdiParent, kRow, false)
{
    auto *inner = static_cast<QGridLayout *>(BevelSp->layout());
    RadioGroupScaled = new RadioGroup(BevelSp, QStringLiteral("RadioGroupScaled"), QString(),
                                      {QStringLiteral("Normalized"), QStringLiteral("Scaled")}, 2);
    RadioGroupScaled->SetItemIndex(0);
    GroupBoxConv = makeNamed<QGroupBox>(BevelSp, "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *conv = new QGridLayout(GroupBoxConv);
    LabelDescConv = makeNamed<QLabel>(GroupBoxConv, "LabelDescConv",
                                      QStringLiteral("Tecnical unit description"));
    EditTechUnit = makeNamed<QLineEdit>(GroupBoxConv, "EditTechUnit");
    // Up to 24 typed characters; a stored unit text is shown and saved whole.
    EditTechUnit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{0,24}"),
                           QRegularExpression::DotMatchesEverythingOption),
        EditTechUnit));
    LabelSupRange = makeNamed<QLabel>(GroupBoxConv, "LabelSupRange", QStringLiteral("Sup. Range"));
    EditSupRange = makeNamed<QLineEdit>(GroupBoxConv, "EditSupRange");
    LabelInf = makeNamed<QLabel>(GroupBoxConv, "LabelInf", QStringLiteral("Inf."));
    EditInfRange = makeNamed<QLineEdit>(GroupBoxConv, "EditInfRange");
    // A pasted bound is taken as it is and checked before the save.
    for (QLineEdit *e : {EditSupRange, EditInfRange})
        TypedKeys::Install(e, DigitKeys(true), 8);
    conv->addWidget(LabelDescConv, 0, 0);
    conv->addWidget(EditTechUnit, 0, 1, 1, 3);
    conv->addWidget(LabelSupRange, 1, 0);
    conv->addWidget(EditSupRange, 1, 1);
    conv->addWidget(LabelInf, 1, 2);
    conv->addWidget(EditInfRange, 1, 3);
    GroupBoxConv->hide();
    RBScale32k = makeNamed<QRadioButton>(BevelSp, "RBScale32k", QStringLiteral("-32768/+32767"));
    RBScale64k = makeNamed<QRadioButton>(BevelSp, "RBScale64k", QStringLiteral("0/+65535"));
    RBScale32k->setChecked(true);
    inner->addWidget(RadioGroupScaled, 3, 0);
    inner->addWidget(GroupBoxConv, 4, 0);
    inner->addWidget(RBScale32k, 5, 0);
    inner->addWidget(RBScale64k, 6, 0);
    inner->setRowStretch(2, 0);
    inner->setRowStretch(7, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioGroupScaled, RBScale32k, RBScale64k})
        w->setEnabled(false);

    CentrePanel->IecAddrEdit()->SetPointKind(kSetPointAddressFormat);
    static constexpr Binding kValue[] = {
        {"RadioGroupScaled", u"", withDefault(itemIndex("IEC_Type"), "0")},
        {"EditTechUnit", u"", text("DescrUnitTecno")},
        {"EditSupRange", u"", text("FondoScalaSupUnitTecno")},
        {"EditInfRange", u"", text("FondoScalaInfUnitTecno")},
    };
    BindControls(PointTable(), kValue);
    using Form = Tfrm_ser_tc_se;
    static constexpr Binding kFullScale[] = {
        {nullptr, u"", withDefault(member<&Form::GetLowFs, &Form::SetLowFs>("LOW_FS"), "-32768")},
        // The device's upper bound is sent as 32768 whatever the scale.
        {nullptr, u"", fixed("HI_FS", "32768")},
    };
    BindControls(MappingTable(), kFullScale);

    connect(RadioGroupScaled, &RadioGroup::Selected, this, [this] { scaledChanged(); });
    for (QRadioButton *b : {RBScale32k, RBScale64k})
        connect(b, &QRadioButton::toggled, this, [this] { ChangedByUser(); });
}

QStringList Tfrm_ser_tc_se::OwnPointColumns() const
{
    return {QStringLiteral("IEC_TYPE"), QStringLiteral("DescrUnitTecno"),
            QStringLiteral("FondoScalaSupUnitTecno"), QStringLiteral("FondoScalaInfUnitTecno")};
}

QStringList Tfrm_ser_tc_se::OwnMappingColumns() const
{
    return {QStringLiteral("LOW_FS"), QStringLiteral("HI_FS")};
}

void Tfrm_ser_tc_se::scaledChanged()
{
    const bool scaled = RadioGroupScaled->ItemIndex() == 1;
    GroupBoxConv->setVisible(scaled);
    if (!scaled) {
        // A normalized value has no conversion line: what the scaled one held is dropped.
        EditTechUnit->clear();
        EditSupRange->clear();
        EditInfRange->clear();
    }
    ChangedByUser();
}

QString Tfrm_ser_tc_se::GetLowFs()
{
    return RBScale32k->isChecked() ? QStringLiteral("-32768") : QStringLiteral("0");
}

void Tfrm_ser_tc_se::SetLowFs(const QString &text)
{
    (WholeNumber::parse(text).value_or(-1) == 0 ? RBScale64k : RBScale32k)->setChecked(true);
}

void Tfrm_ser_tc_se::EnableKindControls(bool enable)
{
    Tfrm_ser_tc::EnableKindControls(enable);
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioGroupScaled, RBScale32k, RBScale64k, GroupBoxConv})
        w->setEnabled(enable);
}

bool Tfrm_ser_tc_se::refuseAt(int message, QLineEdit *focus)
{
    focus->setFocus();
    ShowErrorMessage(message, this);
    return false;
}

bool Tfrm_ser_tc_se::Validate()
{
    if (!Tfrm_ser_tc::Validate())
        return false;
    if (!GroupBoxConv->isVisibleTo(this))
        return true;
    if (EditSupRange->text().trimmed().isEmpty() || EditInfRange->text().trimmed().isEmpty())
        return refuseAt(8, EditSupRange);
    // A pasted text that is no whole number is refused, never converted.
    const std::optional<long long> sup = WholeNumber::parse(EditSupRange->text());
    if (!sup)
        return refuseAt(600, EditSupRange);
    const std::optional<long long> inf = WholeNumber::parse(EditInfRange->text());
    if (!inf)
        return refuseAt(600, EditInfRange);
    if (*inf >= *sup)
        return refuseAt(64, EditSupRange);
    if (*sup > 32767)
        return refuseAt(62, EditSupRange);
    if (*inf < -32768)
        return refuseAt(63, EditInfRange);
    return true;
}

} // namespace plantforge
