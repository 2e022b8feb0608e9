// The IEC 1107 energy-counter editor.
#include "plantforge/points_field/Tfrm_punti_107.h"

#include "plantforge/core/Messages.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "plantforge/points_field/TypedKeys.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace plantforge {
namespace {

constexpr int kPeriods[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// The counters keep the plain totals' address format.
constexpr int kCounterAddressFormat = 12;

} // namespace

Tfrm_punti_107::Tfrm_punti_107(platform::db::Connection &db, QWidget *mdiParent)
    : Tfrm_ser_ts_it(db, mdiParent, kRow)
{
    setObjectName(QStringLiteral("frm_punti_107"));
    auto *inner = static_cast<QGridLayout *>(BevelSp->layout());
    // The register name stands where the point address was, under its "Register Name".
    QWidget *io = EditPointAddr->parentWidget();
    auto *ioGrid = static_cast<QGridLayout *>(io->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    ioGrid->getItemPosition(ioGrid->indexOf(EditPointAddr), &row, &column, &rowSpan, &columnSpan);
    EditCounterId = makeNamed<QLineEdit>(io, "EditCounterId");
    ioGrid->addWidget(EditCounterId, row, column, rowSpan, columnSpan);
    TypedKeys::Install(EditCounterId,
                       DigitKeys() + QStringLiteral("abcdefghijklmnopqrstuvwxyz"
                                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ_."),
                       16);
    LabelPeriod = makeNamed<QLabel>(BevelSp, "LabelPeriod", QStringLiteral("Periodicity (min)"));
    ComboBoxPeriod = makeNamed<QComboBox>(BevelSp, "ComboBoxPeriod");
    for (int p : kPeriods)
        ComboBoxPeriod->addItem(QString::number(p));
    inner->addWidget(LabelPeriod, 1, 0);
    inner->addWidget(ComboBoxPeriod, 1, 1);
    EditCounterId->setEnabled(false);
    ComboBoxPeriod->setEnabled(false);
    LabelPeriod->setEnabled(false);

    EditPointAddr->hide();
    LabelSlaveAddr->setText(QStringLiteral("Slave Address"));
    LabelPointAddr->setText(QStringLiteral("Register Name"));
    LabelCommAddr->hide();
    EditCommAddr->hide();
    PanelFreeze->hide();
    CentrePanel->IecAddrEdit()->SetPointKind(kCounterAddressFormat);

    CreateKind();
    // The freeze time stays as loaded (or its default) behind the hidden list.
    static constexpr int kFreezeTimes[] = {0, 1, 5, 10, 15, 30, 60};
    static const Binding kColumns[] = {
        {"EditCounterId", u"", text("COUNTER_ID")},
        {"ComboBoxPeriod", u"", withDefault(code("PERIOD", kPeriods), "1")},
        {"ComboBoxTmoFreeze", u"", withDefault(code("FREEZE_TIME", kFreezeTimes), "1")},
    };
    BindControls(MappingTable(), kColumns);
    connect(EditCounterId, &QLineEdit::textChanged, this, [this] { ChangedByUser(); });
    connect(ComboBoxPeriod, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
}

QStringList Tfrm_punti_107::OwnMappingColumns() const
{
    return {QStringLiteral("COUNTER_ID"), QStringLiteral("FREEZE_TIME"), QStringLiteral("PERIOD"),
            QStringLiteral("ENERGY_TYPE")};
}

void Tfrm_punti_107::EnableKindControls(bool enable)
{
    Tfrm_ser_ts_it::EnableKindControls(enable);
    for (QWidget *w : std::initializer_list<QWidget *>{EditCounterId, LabelPeriod, ComboBoxPeriod})
        w->setEnabled(enable);
}

bool Tfrm_punti_107::Validate()
{
    if (EditCounterId->text().trimmed().isEmpty()) {
        ShowErrorMessage(1106, this);
        return false;
    }
    return Tfrm_ser_ts_it::Validate();
}

} // namespace plantforge
