// One "Ending Command" block of a local command: the monitor point whose change ends the
// command (its automation index and ASDU kind) and the state, threshold or direction that
// ends it, with the block's column encodings. The single commands carry one block, the double
// and step commands an On and an Off block, each under its own control names.
#pragma once

#include "plantforge/framework/FormBinding.h"

#include <QObject>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

// The ASDU items of the block (single, double, measured and step points, each without and
// with time tag).
constexpr int kEndingItems = 8;
// Whether a point of ASDU `item` carries `automIndex`; under protocol version 1 the measures
// and steps are also matched on the kind they keep in TIPO_PT.
bool EndingPointExists(platform::db::Connection &db, int protVers, int item, long long automIndex,
                       bool timeTagged);

class EndingBlock : public QObject
{
    Q_OBJECT
public:
    // The control names of one block.
    struct Names
    {
        const char *box, *boxCaption, *group, *labelAutom, *editAutom, *labelAsdu, *asdu,
            *labelTrigger, *trigger, *editTrigger, *threshold, *step;
        const char *block; // the block's own name, which its binding rows name
    };
    static const Names kSingle, kOn, kOff;
    // The block's four columns as binding rows: AsduType, Trattamento, Trigger and
    // AutomationIndex, each with `suffix` ("", "On" or "Off").
    static std::span<const Binding> Rows(const char *suffix);

    // `changed`: the engineer changed the block (the form marks its record modified).
    EndingBlock(QWidget *parent, const Names &names, bool digitTrigger,
                std::function<void()> changed);

    QCheckBox *Box() const { return m_box; }
    QGroupBox *Group() const { return m_group; }
    QComboBox *AsduCombo() const { return m_asdu; }
    QLineEdit *AutomEdit() const { return m_editAutom; }
    int AsduItem() const;
    bool Checked() const;

    // Column readers and writers (the record editor shows AsduType before the others).
    QString AsduTypeText() const;
    void SetAsduTypeText(const QString &text);
    QString TreatmentText() const;
    void SetTreatmentText(const QString &text);
    QString TriggerText() const;
    void SetTriggerText(const QString &text);
    QString AutomationText() const;
    void SetAutomationText(const QString &text);

    // The editor enters (true) or leaves its editing state.
    void EnableEnding(bool editable);
    // Clears the box as a click would (the block is then stored as switched off).
    void SwitchOff();
    // Shows or hides the box and its group (a step command's Off block).
    void SetShown(bool shown);

    // The ending check: false refuses the save (message shown). `lookup` looks for the ending
    // point of the chosen item and index; a missing point is only its warning.
    bool Validate(QWidget *form, const std::function<void(int item, long long autom)> &lookup);

    // Runs after the engineer chose an ASDU item, once the block has switched its controls.
    std::function<void(int item)> OnAsduChosen;

private:
    void asduChosen();
    void boxClicked();
    void applyBoxRule();
    void showTriggerControlFor(int item);

    std::function<void()> m_changed;
    QCheckBox *m_box;
    QGroupBox *m_group;
    QLabel *m_labelAutom, *m_labelAsdu, *m_labelTrigger;
    QLineEdit *m_editAutom, *m_editTrigger;
    QComboBox *m_asdu;
    QGroupBox *m_trigger, *m_threshold, *m_step;
    QButtonGroup *m_triggerItems, *m_thresholdItems, *m_stepItems;
};

} // namespace plantforge
