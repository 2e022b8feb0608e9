// The automation set-point editor.
#include "plantforge/points_auto/TFrmAutomsSe.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/points_auto/NumberEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plantforge {
namespace {

constexpr int kSetPointFormat = 16;
constexpr int kNotANumber = 600;

const Binding kOwn[] = {
    {"RadioGroupScaled", u"", withDefault(itemIndex("IEC_Type"), "0")},
    {"EditTechUnit", u"", text("DescrUnitTecno", 24)},
    {"EditSupRange", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaSupUnitTecno")},
    {"EditInfRange", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaInfUnitTecno")},
};

} // namespace

TFrmAutomsSe::TFrmAutomsSe(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseTsAutom(db, mdiParent,
                       {plant::code::SetPointCommand, plant::Source::Automation, false, false})
{
    setObjectName(QStringLiteral("FrmAutomsSe"));
    setWindowTitle(QStringLiteral("Setpoint Command"));
    SetAddressKind(kSetPointFormat);
    buildOwn();
    FormCreate();
    BindControls(PointTable(), kOwn);
}

void TFrmAutomsSe::buildOwn()
{
    auto *layout = new QVBoxLayout(OwnArea());
    RadioGroupScaled = new RadioGroup(OwnArea(), QStringLiteral("RadioGroupScaled"), QString(),
                                      {QStringLiteral("Normalized"), QStringLiteral("Scaled")}, 2);
    RadioGroupScaled->SetItemIndex(0);
    RadioGroupScaled->setEnabled(false);
    layout->addWidget(RadioGroupScaled);
    GroupBoxConv = makeNamed<QGroupBox>(OwnArea(), "GroupBoxConv");
    GroupBoxConv->setTitle(QStringLiteral("Conversion Line"));
    auto *grid = new QGridLayout(GroupBoxConv);
    LabelDescConv =
        makeNamed<QLabel>(GroupBoxConv, "LabelDescConv", QStringLiteral("Tecnical unit description"));
    EditTechUnit = makeNamed<QLineEdit>(GroupBoxConv, "EditTechUnit");
    LabelSupRange = makeNamed<QLabel>(GroupBoxConv, "LabelSupRange", QStringLiteral("Sup. Range"));
    EditSupRange = new NumberEdit(GroupBoxConv, QStringLiteral("EditSupRange"),
                                  NumberEdit::Keys::Signed, true, 8);
    LabelInf = makeNamed<QLabel>(GroupBoxConv, "LabelInf", QStringLiteral("Inf."));
    EditInfRange = new NumberEdit(GroupBoxConv, QStringLiteral("EditInfRange"),
                                  NumberEdit::Keys::Signed, true, 8);
    grid->addWidget(LabelDescConv, 0, 0);
    grid->addWidget(EditTechUnit, 0, 1, 1, 3);
    grid->addWidget(LabelSupRange, 1, 0);
    grid->addWidget(EditSupRange, 1, 1);
    grid->addWidget(LabelInf, 1, 2);
    grid->addWidget(EditInfRange, 1, 3);
    GroupBoxConv->hide();
    layout->addWidget(GroupBoxConv);
    layout->addStretch(1);

    connect(RadioGroupScaled, &RadioGroup::Selected, this, [this] { scaledChosen(); });
    for (QLineEdit *e : {EditTechUnit, static_cast<QLineEdit *>(EditSupRange),
                         static_cast<QLineEdit *>(EditInfRange)})
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
}

void TFrmAutomsSe::scaledChosen()
{
    // A loaded record shows what its row holds; only the engineer's choice empties the line.
    if (IsFilling())
        GroupBoxConv->setVisible(RadioGroupScaled->ItemIndex() == 1);
    else
        RadioGroupScaledClick();
}

void TFrmAutomsSe::RadioGroupScaledClick()
{
    if (RadioGroupScaled->ItemIndex() == 1) {
        GroupBoxConv->show();
    } else {
        GroupBoxConv->hide();
        EditTechUnit->clear();
        EditSupRange->clear();
        EditInfRange->clear();
    }
    SetModified();
}

QString TFrmAutomsSe::GetSelectSql() const
{
    return QStringLiteral("SELECT * FROM SETPOINTCOMMAND WHERE TIPOPUNTO = %1").arg(PointSourceCode());
}

void TFrmAutomsSe::EnablePointControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{RadioGroupScaled, LabelDescConv, EditTechUnit,
                                                       LabelSupRange, EditSupRange, LabelInf,
                                                       EditInfRange})
        w->setEnabled(enable);
}

bool TFrmAutomsSe::ValidateExtra()
{
    for (NumberEdit *e : {EditSupRange, EditInfRange}) {
        if (!e->HoldsNumber()) {
            RefuseAt(e, kNotANumber);
            return false;
        }
    }
    return true;
}

void TFrmAutomsSe::DeleteRows()
{
    ExecSql(QStringLiteral("DELETE FROM SETPOINTCOMMAND WHERE ID = ?"),
            {CurrentKeyText().toLongLong()});
}

} // namespace plantforge
