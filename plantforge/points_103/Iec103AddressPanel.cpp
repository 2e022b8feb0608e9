#include "plantforge/points_103/Iec103AddressPanel.h"

#include "plantforge/core/MessageCatalogue.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace plantforge {

namespace {

using Panel = Iec103AddressPanel;

constexpr const char *kPanelName = "Address103";

const Binding kAddressRows[] = {
    {kPanelName, u"",
     keepingLast(withDefault(member<&Panel::GetLineIdText, &Panel::SetLineIdText>("ID_LINEA"), "0"))},
    {kPanelName, u"", keepingLast(member<&Panel::GetSlaveAddrText, &Panel::SetSlaveAddrText>("SLAVE_ADDR"))},
    {kPanelName, u"", keepingLast(member<&Panel::GetCommAddrText, &Panel::SetCommAddrText>("COMM_ADDR"))},
    {kPanelName, u"", member<&Panel::GetTypeIdentText, &Panel::SetTypeIdentText>("TYPE_IDENT")},
    {kPanelName, u"", member<&Panel::GetInfoNumberText, &Panel::SetInfoNumberText>("INFO_NUMBER")},
    {kPanelName, u"", member<&Panel::GetFunTypeText, &Panel::SetFunTypeText>("FUN_TYPE")},
};

} // namespace

Iec103AddressPanel::Iec103AddressPanel(platform::db::Connection &db, QWidget *parent,
                                       std::function<void()> changed)
    : QObject(parent), m_db(db), m_changed(std::move(changed))
{
    setObjectName(QLatin1String(kPanelName));
    LabelLine = makeNamed<QLabel>(parent, "LabelLine", QStringLiteral("Line"));
    CBLine = makeNamed<QComboBox>(parent, "CBLine");
    LabelSlaveAddr = makeNamed<QLabel>(parent, "LabelSlaveAddr", QStringLiteral("Link Address"));
    CBSlaveAddr = makeNamed<QComboBox>(parent, "CBSlaveAddr");
    LabelCommAddr = makeNamed<QLabel>(parent, "LabelCommAddr", QStringLiteral("Common Address"));
    EditCommAddr = makeNamed<QLineEdit>(parent, "EditCommAddr");
    LabelTypeId = makeNamed<QLabel>(parent, "LabelTypeId", QStringLiteral("Type Identification"));
    ComboBoxTypeIdent = makeNamed<QComboBox>(parent, "ComboBoxTypeIdent");
    LabelFunType = makeNamed<QLabel>(parent, "LabelFunType", QStringLiteral("Function Type"));
    ComboBoxFunType = makeNamed<QComboBox>(parent, "ComboBoxFunType");
    LabelInfoNumb = makeNamed<QLabel>(parent, "LabelInfoNumb", QStringLiteral("Information Number"));
    ComboBoxInfoNumb = makeNamed<QComboBox>(parent, "ComboBoxInfoNumb");
    CBPrivate = makeNamed<QCheckBox>(parent, "CBPrivate", QStringLiteral("Private"));
    CheckBoxGI = makeNamed<QCheckBox>(parent, "CheckBoxGI", QStringLiteral("Included in GI"));
    m_typeIdent.combo = ComboBoxTypeIdent;
    m_funType.combo = ComboBoxFunType;
    m_infoNumber.combo = ComboBoxInfoNumb;
    // Digits and backspace only; a pasted text is still checked before the save.
    EditCommAddr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCommAddr));
    // The device's addresses show once a 103 line is chosen.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSlaveAddr, CBSlaveAddr, LabelCommAddr,
                                                       EditCommAddr})
        w->hide();
    for (QWidget *w : Controls())
        w->setEnabled(false);
    connect(CBLine, &QComboBox::currentIndexChanged, this, [this] { lineChanged(); });
    connect(CBPrivate, &QCheckBox::clicked, this, [this] { privateClicked(); });
}

std::span<const Binding> Iec103AddressPanel::Bindings()
{
    return kAddressRows;
}

std::vector<QWidget *> Iec103AddressPanel::Controls() const
{
    return {LabelLine,     CBLine,           LabelSlaveAddr, CBSlaveAddr,       LabelCommAddr,
            EditCommAddr,  LabelTypeId,      ComboBoxTypeIdent, LabelFunType,   ComboBoxFunType,
            LabelInfoNumb, ComboBoxInfoNumb, CBPrivate,      CheckBoxGI};
}

void Iec103AddressPanel::Offer(const QStringList &types, const QStringList &infs,
                               const QStringList &funs)
{
    m_typeIdent.Offer(types);
    m_infoNumber.Offer(infs);
    m_funType.Offer(funs);
}

void Iec103AddressPanel::FillLines(const std::function<bool(int type)> &accepts)
{
    m_lines.Fill(m_db, *CBLine, accepts);
}

int Iec103AddressPanel::LineId() const
{
    return m_lines.IdOf(CBLine->currentIndex());
}

int Iec103AddressPanel::LineType() const
{
    return m_lines.TypeOf(CBLine->currentIndex());
}

