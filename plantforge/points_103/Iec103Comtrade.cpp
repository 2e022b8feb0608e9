#include "plantforge/points_103/Iec103Comtrade.h"

#include "plantforge/framework/NamedControl.h"

#include <QCheckBox>
#include <QRadioButton>

namespace plantforge::iec103 {

ComtradeControls ComtradeControls::Make(QWidget *parent, const std::function<void()> &changed)
{
    ComtradeControls c;
    c.box = makeNamed<QCheckBox>(parent, "CheckBoxComtrade",
                                 QStringLiteral("Insert in Comtrade file"));
    c.off = makeNamed<QRadioButton>(parent, "RBOff", QStringLiteral("Off"));
    c.on = makeNamed<QRadioButton>(parent, "RBOn", QStringLiteral("On"));
    // Not exclusive by themselves: both stay unchecked for a text of neither state.
    for (QRadioButton *b : {c.off, c.on}) {
        b->setAutoExclusive(false);
        b->hide();
    }
    c.SetEnabled(false);
    QRadioButton *off = c.off, *on = c.on;
    // The buttons follow the box, also when a record sets it.
    QObject::connect(c.box, &QCheckBox::toggled, c.box, [off, on](bool checked) {
        off->setVisible(checked);
        on->setVisible(checked);
    });
    QObject::connect(c.box, &QCheckBox::clicked, c.box, [changed] { changed(); });
    QObject::connect(on, &QRadioButton::clicked, on, [off, on, changed] {
        on->setChecked(true);
        off->setChecked(false);
        changed();
    });
    QObject::connect(off, &QRadioButton::clicked, off, [off, on, changed] {
        off->setChecked(true);
        on->setChecked(false);
        changed();
    });
    return c;
}

void ComtradeControls::SetEnabled(bool enable) const
{
    for (QWidget *w : std::initializer_list<QWidget *>{box, off, on})
        w->setEnabled(enable);
}

QString ComtradeControls::RestState() const
{
    return on->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void ComtradeControls::ShowRestState(const QString &text) const
{
    const QString t = text.trimmed();
    on->setChecked(t == QLatin1String("1") || t == QLatin1String("-1") ||
                   t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    off->setChecked(t == QLatin1String("0") ||
                    t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
}

} // namespace plantforge::iec103
