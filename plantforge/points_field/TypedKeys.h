// The keys an edit of a serial point editor takes from the keyboard: a typed character outside
// its set, a second decimal separator or a character past the typing limit is dropped. A pasted
// text is not filtered (only held to the limit): the editor checks it when the record is saved.
// A value the form shows from the plant is shown whole.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace plantforge {

class TypedKeys : public QObject
{
    Q_OBJECT
public:
    // `characters`: those typed; `oneSeparator`: "." or "," once, while the text has neither;
    // `typedLength`: 0 for no limit.
    static void Install(QLineEdit *edit, const QString &characters, int typedLength = 0,
                        bool oneSeparator = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TypedKeys(QLineEdit *edit, const QString &characters, int typedLength, bool oneSeparator);

    QLineEdit *m_edit;
    QString m_characters;
    int m_typedLength;
    bool m_oneSeparator;
};

// Digits, and "-" with `sign`.
QString DigitKeys(bool sign = false);

} // namespace plantforge
