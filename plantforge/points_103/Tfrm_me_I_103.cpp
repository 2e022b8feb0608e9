#include "plantforge/points_103/Tfrm_me_I_103.h"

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

namespace plantforge {

using platform::db::Value;

namespace {

using Form = Tfrm_me_I_103;

constexpr int kVariants[] = {0, 1, 2, 3};

// The variant before the ids: loading an id asks which measurands the variant uses.
const Binding kRows[] = {
    {"ComboBoxADSUType", u"", withDefault(code("ASDU_TYPE", kVariants), "0")},
    {"EditDataRed", u"", keepingLast(withDefault(rangeValue("DATA_RED"), "10"))},
    {nullptr, u"", withProvider(member<&Form::GetId1, &Form::SetId1>("ID_PT_1"), provider<&Form::NewId1>())},
    {nullptr, u"", withProvider(member<&Form::GetId2, &Form::SetId2>("ID_PT_2"), provider<&Form::NewId2>())},
    {nullptr, u"", withProvider(member<&Form::GetId3, &Form::SetId3>("ID_PT_3"), provider<&Form::NewId3>())},
    {nullptr, u"", withProvider(member<&Form::GetId4, &Form::SetId4>("ID_PT_4"), provider<&Form::NewId4>())},
    {nullptr, u"", withProvider(member<&Form::GetId5, &Form::SetId5>("ID_PT_5"), provider<&Form::NewId5>())},
    {nullptr, u"", withProvider(member<&Form::GetId6, &Form::SetId6>("ID_PT_6"), provider<&Form::NewId6>())},
};

const char *const kDefaultDescriptions[] = {"Current L2", "Voltage L1-L2", "Active Power P",
                                            "Reactive Power Q", "In", "Ven"};

// The INF of a measurands-I object names its ASDU variant (and for 146 its function type).
struct InfRule
{
    int inf;
    int variant;
    int onlyFun; // 0: 128 or 160
    const char *text;
};
const InfRule kInfRules[] = {
    {144, 0, 0, " you must use ASDU Type ASDU 3,1 and can configure only Function Type: 128 or 160"},
    {145, 1, 0, " you must use ASDU Type ASDU 3,2 and can configure only Function Type: 128 or 160"},
    {146, 2, 128, " you must use ASDU Type ASDU 3,3 and can configure only Function Type: 128"},
    {147, 3, 0, " you must use ASDU Type ASDU 3,4 and can configure only Function Type: 128 or 160"},
};

} // namespace

Tfrm_me_I_103::Tfrm_me_I_103(platform::db::Connection &db, QWidget *mdiParent)
    : TFormMeasurands103(db, mdiParent, kDefaultDescriptions)
{
    setWindowTitle(QStringLiteral("Measurands I"));
    auto *asduRow = new QHBoxLayout;
    asduRow->addWidget(LabelASDUType);
    asduRow->addWidget(ComboBoxADSUType);
    asduRow->addStretch(1);
    BuildPages(QStringLiteral("General"), asduRow);
    for (int n = 0; n < MeasurandCount(); ++n)
        PointRows()[n].iecLabel->setObjectName(QStringLiteral("LabelIOA_A_%1").arg(n + 1));
    FormCreate();
    BindControls(ObjectTable(), kRows);
}

bool Tfrm_me_I_103::VariantUses(int position, int point)
{
    switch (position) {
    case 0:
        return point == 0;
    case 1:
        return point <= 1;
    case 2:
        return point <= 3;
    case 3:
        return point == 4 || point == 5;
    default:
        return false;
    }
}

int Tfrm_me_I_103::variant() const
{
    return ComboBoxADSUType->currentIndex();
}

bool Tfrm_me_I_103::PointUsed(int point) const
{
    return VariantUses(variant(), point);
}

QString Tfrm_me_I_103::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT ME_I_103.ID, ME_I_103.ID_LINEA, ME_I_103.SLAVE_ADDR, ME_I_103.TYPE_IDENT, "
        "ME_I_103.FUN_TYPE, ME_I_103.INFO_NUMBER, ME_I_103.ASDU_TYPE, ME_I_103.COMM_ADDR, "
        "ME_I_103.ID_PT_1, ME_I_103.ID_PT_2, ME_I_103.ID_PT_3, ME_I_103.ID_PT_4, "
        "ME_I_103.ID_PT_5, ME_I_103.ID_PT_6, ME_I_103.DATA_RED, ME_I_103.GI, "
        "MeasuredNormalizedValue.StatoStampaLocale, MeasuredNormalizedValue.StatoLogLocale, "
        "MeasuredNormalizedValue.IndiceMNV FROM ME_I_103, MeasuredNormalizedValue "
        "WHERE ME_I_103.ID_PT_1 = MeasuredNormalizedValue.IndiceMNV OR "
        "ME_I_103.ID_PT_5 = MeasuredNormalizedValue.IndiceMNV");
}

