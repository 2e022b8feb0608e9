// The block's controls switch by ASDU kind: ON/OFF for single and double points, a trigger
// level with MAX/MIN for measures, HIGHER/LOWER for step positions.
#include "plantforge/points_cmd/EndingBlock.h"

#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"
#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace plantforge {

namespace {

// The point table and index column of each ASDU item, with the kind a measure or step keeps
// in TIPO_PT under protocol version 1.
struct EndingPointTable
{
    const char *table, *indexColumn;
    int kind;
};
constexpr EndingPointTable kEndingPoints[] = {
    {"SINGLEPOINTINFORMATION", "INDICESPI", 1},   {"SINGLEPOINTINFORMATION", "INDICESPI", 2},
    {"DOUBLEPOINTINFORMATION", "IndiceDPI", 3},   {"DOUBLEPOINTINFORMATION", "IndiceDPI", 4},
    {"MEASUREDNORMALIZEDVALUE", "IndiceMNV", 5},  {"MEASUREDNORMALIZEDVALUE", "IndiceMNV", 6},
    {"STEPPOSITIONINFORMATION", "IndiceSTPI", 8}, {"STEPPOSITIONINFORMATION", "IndiceSTPI", 7},
};

} // namespace

bool EndingPointExists(platform::db::Connection &db, int protVers, int item, long long automIndex,
                       bool timeTagged)
{
    if (item < 0 || item >= kEndingItems)
        return false;
    const EndingPointTable &t = kEndingPoints[item];
    std::string sql = std::string("SELECT COUNT(*) FROM IEC_ADDR_LIST AS A, ") + t.table +
                      " AS B WHERE A.ID_PT = B." + t.indexColumn +
                      " AND A.AUTOM_INDX = ? AND B.WTT = ?";
    std::vector<platform::db::Value> params{platform::db::Value(automIndex),
                                            platform::db::Value(timeTagged)};
    if (item >= 4) {
        sql += " AND A.TIPO_PT = ?";
        params.emplace_back(protVers == 1 ? t.kind : 0);
    }
    return db.scalar(sql, params).toInt() > 0;
}
namespace {

constexpr const char *kAsduItems[] = {"Single Point",       "Single Point WTT",
                                      "Double Point",       "Double Point WTT",
                                      "Normalized Measure", "Normalized Measure WTT",
                                      "Step Position",      "Step Position WTT"};

bool isMeasure(int item)
{
    return item == 4 || item == 5;
}
bool isStep(int item)
{
    return item == 6 || item == 7;
}

// A two-column radio group: item i is button id i; no item = -1.
QGroupBox *radioGroup(QWidget *parent, const char *name, const char *first, const char *second,
                      QButtonGroup *&items)
{
    auto *box = makeNamed<QGroupBox>(parent, QLatin1String(name));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    items = new QButtonGroup(box);
    int id = 0;
    for (const char *text : {first, second}) {
        auto *b = makeNamed<QRadioButton>(box, QLatin1String(name) + QString::number(id),
                                          QLatin1String(text));
        items->addButton(b, id++);
        row->addWidget(b);
    }
    return box;
}

int itemOf(const QButtonGroup *items)
{
    return items->checkedId();
}

// An item index out of the group's range leaves no item selected.
void selectItem(QButtonGroup *items, int item)
{
    const QSignalBlocker quiet(items);
    if (QAbstractButton *b = items->button(item)) {
        b->setChecked(true);
        return;
    }
    items->setExclusive(false);
    for (QAbstractButton *b : items->buttons())
        b->setChecked(false);
    items->setExclusive(true);
}

int toInt(const QString &text, int fallback)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? int(v) : fallback;
}

} // namespace

const EndingBlock::Names EndingBlock::kSingle = {
    "CheckBoxTrigger", "Ending Command", "GroupBoxEnding", "LabelAutomEnd", "EditAutomEnd",
    "Label1",          "ComboBoxAsduType", "Label2",     "RadioGroupTrigger", "EditTrigger",
    "RadioGroupThreshold", "RadioGroupStep", "EndingBlock"};
