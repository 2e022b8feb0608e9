#include "plantforge/points_103/Tfrm_103_gen_cmd.h"

#include "plant/PointKinds.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plantforge {

namespace {

// The function types each information number accepts, and the refusal's text.
struct FunInfRule
{
    int infs[4]; // 0 ends a list
    int funs[4];
    const char *refusal;
};
const FunInfRule kFunInfRules[] = {
    {{16}, {128, 160, 192}, " you can configure only Function Type: 128, 160 or 192 "},
    {{17}, {128, 160}, " you can configure only Function Type: 128 or 160"},
    {{18, 19}, {128, 160, 176, 192}, " you can configure only Function Type: 128, 160, 176 or 192 "},
    {{23, 24, 25, 26}, {128}, " you can configure only Function Type: 128"},
};

bool among(const int (&list)[4], long long v)
{
    for (int x : list)
        if (x != 0 && x == v)
            return true;
    return false;
}

constexpr int kModes[] = {0, 1, 2};
const Binding kOwnRows[] = {
    {"ComboBoxModality", u"", withDefault(code("MODALITA", kModes), "0")},
};

} // namespace

Tfrm_103_gen_cmd::Tfrm_103_gen_cmd(platform::db::Connection &db, QWidget *mdiParent)
    : TFormBaseTsSer103(db, mdiParent, plant::code::DoubleCommand, true)
{
    setWindowTitle(QStringLiteral("General Command Message"));
    CentrePanel->IecAddrEdit()->SetPointKind(IecPointKind());
    auto *own = new QVBoxLayout(OwnArea());
    auto *bevel = makeNamed<QFrame>(OwnArea(), "BevelSp");
    bevel->setFrameShape(QFrame::Box);
    auto *panel = makeNamed<QWidget>(bevel, "PanelModality");
    auto *row = new QHBoxLayout(panel);
    LabelModality = makeNamed<QLabel>(panel, "LabelModality", QStringLiteral("Modality"));
    LabelModality->setEnabled(false);
    ComboBoxModality = makeNamed<QComboBox>(panel, "ComboBoxModality");
    ComboBoxModality->addItems({QStringLiteral("Select Before Operate"),
                                QStringLiteral("Direct Operate"), QStringLiteral("Both")});
    ComboBoxModality->setEnabled(false);
    row->addWidget(LabelModality);
    row->addWidget(ComboBoxModality, 1);
    auto *inBevel = new QVBoxLayout(bevel);
    inBevel->addWidget(panel);
    own->addWidget(bevel);
    own->addStretch(1);
    FormCreate();
    BindControls(PointTable(), kOwnRows);
}

QString Tfrm_103_gen_cmd::GetSelectSql() const
{
    return QStringLiteral(
        "SELECT DOUBLECOMMAND.ID, IndiceDC, Descrizione, TipoPunto, TrattStampaLocale, "
        "TrattLogLocale, MODALITA, GC_1_103.ID_LINEA, GC_1_103.SLAVE_ADDR, GC_1_103.TYPE_IDENT, "
        "GC_1_103.FUN_TYPE, GC_1_103.INFO_NUMBER, GC_1_103.COMM_ADDR FROM DOUBLECOMMAND, GC_1_103 "
        "WHERE GC_1_103.ID_PT = DOUBLECOMMAND.ID AND DOUBLECOMMAND.WTT = False");
}

QStringList Tfrm_103_gen_cmd::TypeIdentItems() const
{
    return {QStringLiteral("20")};
}

QStringList Tfrm_103_gen_cmd::InfoNumberItems() const
{
    return {QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"),
            QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("26")};
}

QString Tfrm_103_gen_cmd::MaxIecAddrSql() const
{
    return QStringLiteral("SELECT MAX(IEC_ADDR) AS MAX_IEC FROM IEC_ADDR_LIST, DOUBLECOMMAND "
                          "WHERE IEC_ADDR_LIST.ID_PT = DOUBLECOMMAND.INDICEDC AND CENTRO = ");
}

QString Tfrm_103_gen_cmd::FunInfRefusal(long long inf, long long fun)
{
    for (const FunInfRule &r : kFunInfRules)
        if (among(r.infs, inf))
            return among(r.funs, fun) ? QString() : QString::fromLatin1(r.refusal);
    return {};
}

bool Tfrm_103_gen_cmd::CheckFunInf()
{
    if (Address().CBPrivate->isChecked())
        return true;
    const iec103::Address a = ShownAddress();
    const QString refusal = FunInfRefusal(a.inf, a.fun);
    if (refusal.isEmpty())
        return true;
    platform::ui::messageBox(this, QStringLiteral("ERROR"),
                             QStringLiteral("With Information Number %1").arg(a.inf) + refusal,
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

bool Tfrm_103_gen_cmd::CheckUnique103(long long lineId, const QString &key)
{
    iec103::Address a = ShownAddress();
    a.line = lineId;
    // Time-tagged messages may share a general command's address.
    return iec103::AddressIsFree(Database(), this, a,
                                 {"EPE_103", "ME_I_103", "ME_II_103", "ME_NC_103", "BO_103"},
                                 "GC_1_103", "ID_PT", key);
}

void Tfrm_103_gen_cmd::EnableOwnControls(bool enable)
{
    LabelModality->setEnabled(enable);
    ComboBoxModality->setEnabled(enable);
}

void Tfrm_103_gen_cmd::DeleteRows()
{
    const long long key = CurrentKeyText().toLongLong();
    ExecSql(QStringLiteral("DELETE FROM GC_1_103 WHERE ID_PT = ?"), {key});
    ExecSql(QStringLiteral("DELETE FROM DOUBLECOMMAND WHERE ID = ?"), {key});
}

} // namespace plantforge
