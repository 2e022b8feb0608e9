#include "plantforge/points_103/Tfrm_me_II_103.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/RadioGroup.h"
#include "plantforge/framework/TGestRange.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plantforge {

using platform::db::Value;

namespace {

using Form = Tfrm_me_II_103;

// Loading the ids in point order shows the points; the data reduction keeps its stored value.
const Binding kRows[] = {
    {"EditDataRed", u"", keepingLast(withDefault(rangeValue("DATA_RED"), "10"))},
    {nullptr, u"", withProvider(member<&Form::GetId<0>, &Form::SetId<0>>("ID_PT_1"), provider<&Form::NewId<0>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<1>, &Form::SetId<1>>("ID_PT_2"), provider<&Form::NewId<1>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<2>, &Form::SetId<2>>("ID_PT_3"), provider<&Form::NewId<2>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<3>, &Form::SetId<3>>("ID_PT_4"), provider<&Form::NewId<3>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<4>, &Form::SetId<4>>("ID_PT_5"), provider<&Form::NewId<4>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<5>, &Form::SetId<5>>("ID_PT_6"), provider<&Form::NewId<5>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<6>, &Form::SetId<6>>("ID_PT_7"), provider<&Form::NewId<6>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<7>, &Form::SetId<7>>("ID_PT_8"), provider<&Form::NewId<7>>())},
    {nullptr, u"", withProvider(member<&Form::GetId<8>, &Form::SetId<8>>("ID_PT_9"), provider<&Form::NewId<8>>())},
};

const char *const kDefaultDescriptions[] = {"Current L1",     "Current L2",       "Current L3",
                                            "Voltage L1-E",   "Voltage L2-E",     "Voltage L3-E",
                                            "Active Power P", "Reactive Power Q", "Frequency F"};

} // namespace

Tfrm_me_II_103::Tfrm_me_II_103(platform::db::Connection &db, QWidget *mdiParent)
    : TFormMeasurands103(db, mdiParent, kDefaultDescriptions)
{
    setWindowTitle(QStringLiteral("Measurands II"));
    // One message, no variants.
    LabelASDUType->hide();
    ComboBoxADSUType->hide();
    BuildPages(QStringLiteral("General 1"), nullptr);
    FormCreate();
    BindControls(ObjectTable(), kRows);
}

QString Tfrm_me_II_103::GetSelectSql() const
{
    // Each object is listed through its first point's row.
    return QStringLiteral(
        "SELECT ME_II_103.ID, ME_II_103.ID_LINEA, ME_II_103.SLAVE_ADDR, ME_II_103.TYPE_IDENT, "
        "ME_II_103.FUN_TYPE, ME_II_103.INFO_NUMBER, ME_II_103.COMM_ADDR, ME_II_103.ID_PT_1, "
        "ME_II_103.ID_PT_2, ME_II_103.ID_PT_3, ME_II_103.ID_PT_4, ME_II_103.ID_PT_5, "
        "ME_II_103.ID_PT_6, ME_II_103.ID_PT_7, ME_II_103.ID_PT_8, ME_II_103.ID_PT_9, "
        "ME_II_103.GI, ME_II_103.DATA_RED, MeasuredNormalizedValue.StatoStampaLocale, "
        "MeasuredNormalizedValue.StatoLogLocale, MeasuredNormalizedValue.IndiceMNV "
        "FROM ME_II_103, MeasuredNormalizedValue "
        "WHERE ME_II_103.ID_PT_1 = MeasuredNormalizedValue.IndiceMNV");
}

QString Tfrm_me_II_103::MaxIecAddrSql() const
{
    return QStringLiteral(
        "SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST, MeasuredNormalizedValue "
        "WHERE IEC_ADDR_LIST.ID_PT = MeasuredNormalizedValue.INDICEMNV AND "
        "MeasuredNormalizedValue.WTT = False AND CENTRO = ");
}

QString Tfrm_me_II_103::ObjectTable() const
{
    return QStringLiteral("ME_II_103");
}

QStringList Tfrm_me_II_103::TypeIdentItems() const
{
    return {QStringLiteral("9")};
}

QStringList Tfrm_me_II_103::InfoNumberItems() const
{
    return {QStringLiteral("148")};
}

QStringList Tfrm_me_II_103::FunctionTypeItems() const
{
    return {QStringLiteral("128")};
}

void Tfrm_me_II_103::EnableOwnControls(bool enable)
{
    EnableMeasurandControls(enable);
    if (!enable)
        PageControl1->setCurrentIndex(0);
}

// Called after the first load and after a save: the points, their descriptions, the group and
// the local flags are read once per record, so a change of centre tab keeps unsaved edits.
void Tfrm_me_II_103::AsduTypeChanged(int)
{
    for (int n = 0; n < MeasurandCount(); ++n)
        loadPoint(n, PointId(n));
    showSharedTreatment();
    ClearModified();
}

void Tfrm_me_II_103::loadPoint(int point, const QString &id)
{
    QString v = id;
    // A stored 0 is no point: the object gets a new one.
    if (id.toLongLong() <= 0)
        v = QString::number(NextFreeIecIndex() + point);
    LoadPoint(point, v, true);
    ShowDescription(point, v.toLongLong());
}

// The nine points share the group and the local treatment of the first.
void Tfrm_me_II_103::showSharedTreatment()
{
    const long long id = std::max(0LL, PointId(0).toLongLong());
    ShowSharedTreatment(id);
}

void Tfrm_me_II_103::AfterCommit()
{
    TFormBaseMe_I_103::AfterCommit();
    AsduTypeChanged(0);
}

void Tfrm_me_II_103::AfterLoadRecord()
{
    showSharedTreatment();
}

// A new object's points have no rows yet: its group starts empty, not as the last object's.
void Tfrm_me_II_103::AfterResetControls()
{
    showSharedTreatment();
}

bool Tfrm_me_II_103::IsObjectUnique(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    return iec103::AddressIsFree(Database(), this, a,
                                 {"EPE_103", "ME_I_103", "TI_1_103", "ME_NC_103", "BO_103"},
                                 "ME_II_103", "ID", key);
}

void Tfrm_me_II_103::DeleteRows()
{
    DeleteObjectWithPoints(QStringLiteral("ME_II_103"));
}

} // namespace plantforge