const EndingBlock::Names EndingBlock::kOn = {
    "CheckBoxTrigger", "Ending Command On", "GroupBoxEnding", "LabelAutomEndOn", "EditAutomEndOn",
    "Label1",          "ComboBoxAsduType",  "Label2",         "RadioGroupTrigger", "EditTrigger",
    "RadioGroupThreshold", "RadioGroupStep", "EndingBlockOn"};
const EndingBlock::Names EndingBlock::kOff = {
    "CheckBoxTriggerOff", "Ending Command Off", "GroupBoxEndingOff", "LabelAutomEndOff",
    "EditAutomEndOff",    "Label3",             "ComboBoxAsduTypeOff", "Label4",
    "RadioGroupTriggerOff", "EditTriggerOff",   "RadioGroupThresholdOff", "RadioGroupStepOff",
    "EndingBlockOff"};

std::span<const Binding> EndingBlock::Rows(const char *suffix)
{
    using B = EndingBlock;
    constexpr auto rows = [](const char *block, const char *asdu, const char *treatment,
                             const char *trigger, const char *automation) {
        return std::array<Binding, 4>{{
            {block, u"", withDefault(member<&B::AsduTypeText, &B::SetAsduTypeText>(asdu), "-1")},
            {block, u"",
             withDefault(member<&B::TreatmentText, &B::SetTreatmentText>(treatment), "0")},
            {block, u"", withDefault(member<&B::TriggerText, &B::SetTriggerText>(trigger), "0")},
            {block, u"",
             withDefault(member<&B::AutomationText, &B::SetAutomationText>(automation), "0")},
        }};
    };
    static constexpr auto kSingleRows =
        rows("EndingBlock", "AsduType", "Trattamento", "Trigger", "AutomationIndex");
    static constexpr auto kOnRows =
        rows("EndingBlockOn", "AsduTypeOn", "TrattamentoOn", "TriggerOn", "AutomationIndexOn");
    static constexpr auto kOffRows =
        rows("EndingBlockOff", "AsduTypeOff", "TrattamentoOff", "TriggerOff", "AutomationIndexOff");
    const QLatin1String s(suffix);
    return s == QLatin1String("On")    ? std::span<const Binding>(kOnRows)
           : s == QLatin1String("Off") ? std::span<const Binding>(kOffRows)
                                       : std::span<const Binding>(kSingleRows);
}

