// "Racks Configuration": the main rack and the 15 subracks of a normal RTU.
#pragma once

#include <QWidget>

#include <memory>

class QToolButton;

namespace platform::db {
class Connection;
}

namespace plantforge {

class CardFormRegistry;
class CardPictures;

class TFrmEquipPrimo : public QWidget
{
    Q_OBJECT

public:
    TFrmEquipPrimo(platform::db::Connection &db, const CardFormRegistry *cardForms,
                   QWidget *parent = nullptr);
    ~TFrmEquipPrimo() override;

    int SelectedRack() const { return m_selectedRack; }
    void RefreshRackButtons();
    // The pictures the subrack buttons show.
    const CardPictures &pictures() const { return *m_pictures; }

    void BitBtnTelBaseClick();
    void BitBtnSubClick(int rack);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    platform::db::Connection &m_db;
    const CardFormRegistry *m_cardForms;
    std::unique_ptr<CardPictures> m_pictures;
    int m_selectedRack = 0;
    QToolButton *m_subButtons[15] = {};
};

} // namespace plantforge
