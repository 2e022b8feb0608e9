#include "plantforge/points_103/Tfrm_103_time_tagged.h"

#include "plant/GiTables.h"
#include "plant/PointKinds.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plantforge {

namespace {

constexpr int kAny3[] = {128, 160, 192};
constexpr int kAny2[] = {128, 160};
constexpr int kAny4[] = {128, 160, 176, 192};
constexpr int kOnly128[] = {128};
constexpr const char *kTail3 = " you can configure only Function Type: 128, 160 or 192 ";
constexpr const char *kTail2 = " you can configure only Function Type: 128 or 160";
constexpr const char *kTail4 = " you can configure only Function Type: 128, 160, 176 or 192";
constexpr const char *kTail1 = " you can configure only Function Type: 128";

const iec103::FunInfRule kFunInfRules[] = {
    {16, 16, kAny3, kTail3},   {39, 39, kAny3, kTail3},   {128, 130, kAny3, kTail3},
    {17, 17, kAny2, kTail2},   {32, 33, kAny2, kTail2},   {35, 35, kAny2, kTail2},
    {38, 38, kAny2, kTail2},   {48, 52, kAny2, kTail2},   {18, 22, kAny4, kTail4},
    {27, 30, kAny4, kTail4},   {36, 36, kAny4, kTail4},   {46, 47, kAny4, kTail4},
    {23, 26, kOnly128, kTail1}, {37, 37, kOnly128, kTail1},
};

using Form = Tfrm_103_time_tagged;

const Binding kOwnRows[] = {
    {"CheckBoxComtrade", u"", keepingLast(withDefault(check("COMTRADE"), "0"))},
    {nullptr, u"", withDefault(member<&Form::GetRestState, &Form::SetRestState>("REST_STATE"), "0")},
};

} // namespace

Tfrm_103_time_tagged::Tfrm_103_time_tagged(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseTsSer103(db, mdiParent, plant::code::SinglePoint, false)
{
    setWindowTitle(QStringLiteral("Time-tagged message"));
    CentrePanel->IecAddrEdit()->SetPointKind(IecPointKind());
    auto *own = new QVBoxLayout(OwnArea());
    auto *bevel = makeNamed<QFrame>(OwnArea(), "BevelSp");
    bevel->setFrameShape(QFrame::Box);
    auto *inBevel = new QVBoxLayout(bevel);
    m_comtrade = iec103::ComtradeControls::Make(bevel, [this] { ChangedByUser(); });
    auto *states = new QHBoxLayout;
    inBevel->addWidget(m_comtrade.box);
    states->addWidget(m_comtrade.off);
    states->addWidget(m_comtrade.on);
    inBevel->addLayout(states);
    own->addWidget(bevel);
    own->addStretch(1);
    for (QComboBox *c : {Address().ComboBoxFunType, Address().ComboBoxInfoNumb}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { presetGi(); });
        connect(c, &QComboBox::editTextChanged, this, [this] { presetGi(); });
    }
    FormCreate();
    BindControls(ObjectTable(), kOwnRows);
}

QString Tfrm_103_time_tagged::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT SINGLEPOINTINFORMATION.ID, SINGLEPOINTINFORMATION.IndiceSPI, "
        "SINGLEPOINTINFORMATION.WTT, SINGLEPOINTINFORMATION.Gruppo, "
        "SINGLEPOINTINFORMATION.Descrizione, SINGLEPOINTINFORMATION.TipoPunto, "
        "SINGLEPOINTINFORMATION.TrattStampaLocale, SINGLEPOINTINFORMATION.TrattLogLocale, "
        "TI_1_103.ID_LINEA, TI_1_103.SLAVE_ADDR, TI_1_103.TYPE_IDENT, TI_1_103.FUN_TYPE, "
        "TI_1_103.INFO_NUMBER, TI_1_103.COMM_ADDR, TI_1_103.COMTRADE, TI_1_103.GI, "
        "TI_1_103.REST_STATE FROM SINGLEPOINTINFORMATION, TI_1_103 "
        "WHERE TI_1_103.ID_PT = SINGLEPOINTINFORMATION.ID AND SINGLEPOINTINFORMATION.WTT = true");
}

QStringList Tfrm_103_time_tagged::TypeIdentItems() const
{
    return {QStringLiteral("1")};
}

QStringList Tfrm_103_time_tagged::InfoNumberItems() const
{
    QStringList items;
    for (int inf = 16; inf <= 30; ++inf)
        items << QString::number(inf);
    for (int inf : {32, 33, 35, 36, 37, 38, 39, 46, 47, 48, 49, 50, 51, 52, 128, 129, 130})
        items << QString::number(inf);
    return items;
}

QString Tfrm_103_time_tagged::MaxIecAddrSql() const
{
    // The RTU's own time-tagged single points are no proposal.
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICESPI AND WTT = True AND "
                          "(B.IEC_ADDR < 200001 OR B.IEC_ADDR > 200064) AND CENTRO = ");
}

QString Tfrm_103_time_tagged::FunInfRefusal(long long inf, long long fun)
{
    return iec103::FunInfRefusal(kFunInfRules, inf, fun);
}

bool Tfrm_103_time_tagged::CheckFunInf()
{
    if (Address().CBPrivate->isChecked())
        return true;
    const iec103::Address a = ShownAddress();
    return iec103::CheckFunInf(kFunInfRules, this, a.inf, a.fun);
}

bool Tfrm_103_time_tagged::CheckUnique103(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    // A general command may share a message's address.
    return iec103::AddressIsFree(Database(), this, a,
                                 {"EPE_103", "ME_I_103", "ME_II_103", "ME_NC_103", "BO_103"},
                                 "TI_1_103", "ID_PT", key);
}

// A pick of FUN or INF proposes the GI flag of the pair; the engineer may still change it.
void Tfrm_103_time_tagged::presetGi()
{
    if (Showing())
        return;
    const std::optional<long long> fun = WholeNumber::parse(Address().GetFunTypeText());
    const std::optional<long long> inf = WholeNumber::parse(Address().GetInfoNumberText());
    Address().CheckBoxGI->setChecked(fun && inf && plant::IsTimeTaggedGi(int(*fun), int(*inf)));
}

void Tfrm_103_time_tagged::EnableOwnControls(bool enable)
{
    m_comtrade.SetEnabled(enable);
}

QString Tfrm_103_time_tagged::GetRestState()
{
    return m_comtrade.RestState();
}

void Tfrm_103_time_tagged::SetRestState(const QString &text)
{
    m_comtrade.ShowRestState(text);
}

void Tfrm_103_time_tagged::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    ExecSql(QStringLiteral("DELETE FROM TI_1_103 WHERE ID_PT = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM SINGLEPOINTINFORMATION WHERE ID = ?"), {key});
}

} // namespace plantforge
