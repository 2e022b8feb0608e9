// The IEC 61850 set-point editor.
#include "plantforge/points_auto/Tfrm_61850_ts_se.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/points_auto/NumberEdit.h"

#include <QGridLayout>
#include <QLabel>

#include <cstdint>
#include <limits>

namespace plantforge {
namespace {

constexpr int kNotANumber = 600;

constexpr Tfrm_61850_tc_kind::Row kRow{plant::code::SetPointCommand, 9, 16, "frm_61850_ts_se",
                                       "Setpoint Command"};

const Binding kRange[] = {
    {"EditSupVal61850", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaSupUnitTecno")},
    {"EditInfVal61850", u"",
     member<&NumberEdit::StoredText, &NumberEdit::ShowText>("FondoScalaInfUnitTecno")},
};

} // namespace

Tfrm_61850_ts_se::Tfrm_61850_ts_se(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_61850_tc_kind(db, mdiParent, kRow)
{
    QWidget *area = OwnArea();
    LabelSupRange61850 = makeNamed<QLabel>(area, "LabelSupRange61850", QStringLiteral("Sup. Range"));
    EditSupVal61850 = new NumberEdit(area, QStringLiteral("EditSupVal61850"),
                                     NumberEdit::Keys::Decimal, false);
    LabelInfRange61850 = makeNamed<QLabel>(area, "LabelInfRange61850", QStringLiteral("Inf. Range"));
    EditInfVal61850 = new NumberEdit(area, QStringLiteral("EditInfVal61850"),
                                     NumberEdit::Keys::Decimal, false);
    OwnGrid()->addWidget(LabelSupRange61850, 2, 0);
    OwnGrid()->addWidget(EditSupVal61850, 2, 1);
    OwnGrid()->addWidget(LabelInfRange61850, 3, 0);
    OwnGrid()->addWidget(EditInfVal61850, 3, 1);
    for (NumberEdit *e : {EditSupVal61850, EditInfVal61850}) {
        // The range columns of a set point hold whole numbers of 32 bits.
        e->SetRange(std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
        e->setEnabled(false);
        connect(e, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    }
    LabelSupRange61850->setEnabled(false);
    LabelInfRange61850->setEnabled(false);
    BindControls(PointTable(), kRange);
}

QStringList Tfrm_61850_ts_se::OwnColumns() const
{
    return {QStringLiteral("FondoScalaSupUnitTecno"), QStringLiteral("FondoScalaInfUnitTecno")};
}

void Tfrm_61850_ts_se::EnablePointControls(bool enable)
{
    Tfrm_61850_tc_kind::EnablePointControls(enable);
    // Built after the family's controls: the family's constructor enables before they exist.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSupRange61850, EditSupVal61850,
                                                       LabelInfRange61850, EditInfVal61850})
        if (w)
            w->setEnabled(enable);
}

bool Tfrm_61850_ts_se::ValidateExtra()
{
    for (NumberEdit *e : {EditSupVal61850, EditInfVal61850}) {
        if (!e->HoldsNumber()) {
            RefuseAt(e, kNotANumber);
            return false;
        }
    }
    return true;
}

} // namespace plantforge
