// "Insert in Comtrade file" and the rest state of a 103 event ("Off" / "On"), as the time-tagged
// messages show them: the two buttons are visible exactly while the box is checked.
#pragma once

#include <QString>

#include <functional>

class QCheckBox;
class QRadioButton;
class QWidget;

namespace plantforge::iec103 {

struct ComtradeControls
{
    QCheckBox *box = nullptr;
    QRadioButton *off = nullptr, *on = nullptr;

    // Made disabled in `parent`; `changed` runs on the engineer's clicks.
    static ComtradeControls Make(QWidget *parent, const std::function<void()> &changed);
    void SetEnabled(bool enable) const;
    // REST_STATE: "1" for "On", else "0".
    QString RestState() const;
    // A stored text that is neither state checks neither button.
    void ShowRestState(const QString &text) const;
};

} // namespace plantforge::iec103
