// Wistan card form: ParametriScheda_GruppoWistan and two diagnostic points.
#include "plantforge/cardparams/Tform_par_Wistan.h"

#include "plantforge/cardparams/CardFormLayout.h"
#include "plantforge/cardparams/Tframe_dig_diag_treat.h"
#include "plantforge/core/Messages.h"
#include "plantforge/core/WholeNumber.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace plantforge {

namespace {

constexpr int kImpedanceRange = 34;

// Each section's load type and measurement; the impedance, NULL while the measurement is off,
// is bound in the constructor.
constexpr RadioCode kLoad1[] = {{"RB1Pole1", 0}, {"RB1PoleHalf1", 1}, {"RB2Poles1", 2}};
constexpr RadioCode kLoad2[] = {{"RB1Pole2", 0}, {"RB1PoleHalf2", 1}, {"RB2Poles2", 2}};
constexpr RadioCode kLoad3[] = {{"RB1Pole3", 0}, {"RB1PoleHalf3", 1}, {"RB2Poles3", 2}};
constexpr RadioCode kLoad4[] = {{"RB1Pole4", 0}, {"RB1PoleHalf4", 1}, {"RB2Poles4", 2}};
constexpr RadioCode kLoad5[] = {{"RB1Pole5", 0}, {"RB1PoleHalf5", 1}, {"RB2Poles5", 2}};
constexpr RadioCode kLoad6[] = {{"RB1Pole6", 0}, {"RB1PoleHalf6", 1}, {"RB2Poles6", 2}};
constexpr RadioCode kLoad7[] = {{"RB1Pole7", 0}, {"RB1PoleHalf7", 1}, {"RB2Poles7", 2}};
constexpr RadioCode kLoad8[] = {{"RB1Pole8", 0}, {"RB1PoleHalf8", 1}, {"RB2Poles8", 2}};
// No nominal impedance while the section's measurement is off; NULL shows "0".
constexpr BindingColumn impedance(const char *column, const char *measure)
{
    return emptyShows(onlyWhile(text(column), measure), "0");
}
constexpr Binding kSectionBindings[] = {
    {"RB1Pole1", u"", radioCodes("TipoPilotaggioSez1", kLoad1)},
    {"CBImpMeas1", u"", yesNo("AbilitaImpCaricoSez1")},
    {"EditImp1", u"", impedance("ImpedenzaCaricoSez1", "CBImpMeas1")},
    {"RB1Pole2", u"", radioCodes("TipoPilotaggioSez2", kLoad2)},
    {"CBImpMeas2", u"", yesNo("AbilitaImpCaricoSez2")},
    {"EditImp2", u"", impedance("ImpedenzaCaricoSez2", "CBImpMeas2")},
    {"RB1Pole3", u"", radioCodes("TipoPilotaggioSez3", kLoad3)},
    {"CBImpMeas3", u"", yesNo("AbilitaImpCaricoSez3")},
    {"EditImp3", u"", impedance("ImpedenzaCaricoSez3", "CBImpMeas3")},
    {"RB1Pole4", u"", radioCodes("TipoPilotaggioSez4", kLoad4)},
    {"CBImpMeas4", u"", yesNo("AbilitaImpCaricoSez4")},
    {"EditImp4", u"", impedance("ImpedenzaCaricoSez4", "CBImpMeas4")},
    {"RB1Pole5", u"", radioCodes("TipoPilotaggioSez5", kLoad5)},
    {"CBImpMeas5", u"", yesNo("AbilitaImpCaricoSez5")},
    {"EditImp5", u"", impedance("ImpedenzaCaricoSez5", "CBImpMeas5")},
    {"RB1Pole6", u"", radioCodes("TipoPilotaggioSez6", kLoad6)},
    {"CBImpMeas6", u"", yesNo("AbilitaImpCaricoSez6")},
    {"EditImp6", u"", impedance("ImpedenzaCaricoSez6", "CBImpMeas6")},
    {"RB1Pole7", u"", radioCodes("TipoPilotaggioSez7", kLoad7)},
    {"CBImpMeas7", u"", yesNo("AbilitaImpCaricoSez7")},
    {"EditImp7", u"", impedance("ImpedenzaCaricoSez7", "CBImpMeas7")},
    {"RB1Pole8", u"", radioCodes("TipoPilotaggioSez8", kLoad8)},
    {"CBImpMeas8", u"", yesNo("AbilitaImpCaricoSez8")},
    {"EditImp8", u"", impedance("ImpedenzaCaricoSez8", "CBImpMeas8")},
};

} // namespace

