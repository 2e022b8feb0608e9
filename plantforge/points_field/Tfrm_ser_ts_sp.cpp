// The serial single point editor.
#include "plantforge/points_field/Tfrm_ser_ts_sp.h"

#include "plant/PexoltAddresses.h"
#include "plant/PointKinds.h"
#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "plantforge/framework/PointKindTable.h"
#include "plantforge/framework/TStructAddrEdit.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace plantforge {
namespace {

const Binding kNegation[] = {
    {"CheckBoxNegato", u"", withDefault(check("NEGATO"), "1")},
};

QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

Tfrm_ser_ts_sp::Tfrm_ser_ts_sp(platform::db::Connection &db, QWidget *mdiParent,
                               bool timeTagged)
    : TFormBaseTsSer(db, mdiParent, plant::code::SinglePoint, timeTagged,
                     TCentrePanel::Treatment::Signal)
{
    setObjectName(timeTagged ? QStringLiteral("frm_ser_ts_sp_wtt")
                             : QStringLiteral("frm_ser_ts_sp"));
    setWindowTitle(timeTagged ? QStringLiteral("Single Point Information with Time-Tag")
                              : QStringLiteral("Single Point Information"));
    QWidget *area = KindArea();
    auto *grid = new QGridLayout(area);
    BevelSp = makeNamed<QFrame>(area, "BevelSp");
    BevelSp->setFrameShape(QFrame::StyledPanel);
    auto *inner = new QGridLayout(BevelSp);
    CheckBoxNegato = makeNamed<QCheckBox>(BevelSp, "CheckBoxNegato", QStringLiteral("Not"));
    ComboBoxByteDCS = makeNamed<QComboBox>(BevelSp, "ComboBoxByteDCS");
    ComboBoxByteDCS->addItems({QStringLiteral("Low"), QStringLiteral("High")});
    ComboBoxBytePEXOLT = makeNamed<QComboBox>(BevelSp, "ComboBoxBytePEXOLT");
    ComboBoxBytePEXOLT->addItems(numbers(0, 7));
    LabelReadFunc = makeNamed<QLabel>(BevelSp, "LabelReadFunc", QStringLiteral("Read Function"));
    ComboBoxReadFunc = makeNamed<QComboBox>(BevelSp, "ComboBoxReadFunc");
    ComboBoxReadFunc->addItems(numbers(1, 4));
    ComboBoxByteModbus = makeNamed<QComboBox>(BevelSp, "ComboBoxByteModbus");
    ComboBoxByteModbus->addItems(numbers(0, 15));
    inner->addWidget(CheckBoxNegato, 0, 0);
    inner->addWidget(ComboBoxByteDCS, 1, 0);
    inner->addWidget(ComboBoxBytePEXOLT, 2, 0);
    inner->addWidget(LabelReadFunc, 3, 0);
    inner->addWidget(ComboBoxReadFunc, 3, 1);
    inner->addWidget(ComboBoxByteModbus, 4, 0);
    grid->addWidget(BevelSp, 0, 0);
    grid->setRowStretch(1, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxNegato, LabelReadFunc,
                                                       ComboBoxReadFunc, ComboBoxByteModbus}) {
        w->hide();
        w->setEnabled(false);
    }

    CentrePanel->IecAddrEdit()->SetPointKind(
        PointKindTable::IecTypeOfKind(plant::code::SinglePoint, timeTagged));
    FormCreate();
    const QString mapping = MappingTable();
    BindControls(mapping, kNegation);
    using Form = Tfrm_ser_ts_sp;
    static constexpr Binding kReadFuncAndByte[] = {
        {nullptr, u"",
         keepingLast(withDefault(member<&Form::ReadReadFunc, &Form::ShowReadFunc>("READ_FUNC"),
                                 "1"))},
        {nullptr, u"",
         bracketed(
             keepingLast(withDefault(member<&Form::ReadByte, &Form::ShowByte>("BYTE"), "0")))},
    };
    BindControls(mapping, kReadFuncAndByte);

    for (QComboBox *c : {ComboBoxByteDCS, ComboBoxByteModbus, ComboBoxBytePEXOLT})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ChangedByUser(); });
    connect(ComboBoxReadFunc, &QComboBox::currentIndexChanged, this, [this] {
        applyBitRule();
        ChangedByUser();
    });
}

