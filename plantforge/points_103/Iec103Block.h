// What the IEC 103 object editors share besides their base: the line and link-address lists,
// the function type and information number lists that turn into typed entries with "Private",
// and the rule that an object's 103 address (line, link address, common address, FUN, INF) is
// used by one object only.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge::iec103 {

inline constexpr int kMasterLineType = 17;

// The lines of the line list, by entry.
class LineList
{
public:
    // Fills `combo` with the lines bound to ports of four-line serial cards that `accepts`;
    // none is chosen.
    void Fill(platform::db::Connection &db, QComboBox &combo,
              const std::function<bool(int type)> &accepts);
    // PROTOCOLS.ID and TYPE of an entry; 0 for none.
    int IdOf(int entry) const;
    int TypeOf(int entry) const;
    // The entry of a line; -1 when the list does not hold it.
    int EntryOf(int lineId) const;

private:
    std::vector<int> m_ids, m_types;
    std::map<int, int> m_entries;
};

// The link addresses of a line's remote devices, in table order; none chosen.
void FillLinkAddresses(platform::db::Connection &db, QComboBox &combo, int lineId);

// A list whose entries store their own text, or, while "Private" is checked, a typed text.
struct ChoiceList
{
    QComboBox *combo = nullptr;
    QStringList values;

    void Offer(const QStringList &items);
    // The stored text: the chosen value, the typed text in free entry, empty for none.
    QString Text() const;
    // Shows a stored text; false when it is no value of the list (it is then typed).
    bool Show(const QString &text);
    // Free entry while `typed`, a pick list otherwise (keeping a listed choice).
    void SetTyped(bool typed);
    bool Chosen() const;
};

// The 103 address of an object, as the checks compare it.
struct Address
{
    long long line = 0, link = 0, common = 0, fun = 0, inf = 0;
};

// Whether the address is free: no row of `others` holds it, and of `own` only the row whose
// `ownKey` is `key` (a new object: none). Each clash shows its box; false when one did.
bool AddressIsFree(platform::db::Connection &db, QWidget *parent, const Address &a,
                   const std::vector<const char *> &others, const char *own, const char *ownKey,
                   const QString &key);

// The function types an information number range accepts, and the refusal's text after the INF.
struct FunInfRule
{
    int firstInf, lastInf;
    std::span<const int> funs;
    const char *refusal;
};

// The refusal's text of a FUN/INF pair under `rules` (the first rule of the INF decides); empty
// when the pair is accepted or no rule names the INF.
QString FunInfRefusal(std::span<const FunInfRule> rules, long long inf, long long fun);

// The refusal of a FUN/INF pair in its "ERROR" box; true when the pair is accepted.
bool CheckFunInf(std::span<const FunInfRule> rules, QWidget *parent, long long inf, long long fun);

} // namespace plantforge::iec103
