// The parameter forms of cards by card type; the equipment editors open a card's form through it.
#pragma once

#include <QHash>

#include <functional>

class QDialog;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge {

// Builds the modal parameter form of one card; the editor shows it and frees it. Type 1 is the
// CPU card ("C&onfigure Orvek Card").
using CardFormFactory = std::function<QDialog *(platform::db::Connection &db, long long cardId,
                                                int cardType, QWidget *parent)>;

class CardFormRegistry
{
public:
    // A later add for the same type replaces the earlier one.
    void add(int cardType, CardFormFactory factory);
    const CardFormFactory *find(int cardType) const;

private:
    QHash<int, CardFormFactory> m_factories;
};

} // namespace plantforge
