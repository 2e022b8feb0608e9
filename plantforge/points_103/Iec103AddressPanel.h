// The 103 address of an object as both IEC 103 bases edit it: the line, link address, common
// address, type identification, function type and information number with "Private", and
// "Included in GI". The panel makes the controls (the base lays them out), binds their columns
// and runs the checks of the address before a save.
#pragma once

#include "plantforge/framework/FormBinding.h"
#include "plantforge/points_103/Iec103Block.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

class Iec103AddressPanel : public QObject
{
    Q_OBJECT
public:
    // The controls are made in `parent`, disabled; `changed` runs on the engineer's edits of the
    // line and "Private" (the base watches the other controls itself).
    Iec103AddressPanel(platform::db::Connection &db, QWidget *parent,
                       std::function<void()> changed);

    // ID_LINEA (default "0"), SLAVE_ADDR and COMM_ADDR, kept as the next object's defaults, then
    // TYPE_IDENT, INFO_NUMBER and FUN_TYPE: the line is loaded before its link addresses.
    static std::span<const Binding> Bindings();

    // The lists of type identification, information number and function type.
    void Offer(const QStringList &types, const QStringList &infs, const QStringList &funs);
    // The lines of the types `accepts` takes; none chosen.
    void FillLines(const std::function<bool(int type)> &accepts);
    // Every control, for enabling.
    std::vector<QWidget *> Controls() const;

    // PROTOCOLS.ID and TYPE of the chosen line; 0 for none.
    int LineId() const;
    int LineType() const;
    // The address as typed; valid once the checks have passed.
    iec103::Address Shown() const;

    // The checks of a save, each showing its message: a line (20); a link address (1001), a type
    // (1073), a function type (1074, typed outside 0..255: 1083) and an information number
    // (1075; 1082); on a master line a common address (38; outside 1..254: 1069).
    bool CheckLine(QWidget *form);
    bool CheckChoices(QWidget *form);
    bool CheckCommonAddress(QWidget *form);

    // Runs after a change of line, once its link addresses are listed.
    std::function<void()> OnLineChanged;

    // The columns' readers and writers.
    QString GetLineIdText();
    void SetLineIdText(const QString &text);
    QString GetSlaveAddrText();
    void SetSlaveAddrText(const QString &text);
    QString GetCommAddrText();
    void SetCommAddrText(const QString &text);
    QString GetTypeIdentText();
    void SetTypeIdentText(const QString &text);
    QString GetInfoNumberText();
    void SetInfoNumberText(const QString &text);
    QString GetFunTypeText();
    void SetFunTypeText(const QString &text);

    QLabel *LabelLine = nullptr, *LabelSlaveAddr = nullptr, *LabelCommAddr = nullptr,
           *LabelTypeId = nullptr, *LabelFunType = nullptr, *LabelInfoNumb = nullptr;
    QComboBox *CBLine = nullptr, *CBSlaveAddr = nullptr, *ComboBoxTypeIdent = nullptr,
              *ComboBoxFunType = nullptr, *ComboBoxInfoNumb = nullptr;
    QLineEdit *EditCommAddr = nullptr;
    QCheckBox *CBPrivate = nullptr, *CheckBoxGI = nullptr;

private:
    void lineChanged();
    void privateClicked();
    void showTyped();
    bool refuse(QWidget *form, int message);

    platform::db::Connection &m_db;
    std::function<void()> m_changed;
    bool m_funTyped = false, m_infTyped = false;
    iec103::LineList m_lines;
    iec103::ChoiceList m_typeIdent, m_funType, m_infoNumber;
};

} // namespace plantforge