QString Tfrm_me_I_103::MaxIecAddrSql() const
{
    return QStringLiteral(
        "SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST, MeasuredNormalizedValue "
        "WHERE IEC_ADDR_LIST.ID_PT = MeasuredNormalizedValue.INDICEMNV AND "
        "MeasuredNormalizedValue.WTT = False AND CENTRO = ");
}

QStringList Tfrm_me_I_103::TypeIdentItems() const
{
    return {QStringLiteral("3")};
}

QStringList Tfrm_me_I_103::InfoNumberItems() const
{
    return {QStringLiteral("144"), QStringLiteral("145"), QStringLiteral("146"),
            QStringLiteral("147")};
}

QStringList Tfrm_me_I_103::FunctionTypeItems() const
{
    return {QStringLiteral("128"), QStringLiteral("160")};
}

void Tfrm_me_I_103::EnableOwnControls(bool enable)
{
    EnableMeasurandControls(enable);
    AsduTypeChanged(variant());
}

void Tfrm_me_I_103::AsduTypeChanged(int position)
{
    for (int n = 0; n < MeasurandCount(); ++n) {
        const bool used = VariantUses(position, n);
        const PointRow &r = PointRows()[n];
        for (QWidget *w : std::initializer_list<QWidget *>{r.title, r.iecLabel, r.iecMask,
                                                           r.commLabel, r.commMask,
                                                           m_descrLabels[n], m_descr[n]})
            w->setVisible(used);
        // ASDU 3,4 carries no automation index of its two measurands.
        for (QWidget *w : std::initializer_list<QWidget *>{r.automLabel, r.autom})
            w->setVisible(used && position != 3);
    }
    // The used measurands are read again, last, so that their treatment is the one shown.
    for (int n = 0; n < MeasurandCount(); ++n)
        if (VariantUses(position, n))
            loadPoint(n, PointId(n));
    showSharedTreatment();
    ClearModified();
}

void Tfrm_me_I_103::loadPoint(int point, const QString &id)
{
    QString v = id;
    const bool used = PointUsed(point);
    if (used && id.toLongLong() == 0)
        v = QString::number(NextFreeIecIndex() + point + 1);
    LoadPoint(point, v, used);
    ShowDescription(point, v.toLongLong());
}

// The measurands share the group and the local treatment of measurand 5 (ASDU 3,4) or 1.
void Tfrm_me_I_103::showSharedTreatment()
{
    const long long five = PointId(4).toLongLong(), one = PointId(0).toLongLong();
    const long long id = five > 0 && PointUsed(4) ? five : one > 0 ? one : 0;
    ShowSharedTreatment(id);
}

void Tfrm_me_I_103::AfterCommit()
{
    TFormBaseMe_I_103::AfterCommit();
    AsduTypeChanged(variant());
}

void Tfrm_me_I_103::AfterLoadRecord()
{
    AsduTypeChanged(variant());
}

bool Tfrm_me_I_103::ValidateObject()
{
    const iec103::Address a = ShownAddress();
    for (const InfRule &r : kInfRules) {
        if (r.inf != a.inf)
            continue;
        const bool funOk = r.onlyFun != 0 ? a.fun == r.onlyFun : true;
        if (variant() == r.variant && funOk)
            return true;
        platform::ui::messageBox(this, QStringLiteral("ERROR"),
                                 QStringLiteral("With Information Number %1").arg(a.inf) +
                                     QString::fromLatin1(r.text),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    }
    return true;
}

bool Tfrm_me_I_103::IsObjectUnique(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    return iec103::AddressIsFree(Database(), this, a,
                                 {"TI_1_103", "EPE_103", "ME_II_103", "ME_NC_103", "BO_103"},
                                 "ME_I_103", "ID", key);
}

void Tfrm_me_I_103::DeleteRows()
{
    DeleteObjectWithPoints(QStringLiteral("ME_I_103"));
}

} // namespace plantforge
