// An edit of a number the form stores: keys outside the number's characters never reach it,
// and it gives its column the number it reads as ("." or "," as the decimal separator under
// any locale), so a typed "1,5" is stored as 1.5.
#pragma once

#include <QLineEdit>

#include <limits>
#include <optional>

namespace plantforge {

class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum class Keys {
        Digits,  // "0"-"9"
        Signed,  // and "-"
        Decimal, // and one "." or ","
    };
    // `integer`: the stored number has no decimals.
    NumberEdit(QWidget *parent, const QString &name, Keys keys, bool integer, int maxLength = 0);

    // The column's text: the number read, or empty (NULL) for an empty edit or a text that
    // holds none (the form refuses such a text before its save).
    QString StoredText();
    void ShowText(const QString &text);
    // The values the column holds (a decimal edit's; an integer edit holds a whole number of
    // 32 bits).
    void SetRange(double min, double max);
    // Empty, or a number of the edit's kind and range.
    bool HoldsNumber() const;
    std::optional<double> Value() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Keys m_keys;
    bool m_integer;
    double m_min = -std::numeric_limits<double>::max();
    double m_max = std::numeric_limits<double>::max();
};

} // namespace plantforge