Tform_par_Wistan::Tform_par_Wistan(platform::db::Connection &db, long long cardId, QWidget *parent)
    : CardParamForm(db, cardId,
                    Design{"Tform_par_Wistan", QStringLiteral("Wistan Parameters"),
                           "ParametriScheda_GruppoWistan", false},
                    parent)
{
    using Fault = Tframe_generic_fault::Fault;
    auto *pages = new QTabWidget(ClientArea());
    pages->setObjectName(QStringLiteral("PageControl1"));
    const QString table = ParamTable();
    const int firstOfPage[] = {0, 3, 6, kSections};
    const char *pageCaptions[] = {"Sections 1..3", "Sections 4..6", "Sections 7..8"};
    for (int p = 0; p < 3; ++p) {
        auto *page = new QWidget(pages);
        auto *layout = new QHBoxLayout(page);
        for (int s = firstOfPage[p]; s < firstOfPage[p + 1]; ++s) {
            const QString n = QString::number(s + 1);
            auto *box = new QGroupBox(QStringLiteral("Section ") + n, page);
            box->setObjectName(QStringLiteral("GroupBoxSection") + n);
            auto *grid = new QGridLayout(box);
            grid->addWidget(new QLabel(QStringLiteral("Load Type"), box), 0, 0);
            const std::pair<const char *, const char *> captions[] = {
                {"RB1Pole", "1 Pole"}, {"RB1PoleHalf", "1 Pole and 1/2"}, {"RB2Poles", "2 Poles"}};
            int row = 1;
            for (auto [name, caption] : captions) {
                auto *r = new QRadioButton(QString::fromLatin1(caption), box);
                r->setObjectName(QLatin1String(name) + n);
                grid->addWidget(r, row++, 0, 1, 2);
            }
            Section &sec = m_sections[std::size_t(s)];
            sec.measure = new QCheckBox(QStringLiteral("Load Impedance Measurement"), box);
            sec.measure->setObjectName(QStringLiteral("CBImpMeas") + n);
            sec.label = new QLabel(QStringLiteral("Nominal Load Impedance (ohm)"), box);
            sec.label->setObjectName(QStringLiteral("LabelImp") + n);
            sec.impedance = new QLineEdit(box);
            sec.impedance->setObjectName(QStringLiteral("EditImp") + n);
            sec.impedance->setMaxLength(5);
            sec.impedance->setMaximumWidth(70);
            sec.impedance->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), sec.impedance));
            sec.range = new QLabel(QStringLiteral("(400..40k)"), box);
            sec.range->setObjectName(QStringLiteral("LabelRange") + n);
            grid->addWidget(sec.measure, row++, 0, 1, 2);
            grid->addWidget(sec.label, row++, 0, 1, 2);
            grid->addWidget(sec.impedance, row, 0);
            grid->addWidget(sec.range, row, 1);
            grid->setRowStretch(row + 1, 1);
            layout->addWidget(box);

            connect(sec.measure, &QCheckBox::toggled, this, &Tform_par_Wistan::CBImpMeas1Click);
        }
        pages->addTab(page, QString::fromLatin1(pageCaptions[p]));
    }
    auto *diagnostic = new QWidget(pages);
    auto *frames = new QWidget(diagnostic);
    cardlayout::stackFrames(
        frames,
        {addFault(frames, Fault{"frame_generic_fault5", u"Card Diagnostic", 0, u"Card Diagnostic"}),
         addFault(frames, Fault{"frame_generic_fault1", u"1/n Fault", 2, u"1/n fault"})});
    cardlayout::besideTreatment(diagnostic, frames,
                                addTreatment(diagnostic, "frame_dig_diag_treat1", false));
    pages->addTab(diagnostic, QStringLiteral("Diagnostica"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(pages);
    BindControls(table, kSectionBindings);
    CBImpMeas1Click();
    LoadParams();
}

void Tform_par_Wistan::CBImpMeas1Click()
{
    for (const Section &s : m_sections)
        for (QWidget *w : std::initializer_list<QWidget *>{s.label, s.impedance, s.range})
            w->setVisible(s.measure->isChecked());
}

bool Tform_par_Wistan::ValidateBeforeFrames()
{
    // The first wrong section alone is reported; nothing is written.
    for (const Section &s : m_sections) {
        if (!s.measure->isChecked())
            continue;
        if (!WholeNumber::parse(s.impedance->text(), 400, 40000)) {
            ShowErrorMessage(kImpedanceRange, this);
            return false;
        }
    }
    return true;
}

} // namespace plantforge
