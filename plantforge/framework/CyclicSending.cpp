#include "plantforge/framework/CyclicSending.h"

#include "plantforge/framework/NamedControl.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace plantforge {

namespace {

bool isTrueText(const QString &text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == u"1" || t == u"-1";
}

} // namespace

CyclicSending CyclicSending::Make(QWidget *radios, QWidget *numbers)
{
    CyclicSending s;
    s.delta = makeNamed<QRadioButton>(radios, "RadioDelta", QStringLiteral("Delta"));
    s.cyclic = makeNamed<QRadioButton>(radios, "RadioCiclic", QStringLiteral("Cyclic"));
    s.cyclesLabel = makeNamed<QLabel>(numbers, "LabelNumCicli", QStringLiteral("Num. Cicle"));
    s.cycles = makeNamed<QComboBox>(numbers, "ComboBoxNumCicli");
    for (int i = 1; i <= 30; ++i)
        s.cycles->addItem(QString::number(i));
    return s;
}

QString CyclicSending::CyclicText() const
{
    return cyclic->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void CyclicSending::ShowCyclic(const QString &text) const
{
    (isTrueText(text) ? cyclic : delta)->setChecked(true);
}

QString CyclicSending::CyclesText() const
{
    return QString::number(std::max(0, cycles->currentIndex()) + 1);
}

bool CyclicSending::ShowCycles(platform::db::Connection &db, const QString &text) const
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    cycles->setCurrentIndex(int(std::clamp<long long>(ok ? v : 1, 1, 30) - 1));
    const bool cyclicPlant = isTrueText(QString::fromStdString(
        db.scalar("SELECT InvioCiclicoMisure FROM PARAMETRI_GENERALI").toText()));
    const bool shown = cyclicPlant && cyclic->isChecked();
    cycles->setVisible(shown);
    cyclesLabel->setVisible(shown);
    return cyclicPlant;
}

} // namespace plantforge