QString Tfrm_ser_ts_sp::GetSelectSql() const
{
    return QStringLiteral(
               "SELECT SINGLEPOINTINFORMATION.ID, SINGLEPOINTINFORMATION.IndiceSPI, "
               "SINGLEPOINTINFORMATION.WTT, SINGLEPOINTINFORMATION.Gruppo, "
               "SINGLEPOINTINFORMATION.Descrizione, SINGLEPOINTINFORMATION.TrattStampaLocale, "
               "SINGLEPOINTINFORMATION.TrattLogLocale, SINGLEPOINTINFORMATION.TipoPunto, "
               "BRIX_M_SP.ID_LINEA, BRIX_M_SP.SLAVE_ADDR, BRIX_M_SP.POINT_ADDR, "
               "BRIX_M_SP.COMM_ADDR, BRIX_M_SP.BYTE, BRIX_M_SP.READ_FUNC, BRIX_M_SP.NEGATO "
               "FROM SINGLEPOINTINFORMATION, BRIX_M_SP "
               "WHERE BRIX_M_SP.ID_PT = SINGLEPOINTINFORMATION.ID AND "
               "SINGLEPOINTINFORMATION.WTT = ") +
           (IsTimeTagged() ? QStringLiteral("True") : QStringLiteral("False"));
}

bool Tfrm_ser_ts_sp::AcceptsLineType(int type) const
{
    switch (type) {
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 19:
    case 20:
    case 21:
        return true;
    default:
        return false;
    }
}

void Tfrm_ser_ts_sp::LineTypeChanged()
{
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxNegato, ComboBoxByteDCS,
                                                       ComboBoxBytePEXOLT, ComboBoxByteModbus,
                                                       ComboBoxReadFunc, LabelReadFunc})
        w->hide();
    switch (CurrentLineType()) {
    case 4:
    case 5:
    case 8:
    case 9:
        CheckBoxNegato->show();
        break;
    case 10:
        ComboBoxByteDCS->show();
        break;
    case 11:
    case 21:
        ComboBoxReadFunc->show();
        LabelReadFunc->show();
        break;
    case 19:
        ComboBoxBytePEXOLT->show();
        break;
    default:
        break;
    }
}

void Tfrm_ser_ts_sp::applyBitRule()
{
    const int i = ComboBoxReadFunc->currentIndex();
    ComboBoxByteModbus->setVisible(ComboBoxReadFunc->isVisibleTo(this) && (i == 2 || i == 3));
}

void Tfrm_ser_ts_sp::EnableKindControls(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxNegato, ComboBoxByteDCS,
                                                       ComboBoxBytePEXOLT, ComboBoxByteModbus,
                                                       ComboBoxReadFunc, LabelReadFunc})
        w->setEnabled(enable);
}

QString Tfrm_ser_ts_sp::ReadReadFunc()
{
    return StatusReadFunction(CurrentLineType(), ComboBoxReadFunc->currentIndex());
}

void Tfrm_ser_ts_sp::ShowReadFunc(const QString &text)
{
    ComboBoxReadFunc->setCurrentIndex(StatusReadFunctionIndex(text));
    applyBitRule();
    m_shownReadFunc = text;
}

int Tfrm_ser_ts_sp::modbusBit() const
{
    const int f = ComboBoxReadFunc->currentIndex();
    return f == 2 || f == 3 ? ComboBoxByteModbus->currentIndex() : 0;
}

QString Tfrm_ser_ts_sp::ReadByte()
{
    switch (CurrentLineType()) {
    case 10:
        return ComboBoxByteDCS->currentIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1");
    case 11:
    case 21:
        return QString::number(std::max(0, modbusBit()));
    case 19:
        return QString::number(std::max(0, ComboBoxBytePEXOLT->currentIndex()));
    default:
        return QStringLiteral("0");
    }
}

void Tfrm_ser_ts_sp::ShowByte(const QString &text)
{
    const long long v = WholeNumber::parse(text).value_or(0);
    ComboBoxByteDCS->setCurrentIndex(v == 0 || v == 1 ? int(v) : 0);
    ComboBoxBytePEXOLT->setCurrentIndex(v >= 0 && v <= 7 ? int(v) : 0);
    ComboBoxByteModbus->setCurrentIndex(v >= 0 && v <= 15 ? int(v) : 0);
    m_shownByte = text;
}

