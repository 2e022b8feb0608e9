// The drawing of one rack with its card commands: the base of the rack and small-RTU editors.
#pragma once

#include "plantforge/hardware/CardTypeTable.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QPainter;

namespace platform::db {
class Connection;
}

namespace plantforge {

class CardFormRegistry;
class CardPictures;
class RackCards;

class EquipmentEditor : public QDialog
{
    Q_OBJECT

public:
    ~EquipmentEditor() override;

    int SubrackIndex() const { return m_rack; }
    RackKind rackKind() const { return m_kind; }
    // The cell of a grid column, in the grid's own coordinates.
    QRect cellRect(int column) const;
    int columnCount() const;
    int currentColumn() const { return m_current; }

    // The grid's handlers.
    void DrawGridClick(int column);
    void DrawGridDblClick();
    void DrawGridKeyUp(int key);
    void paintCell(QPainter &painter, int column, const QRect &cell, bool focused) const;

    void Inserisci1Click();
    void Elimina1Click();
    void Configura1Click();
    void ConfiguraIlvarClick();
    void Sposta1Click();
    void View1Click();

protected:
    // `cardForms` may be null: then no card has a parameter form yet.
    EquipmentEditor(platform::db::Connection &db, int rack, RackKind kind,
                    const CardFormRegistry *cardForms, QWidget *parent);

private:
    enum class Column { CardSlot, Cpu, SecondCpu, Gps, PowerSupply, SecondPowerSupply };
    Column columnRole(int column) const;
    int cpuSlot() const;
    void readHardwareFlags();
    void disableCardCommands();
    // Whether the card type has a parameter form: its configure command is offered only then.
    bool hasCardForm(int type) const;
    void openCardForm(long long cardId, int type);
    void refresh();

    platform::db::Connection &m_db;
    int m_rack;
    RackKind m_kind;
    const CardFormRegistry *m_cardForms;
    std::unique_ptr<RackCards> m_cards;
    std::unique_ptr<CardPictures> m_pictures;
    bool m_cpuRedundant = false;
    bool m_gpsPresent = false;
    bool m_powerRedundant = false;
    int m_current = 0;

    QWidget *m_grid = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_insert = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_configure = nullptr;
    QAction *m_configureCpu = nullptr;
    QAction *m_move = nullptr;
    QAction *m_view = nullptr;
};

} // namespace plantforge
