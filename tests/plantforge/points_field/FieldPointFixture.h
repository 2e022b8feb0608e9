// The shared point-editor fixture with lines and cards added by SQL, opening the serial point
// editors as their menu items do.
#pragma once

#include "plantforge/framework/PointEditorFixture.h"
#include "plantforge/points_field/FieldPointEditors.h"

#include <ostream>

namespace plantforge::test {

template <class Case> auto PrintTo(const Case &c, std::ostream *os) -> decltype(c.name, void())
{
    *os << c.name;
}

class FieldPointTest : public PointEditorTest
{
public:
    void SetUp() override
    {
        PointEditorTest::SetUp();
        db().execute("DELETE FROM Equipaggiamento");
    }

    // A line of `type` bound to port `port` of a four-line card at (subrack, slot); its id.
    long long line(int type, int subrack = 0, int slot = 2, int port = 0, int cardType = 5)
    {
        db().execute("INSERT INTO Equipaggiamento (IndiceSubtelaio, idTipoScheda, PostoCarta) "
                     "VALUES (?,?,?)",
                     {subrack, cardType, slot});
        const long long card = db().lastInsertId();
        db().execute("INSERT INTO PROTOCOLS (TYPE) VALUES (?)", {type});
        const long long id = db().lastInsertId();
        db().execute("INSERT INTO PARMS_BIND_Elkan (ID_PROT, ID_SK, LINE_Elkan) VALUES (?,?,?)",
                     {id, card, port});
        return id;
    }

    // The editor the main menu's item opens; the item must be shown and enabled.
    template <class Form> Form *fromMenu(const char *item)
    {
        const MenuEntry *entry = menuEntry(item);
        if (entry) {
            EXPECT_FALSE(entry->has(MenuEntry::Disabled) || entry->has(MenuEntry::Hidden)) << item;
        }
        return fromEntry<Form>(entry, item, &registerFieldPointEditors);
    }
};

} // namespace plantforge::test