bool Tfrm_ser_ts_sp::KindMappingChanged()
{
    switch (CurrentLineType()) {
    case 10:
        return QString::number(ComboBoxByteDCS->currentIndex()) != m_shownByte;
    case 11:
    case 21: {
        const int i = ComboBoxReadFunc->currentIndex();
        const QString func = QString::number(i >= 0 && i <= 3 ? i + 1 : 1);
        return func != m_shownReadFunc || QString::number(modbusBit()) != m_shownByte;
    }
    case 19:
        return ReadByte() != m_shownByte;
    default:
        return false;
    }
}

TFormBaseTsSer::Query Tfrm_ser_ts_sp::PointAddressUniqueSql(long long line, long long slave,
                                                             long long common, long long point)
{
    Query q = TFormBaseTsSer::PointAddressUniqueSql(line, slave, common, point);
    switch (CurrentLineType()) {
    case 10:
        q.sql += " AND A.[BYTE] = ?";
        q.params.emplace_back(ComboBoxByteDCS->currentIndex());
        break;
    case 11:
    case 21:
        q.sql += " AND A.[BYTE] = ? AND A.READ_FUNC = ?";
        q.params.emplace_back(modbusBit());
        q.params.emplace_back(ReadReadFunc().toLongLong());
        break;
    case 19:
        // A Pexolt register holds up to eight single points, one per bit.
        q.sql += " AND A.[BYTE] = ?";
        q.params.emplace_back(ReadByte().toLongLong());
        break;
    default:
        break;
    }
    return q;
}

bool Tfrm_ser_ts_sp::Validate()
{
    if (!TFormBaseTsSer::Validate())
        return false;
    const int type = CurrentLineType();
    if (type != 11 && type != 12 && type != 21)
        return true;
    const long long line = WholeNumber::parse(GetLineIdText()).value_or(0);
    const long long slave = WholeNumber::parse(GetSlaveAddrText()).value_or(0);
    const long long address = WholeNumber::parse(GetPointAddrText()).value_or(0);
    const long long func = ReadReadFunc().toLongLong();
    // A measurement reading the register, a double point's first address, or on a Modbus
    // master line a short-float measurement taking this register as its second.
    const auto taken = [&](const char *sql, long long at) {
        return Database().scalar(sql, {line, slave, at, func}).toInt() > 0;
    };
    const bool clash =
        taken("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
              "POINT_ADDR = ? AND READ_FUNC = ?",
              address) ||
        taken("SELECT COUNT(*) FROM BRIX_M_DP WHERE ID_LINEA = ? AND SLAVE_ADDR = ? AND "
              "POINT_ADDR = ? AND READ_FUNC = ?",
              address) ||
        (type == 11 && taken("SELECT COUNT(*) FROM BRIX_M_ME WHERE ID_LINEA = ? AND "
                             "SLAVE_ADDR = ? AND POINT_ADDR = ? AND READ_FUNC = ? AND TMSF <> 0",
                             address - 1));
    if (clash) {
        ShowErrorMessage(1006, this);
        return false;
    }
    return true;
}

bool Tfrm_ser_ts_sp::CheckPointAddress(long long address)
{
    // The point stores the register and its bit apart; the device numbers its bits through.
    const long long bit = std::max(0, ComboBoxBytePEXOLT->currentIndex());
    const long long bitAddress = address >= 0 && address <= 0xFFFF ? address * 16 + bit : -1;
    for (const plant::AddressRun &run : plant::kPexoltSinglePointBits)
        if (bitAddress >= run.lowest && bitAddress <= run.highest)
            return true;
    platform::ui::messageBox(this, QStringLiteral("ERROR"), LoadMessage(1091),
                             platform::ui::Icon::Error, platform::ui::Buttons::Ok);
    return false;
}

QString Tfrm_ser_ts_sp::MaxIecAddrSql() const
{
    if (IsTimeTagged())
        return QStringLiteral(
            "SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, "
            "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICESPI AND A.WTT = True AND "
            "(B.IEC_ADDR < 200001 OR B.IEC_ADDR > 200064) AND CENTRO = ");
    return QStringLiteral("SELECT MAX(B.IEC_ADDR) AS MAX_IEC FROM SINGLEPOINTINFORMATION AS A, "
                          "IEC_ADDR_LIST AS B WHERE B.ID_PT = A.INDICESPI AND A.WTT = False AND "
                          "CENTRO = ");
}

} // namespace plantforge
