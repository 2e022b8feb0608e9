// A captioned group of radio buttons whose item index is what a column stores; button i is
// named after the group with its index appended ("RadioGroupSigType0", ...).
#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace plantforge {

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(QWidget *parent, const QString &name, const QString &caption,
               const QStringList &items, int columns);

    // -1 while no item is selected.
    int ItemIndex() const;
    // An index of no item clears the selection.
    void SetItemIndex(int index);
    QAbstractButton *Item(int index) const;

signals:
    // The engineer or a setter selected another item.
    void Selected(int index);

private:
    QButtonGroup *m_group;
};

} // namespace plantforge
