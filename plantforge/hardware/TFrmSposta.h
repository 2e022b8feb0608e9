// "Move Card": moves one card to a free position of the same or another rack.
#pragma once

#include "plantforge/hardware/CardTypeTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace platform::db {
class Connection;
}

namespace plantforge {

class TFrmSposta : public QDialog
{
    Q_OBJECT

public:
    // `kind` is the opening editor's rack kind: a small RTU offers only its own card slots.
    TFrmSposta(platform::db::Connection &db, RackKind kind, QWidget *parent = nullptr);

    // The card to move; looks up its ID_SCHEDA and fills the source and destination.
    void setSource(int rack, int slot);
    long long SourceCardId() const { return m_sourceCardId; }

    void ComboBoxTelaiChange(int index);
    void BtnOkClick();

private:
    void setRange(int rack);

    platform::db::Connection &m_db;
    RackKind m_kind;
    long long m_sourceCardId = 0;
    int m_sourceRack = 0;
    int m_sourceSlot = 0;
    QLineEdit *m_editPos = nullptr;
    QLineEdit *m_editPosPart = nullptr;
    QSpinBox *m_upDown = nullptr;
    QLabel *m_sourceText = nullptr;
    QComboBox *m_racks = nullptr;
};

} // namespace plantforge