EndingBlock::EndingBlock(QWidget *parent, const Names &n, bool digitTrigger,
                         std::function<void()> changed)
    : QObject(parent), m_changed(std::move(changed))
{
    setObjectName(QLatin1String(n.block));
    m_box = makeNamed<QCheckBox>(parent, QLatin1String(n.box), QLatin1String(n.boxCaption));
    m_group = makeNamed<QGroupBox>(parent, QLatin1String(n.group));
    auto *grid = new QGridLayout(m_group);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    m_labelAsdu = makeNamed<QLabel>(m_group, QLatin1String(n.labelAsdu), QStringLiteral("ASDU Type"));
    m_asdu = makeNamed<QComboBox>(m_group, QLatin1String(n.asdu));
    for (const char *item : kAsduItems)
        m_asdu->addItem(QLatin1String(item));
    m_asdu->setCurrentIndex(-1);
    m_labelTrigger =
        makeNamed<QLabel>(m_group, QLatin1String(n.labelTrigger), QStringLiteral("Trigger Level"));
    m_trigger = radioGroup(m_group, n.trigger, "ON", "OFF", m_triggerItems);
    m_editTrigger = makeNamed<QLineEdit>(m_group, QLatin1String(n.editTrigger));
    m_threshold = radioGroup(m_group, n.threshold, "MAX", "MIN", m_thresholdItems);
    m_step = radioGroup(m_group, n.step, "HIGHER", "LOWER", m_stepItems);
    m_labelAutom =
        makeNamed<QLabel>(m_group, QLatin1String(n.labelAutom), QStringLiteral("Automation Index"));
    m_editAutom = makeNamed<QLineEdit>(m_group, QLatin1String(n.editAutom));
    grid->addWidget(m_labelAutom, 0, 0);
    grid->addWidget(m_editAutom, 0, 1);
    grid->addWidget(m_labelAsdu, 1, 0);
    grid->addWidget(m_asdu, 1, 1);
    grid->addWidget(m_labelTrigger, 2, 0);
    auto *levels = new QVBoxLayout;
    levels->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *>{m_trigger, m_editTrigger, m_threshold, m_step})
        levels->addWidget(w);
    grid->addLayout(levels, 2, 1);

    // As designed: ON/OFF shown on its first item, the others hidden on theirs, all disabled.
    for (QButtonGroup *g : {m_triggerItems, m_thresholdItems, m_stepItems})
        selectItem(g, 0);
    m_editTrigger->hide();
    m_threshold->hide();
    m_step->hide();
    m_trigger->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_box, m_group, m_labelAutom, m_editAutom, m_labelAsdu, m_asdu, m_labelTrigger,
             m_editTrigger, m_trigger, m_threshold, m_step})
        w->setEnabled(false);

    const auto digits = QRegularExpression(QStringLiteral("[0-9]*"));
    m_editAutom->setValidator(new QRegularExpressionValidator(digits, m_editAutom));
    if (digitTrigger)
        m_editTrigger->setValidator(new QRegularExpressionValidator(digits, m_editTrigger));

    connect(m_box, &QCheckBox::clicked, this, &EndingBlock::boxClicked);
    connect(m_asdu, &QComboBox::activated, this, &EndingBlock::asduChosen);
    for (QButtonGroup *g : {m_triggerItems, m_thresholdItems, m_stepItems})
        connect(g, &QButtonGroup::idClicked, this, [this] { m_changed(); });
    for (QLineEdit *e : {m_editTrigger, m_editAutom})
        connect(e, &QLineEdit::textEdited, this, [this] { m_changed(); });
}

int EndingBlock::AsduItem() const
{
    return m_asdu->currentIndex();
}

bool EndingBlock::Checked() const
{
    return m_box->isChecked();
}

void EndingBlock::showTriggerControlFor(int item)
{
    m_editTrigger->setVisible(isMeasure(item));
    m_step->setVisible(isStep(item));
    m_trigger->setVisible(!isMeasure(item) && !isStep(item));
}

void EndingBlock::asduChosen()
{
    const int item = AsduItem();
    showTriggerControlFor(item);
    m_threshold->setVisible(isMeasure(item));
    if (isMeasure(item))
        selectItem(m_thresholdItems, 0);
    m_changed();
    if (OnAsduChosen)
        OnAsduChosen(item);
}

void EndingBlock::applyBoxRule()
{
    const bool on = m_box->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_labelAutom, m_editAutom, m_group, m_labelAsdu, m_asdu, m_labelTrigger,
             m_editTrigger, m_trigger, m_threshold, m_step})
        w->setEnabled(on);
    // The threshold belongs to measures; other kinds show it (disabled) only while clear.
    m_threshold->setVisible(isMeasure(AsduItem()) ? on : !on);
}

void EndingBlock::boxClicked()
{
    m_changed();
    applyBoxRule();
}

void EndingBlock::SwitchOff()
{
    if (!m_box->isChecked())
        return;
    {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(false);
    }
    boxClicked();
}

void EndingBlock::SetShown(bool shown)
{
    m_box->setVisible(shown);
    m_group->setVisible(shown);
}

