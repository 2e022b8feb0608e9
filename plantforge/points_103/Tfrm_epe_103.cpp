#include "plantforge/points_103/Tfrm_epe_103.h"

#include "plant/GiTables.h"
#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace plantforge {

namespace {

constexpr int kAny3[] = {128, 160, 192};
constexpr int kAny4[] = {128, 160, 176, 192};
constexpr int kOnly128[] = {128};
constexpr int kAny2[] = {128, 160};
constexpr int kOnly176[] = {176};
constexpr int kOnly160[] = {160};

const iec103::FunInfRule kFunInfRules[] = {
    {64, 67, kAny3, " you can configure only Function Type: 128, 160 or 192 "},
    {68, 71, kAny4, " you can configure only Function Type: 128, 160, 176 or 192"},
    {84, 84, kAny4, " you can configure only Function Type: 128, 160, 176 or 192"},
    {72, 72, kOnly128, " you can configure only Function Type: 128"},
    {78, 83, kOnly128, " you can configure only Function Type: 128"},
    {74, 77, kAny2, " you can configure only Function Type: 128 or 160"},
    {85, 85, kAny2, " you can configure only Function Type: 128 or 160"},
    {86, 89, kOnly176, " you can configure only Function Type: 176"},
    {90, 93, kOnly160, " you can configure only Function Type: 160"},
};

using Form = Tfrm_epe_103;

const Binding kRows[] = {
    {nullptr, u"",
     withProvider(member<&Form::ReadPointIndex, &Form::WritePointIndex>("ID_PT"),
                  provider<&Form::DefaultPointIndex>())},
    {"CheckBoxComtrade", u"", keepingLast(withDefault(check("COMTRADE"), "0"))},
    {nullptr, u"", withDefault(member<&Form::GetRestState, &Form::SetRestState>("REST_STATE"), "0")},
};

} // namespace

Tfrm_epe_103::Tfrm_epe_103(platform::db::Connection &db, QWidget *mdiParent)
    // A stored 0 gets the index above the next free one.
    : TFormOnePoint103(db, mdiParent, plant::code::ProtectionEvent, 1)
{
    setWindowTitle(QStringLiteral("Time-tagged messages with relative time"));
    LabelASDUType->hide();
    ComboBoxADSUType->hide();
    auto *grid = new QGridLayout(OwnArea);
    BuildPoint(grid, QStringLiteral("Autom Index"), false);
    m_comtrade = iec103::ComtradeControls::Make(OwnArea, [this] { ChangedByUser(); });
    grid->addWidget(m_comtrade.box, 2, 0, 1, 3);
    grid->addWidget(m_comtrade.off, 2, 3);
    grid->addWidget(m_comtrade.on, 2, 4);
    FormCreate();
    BindControls(ObjectTable(), kRows);
}

QString Tfrm_epe_103::GetSelectSql() const
{
    // An object without its point row is not listed.
    return QStringLiteral(
        "SELECT EPE_103.ID, EPE_103.ID_LINEA, EPE_103.SLAVE_ADDR, EPE_103.TYPE_IDENT, "
        "EPE_103.FUN_TYPE, EPE_103.INFO_NUMBER, EPE_103.COMM_ADDR, EPE_103.ID_PT, "
        "EPE_103.COMTRADE, EPE_103.REST_STATE, EPE_103.GI, EventofProtectionEquip.IndiceEPE "
        "FROM EventofProtectionEquip, EPE_103 WHERE EPE_103.ID_PT = EventofProtectionEquip.IndiceEPE");
}

QString Tfrm_epe_103::MaxIecAddrSql() const
{
    // An event's address follows the single points without time tag.
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICESPI AND WTT = False AND "
                          "CENTRO = ");
}

QStringList Tfrm_epe_103::TypeIdentItems() const
{
    return {QStringLiteral("2")};
}

QStringList Tfrm_epe_103::InfoNumberItems() const
{
    QStringList items;
    for (int inf = 64; inf <= 93; ++inf)
        if (inf != 73)
            items << QString::number(inf);
    return items;
}

QStringList Tfrm_epe_103::FunctionTypeItems() const
{
    return {QStringLiteral("128"), QStringLiteral("160"), QStringLiteral("176"),
            QStringLiteral("192"), QStringLiteral("254"), QStringLiteral("255")};
}

bool Tfrm_epe_103::IncludedInGi(long long fun, long long inf)
{
    return plant::IsRelTimeGi(int(fun), int(inf));
}

QString Tfrm_epe_103::FunInfRefusal(long long inf, long long fun)
{
    return iec103::FunInfRefusal(kFunInfRules, inf, fun);
}

bool Tfrm_epe_103::ValidateObject()
{
    if (Address().CBPrivate->isChecked())
        return true;
    const iec103::Address a = ShownAddress();
    return iec103::CheckFunInf(kFunInfRules, this, a.inf, a.fun);
}

bool Tfrm_epe_103::IsObjectUnique(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    return iec103::AddressIsFree(Database(), this, a,
                                 {"TI_1_103", "ME_I_103", "ME_II_103", "ME_NC_103", "BO_103"},
                                 "EPE_103", "ID", key);
}

void Tfrm_epe_103::EnableOwnControls(bool enable)
{
    EnablePoint(enable);
    m_comtrade.SetEnabled(enable);
}

QString Tfrm_epe_103::GetRestState()
{
    return m_comtrade.RestState();
}

void Tfrm_epe_103::SetRestState(const QString &text)
{
    m_comtrade.ShowRestState(text);
}

} // namespace plantforge