void Iec103AddressPanel::lineChanged()
{
    iec103::FillLinkAddresses(m_db, *CBSlaveAddr, LineId());
    m_changed();
    if (LineType() == iec103::kMasterLineType) {
        for (QWidget *w : std::initializer_list<QWidget *>{LabelSlaveAddr, CBSlaveAddr,
                                                           LabelCommAddr, EditCommAddr})
            w->show();
    }
    if (OnLineChanged)
        OnLineChanged();
}

iec103::Address Iec103AddressPanel::Shown() const
{
    iec103::Address a;
    a.line = LineId();
    a.link = WholeNumber::parse(CBSlaveAddr->currentText()).value_or(0);
    a.common = WholeNumber::parse(EditCommAddr->text()).value_or(0);
    a.fun = WholeNumber::parse(m_funType.Text()).value_or(0);
    a.inf = WholeNumber::parse(m_infoNumber.Text()).value_or(0);
    return a;
}

// --- the columns ------------------------------------------------------------------------------

QString Iec103AddressPanel::GetLineIdText()
{
    return QString::number(LineId());
}

void Iec103AddressPanel::SetLineIdText(const QString &text)
{
    {
        const QSignalBlocker quiet(CBLine);
        const std::optional<long long> id = WholeNumber::parse(text);
        CBLine->setCurrentIndex(id ? m_lines.EntryOf(int(*id)) : -1);
    }
    lineChanged();
}

QString Iec103AddressPanel::GetSlaveAddrText()
{
    return LineType() == iec103::kMasterLineType ? CBSlaveAddr->currentText() : QString();
}

void Iec103AddressPanel::SetSlaveAddrText(const QString &text)
{
    const QSignalBlocker quiet(CBSlaveAddr);
    CBSlaveAddr->setCurrentIndex(text.isEmpty() ? -1 : CBSlaveAddr->findText(text.trimmed()));
}

QString Iec103AddressPanel::GetCommAddrText()
{
    return LineType() == iec103::kMasterLineType ? EditCommAddr->text().trimmed() : QString();
}

void Iec103AddressPanel::SetCommAddrText(const QString &text)
{
    EditCommAddr->setText(text);
}

QString Iec103AddressPanel::GetTypeIdentText()
{
    return m_typeIdent.Text();
}

void Iec103AddressPanel::SetTypeIdentText(const QString &text)
{
    // A stored type that the kind does not offer shows no choice.
    if (!m_typeIdent.values.contains(text.trimmed()))
        ComboBoxTypeIdent->setCurrentIndex(-1);
    else
        m_typeIdent.Show(text);
}

QString Iec103AddressPanel::GetInfoNumberText()
{
    return m_infoNumber.Text();
}

void Iec103AddressPanel::SetInfoNumberText(const QString &text)
{
    m_infTyped = !m_infoNumber.Show(text);
    showTyped();
}

QString Iec103AddressPanel::GetFunTypeText()
{
    return m_funType.Text();
}

void Iec103AddressPanel::SetFunTypeText(const QString &text)
{
    m_funTyped = !m_funType.Show(text);
    showTyped();
}

// A stored FUN or INF that the lists do not offer is shown typed, with "Private" checked.
void Iec103AddressPanel::showTyped()
{
    const bool typed = m_funTyped || m_infTyped;
    {
        const QSignalBlocker quiet(CBPrivate);
        CBPrivate->setChecked(typed);
    }
    m_funType.SetTyped(typed);
    m_infoNumber.SetTyped(typed);
}

void Iec103AddressPanel::privateClicked()
{
    m_changed();
    m_funTyped = m_infTyped = false;
    m_funType.SetTyped(CBPrivate->isChecked());
    m_infoNumber.SetTyped(CBPrivate->isChecked());
}

// --- checks -----------------------------------------------------------------------------------

bool Iec103AddressPanel::refuse(QWidget *form, int message)
{
    ShowErrorMessage(message, form);
    return false;
}

bool Iec103AddressPanel::CheckLine(QWidget *form)
{
    return CBLine->currentIndex() >= 0 || refuse(form, 20);
}

bool Iec103AddressPanel::CheckChoices(QWidget *form)
{
    if (CBSlaveAddr->currentIndex() < 0)
        return refuse(form, 1001);
    if (!m_typeIdent.Chosen())
        return refuse(form, 1073);
    // A typed FUN or INF is a number from 0 to 255.
    const auto checkTyped = [this, form](iec103::ChoiceList &list, int empty, int invalid) {
        if (!list.Chosen())
            return refuse(form, empty);
        if (list.combo->isEditable() && !WholeNumber::parse(list.Text(), 0, 255)) {
            list.combo->setFocus();
            return refuse(form, invalid);
        }
        return true;
    };
    return checkTyped(m_funType, 1074, 1083) && checkTyped(m_infoNumber, 1075, 1082);
}

bool Iec103AddressPanel::CheckCommonAddress(QWidget *form)
{
    if (LineType() != iec103::kMasterLineType)
        return true;
    const QString common = EditCommAddr->text().trimmed();
    if (common.isEmpty())
        return refuse(form, 38);
    if (!WholeNumber::parse(common, 1, 254)) {
        platform::ui::messageBox(form, QStringLiteral("ERROR"), LoadMessage(1069),
                                 platform::ui::Icon::Error, platform::ui::Buttons::Ok);
        return false;
    }
    return true;
}

} // namespace plantforge