void EndingBlock::EnableEnding(bool editable)
{
    m_box->setEnabled(editable);
    {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(!(editable && AsduItem() < 0));
    }
    applyBoxRule();
    if (!editable) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 m_group, m_labelAutom, m_editAutom, m_labelAsdu, m_asdu, m_labelTrigger,
                 m_editTrigger, m_trigger, m_threshold})
            w->setEnabled(false);
        m_threshold->setVisible(isMeasure(AsduItem()));
    }
}

// --- columns --------------------------------------------------------------------------------

QString EndingBlock::AsduTypeText() const
{
    return QString::number(Checked() ? AsduItem() : -1);
}

void EndingBlock::SetAsduTypeText(const QString &text)
{
    const int item = toInt(text, -1);
    {
        const QSignalBlocker quiet(m_asdu);
        m_asdu->setCurrentIndex(item >= 0 && item < m_asdu->count() ? item : -1);
    }
    if (item != -1) {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(true);
        applyBoxRule();
    }
}

QString EndingBlock::TreatmentText() const
{
    if (!Checked())
        return QStringLiteral("-1");
    if (isMeasure(AsduItem()))
        return QString::number(itemOf(m_thresholdItems) + 1);
    return QStringLiteral("0");
}

void EndingBlock::SetTreatmentText(const QString &text)
{
    selectItem(m_thresholdItems, toInt(text, 0) - 1);
}

QString EndingBlock::TriggerText() const
{
    if (!Checked())
        return QStringLiteral("-1");
    const int item = AsduItem();
    if (isMeasure(item)) {
        // The check has refused every level that is no number; the column holds the number.
        const std::optional<long long> level = WholeNumber::parse(m_editTrigger->text());
        return level ? QString::number(*level) : QString();
    }
    return QString::number(itemOf(isStep(item) ? m_stepItems : m_triggerItems));
}

void EndingBlock::SetTriggerText(const QString &text)
{
    // The stored kind is already shown: the level goes where that kind keeps it.
    const int item = AsduItem();
    if (isMeasure(item))
        m_editTrigger->setText(text);
    else
        selectItem(isStep(item) ? m_stepItems : m_triggerItems, toInt(text, -1));
    showTriggerControlFor(item);
}

QString EndingBlock::AutomationText() const
{
    return Checked() ? m_editAutom->text() : QStringLiteral("0");
}

void EndingBlock::SetAutomationText(const QString &text)
{
    m_editAutom->setText(text);
}

// --- the ending check -------------------------------------------------------------------------

bool EndingBlock::Validate(QWidget *form,
                           const std::function<void(int item, long long autom)> &lookup)
{
    if (!Checked())
        return true;
    const QString autom = m_editAutom->text().trimmed();
    // The edit has no length limit: a text that is no number, or one past the column's
    // range, is no empty index and gets the range message rather than "must not be null".
    const std::optional<long long> index =
        autom.isEmpty() ? std::optional<long long>(0) : WholeNumber::parse(autom, 0);
    if (!index) {
        m_editAutom->setFocus();
        ShowErrorMessage(61, form);
        return false;
    }
    if (*index == 0) {
        m_editAutom->setFocus();
        ShowErrorMessage(69, form);
        return false;
    }
    if (AsduItem() < 0) {
        ShowErrorMessage(57, form);
        return false;
    }
    if (!m_editTrigger->isHidden() && m_editTrigger->text().isEmpty()) {
        ShowErrorMessage(58, form);
        return false;
    }
    // A pasted level, or one typed where the edit takes any key, is stored only when all of
    // it is a whole number the image's 16-bit signed level holds (the RTU would get any other
    // cut to its low 16 bits).
    if (isMeasure(AsduItem()) &&
        !WholeNumber::parse(m_editTrigger->text(), std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max())) {
        m_editTrigger->setFocus();
        platform::ui::errorBox(form, ProgramFileName(),
                               WholeNumber::notANumber(m_editTrigger->text()));
        return false;
    }
    lookup(AsduItem(), *index);
    return true;
}

} // namespace plantforge
