#include "plantforge/points_103/Tfrm_me_nc_103.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TGestRange.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace plantforge {

namespace {

using Form = Tfrm_me_nc_103;

// The data reduction keeps its stored value (a new object: 10); its controls stay disabled.
const Binding kRows[] = {
    {"EditDataRed", u"", keepingLast(withDefault(rangeValue("DATA_RED"), "10"))},
    {nullptr, u"",
     withProvider(member<&Form::ReadPointIndex, &Form::WritePointIndex>("ID_PT"),
                  provider<&Form::DefaultPointIndex>())},
};

} // namespace

Tfrm_me_nc_103::Tfrm_me_nc_103(platform::db::Connection &db, QWidget *mdiParent)
    // A stored 0 is the point's index like any other.
    : TFormOnePoint103(db, mdiParent, plant::code::MeasuredFloat, std::nullopt)
{
    setWindowTitle(QStringLiteral("Time-tagged measurands with relative time"));
    LabelASDUType->hide();
    ComboBoxADSUType->hide();
    auto *grid = new QGridLayout(OwnArea);
    BuildPoint(grid, QStringLiteral("Automation Index"), true);
    auto *label = makeNamed<QLabel>(OwnArea, "LabelDataRed", QStringLiteral("Data Reduction (%)"));
    auto *edit = makeNamed<QLineEdit>(OwnArea, "EditDataRed");
    auto *up = makeSpinButton(OwnArea, QStringLiteral("BtnUpDataRed"), QStringLiteral("+"));
    auto *down = makeSpinButton(OwnArea, QStringLiteral("BtnDwDataRed"), QStringLiteral("-"));
    grid->addWidget(label, 3, 0, 1, 2);
    grid->addWidget(edit, 3, 2);
    grid->addWidget(up, 3, 3);
    grid->addWidget(down, 3, 4);
    DataRedRange = new TGestRange(edit, up, down, 0, 127, 1, 10);
    for (QWidget *w : std::initializer_list<QWidget *>{label, edit, up, down})
        w->setEnabled(false);
    FormCreate();
    BindControls(ObjectTable(), kRows);
}

QString Tfrm_me_nc_103::GetSelectSql() const
{
    // An object without its point row is not listed.
    return QStringLiteral(
        "SELECT ME_NC_103.ID, ME_NC_103.ID_LINEA, ME_NC_103.SLAVE_ADDR, ME_NC_103.TYPE_IDENT, "
        "ME_NC_103.FUN_TYPE, ME_NC_103.INFO_NUMBER, ME_NC_103.COMM_ADDR, ME_NC_103.DATA_RED, "
        "ME_NC_103.ID_PT, ME_NC_103.GI, MeasuredFloatingValue.IndiceMFV "
        "FROM ME_NC_103, MeasuredFloatingValue "
        "WHERE ME_NC_103.ID_PT = MeasuredFloatingValue.IndiceMFV");
}

QString Tfrm_me_nc_103::MaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM MeasuredFloatingValue AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.IndiceMFV AND CENTRO = ");
}

QStringList Tfrm_me_nc_103::TypeIdentItems() const
{
    return {QStringLiteral("4")};
}

QStringList Tfrm_me_nc_103::InfoNumberItems() const
{
    return {QStringLiteral("73")};
}

QStringList Tfrm_me_nc_103::FunctionTypeItems() const
{
    return {QStringLiteral("128"), QStringLiteral("160")};
}

bool Tfrm_me_nc_103::IsObjectUnique(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    return iec103::AddressIsFree(Database(), this, a,
                                 {"TI_1_103", "EPE_103", "ME_II_103", "ME_I_103", "BO_103"},
                                 "ME_NC_103", "ID", key);
}

} // namespace plantforge
