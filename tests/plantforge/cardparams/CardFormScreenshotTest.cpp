// Pictures of the card forms on a 1024x600 screen, for review: every family's form, with its
// buttons and frames in view.
#include "CardFormFixture.h"
#include "support/Screenshot.h"

#include "plantforge/cardparams/CommunicationCardForm.h"
#include "plantforge/cardparams/DiagnosticCardForm.h"
#include "plantforge/cardparams/Tform_Ilvar_parms.h"
#include "plantforge/cardparams/Tform_par_Rostig.h"
#include "plantforge/cardparams/Tform_par_Tumbek.h"
#include "plantforge/cardparams/Tform_par_Wistan.h"
#include "plantforge/cardparams/Tfrm_parms_Velmar.h"

#include <QScrollArea>
#include <QTabWidget>

namespace cardtest {
namespace {

class CardFormScreenshotTest : public CardFormFixture
{
};

TEST_F(CardFormScreenshotTest, EveryFamilyFitsASmallScreen)
{
    db().execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = True, US_Presente = True, "
                 "Alimentazione_ridondata = True");
    db().execute("UPDATE PARAMETRI_GENERALI SET Sincr_orario = 1");
    const long long haspel = addCard(0, 3, "ParametriScheda_GruppoHaspel");
    const long long rostig = addCard(1, 6, "ParametriScheda_GruppoRostig");
    const long long frenn = addCard(2, 29, "ParametriScheda_GruppoFrennETH");
    const long long frenneth = addCard(4, 27, "ParametriScheda_GruppoFrennETH");
    const long long velmar = addCard(5, 16, "ParametriScheda_GruppoVelmar");
    const long long wistan = addCard(6, 9, "ParametriScheda_GruppoWistan");
    const long long tumbek = addCard(7, 28, "PARAMETRISCHEDA_GRUPPOTumbek");
    struct Case
    {
        const char *name;
        std::function<plantforge::CardParamForm *()> make;
        std::function<void(plantforge::CardParamForm &)> show;
    } const cases[] = {
        {"card-form-haspel",
         [&] {
             return new plantforge::DiagnosticCardForm(
                 db(), haspel, 3, *plantforge::DiagnosticCardForm::ForCardType(3));
         },
         [](plantforge::CardParamForm &f) {
             click(inFrame<QAbstractButton>(&f, "frame_generic_fault5", "RadioButtonUsed"));
         }},
        {"card-form-rostig", [&] { return new plantforge::Tform_par_Rostig(db(), rostig); },
         [](plantforge::CardParamForm &f) {
             find<QTabWidget>(&f, QStringLiteral("PageControl1"))->setCurrentIndex(1);
             click(inFrame<QAbstractButton>(&f, "frame_generic_fault5", "RadioButtonUsed"));
             click(inFrame<QAbstractButton>(&f, "frame_generic_fault1", "RadioButtonWtt"));
         }},
        {"card-form-frennbck",
         [&] {
             plantforge::CommunicationCardForm::Mode mode{};
             plantforge::CommunicationCardForm::ModeOf(29, mode);
             return new plantforge::CommunicationCardForm(db(), frenn, 29, mode);
         },
         [](plantforge::CardParamForm &f) {
             for (const char *frame :
                  {"frame_generic_fault5", "frame_generic_fault1", "frame_generic_fault2"})
                 click(inFrame<QAbstractButton>(&f, frame, "RadioButtonUsed"));
         }},
        {"card-form-frenneth",
         [&] {
             plantforge::CommunicationCardForm::Mode mode{};
             plantforge::CommunicationCardForm::ModeOf(27, mode);
             return new plantforge::CommunicationCardForm(db(), frenneth, 27, mode);
         },
         [](plantforge::CardParamForm &f) {
             click(inFrame<QAbstractButton>(&f, "frame_generic_fault5", "RadioButtonUsed"));
             click(inFrame<QAbstractButton>(&f, "FrameServiceTc1", "CB_TC"));
             click(inFrame<QAbstractButton>(&f, "FrameServiceTc2", "CB_TC"));
         }},
        {"card-form-cpu", [&] { return new plantforge::Tform_Ilvar_parms(db(), cpuCard()); },
         [](plantforge::CardParamForm &f) {
             find<QTabWidget>(&f, QStringLiteral("PageControl1"))->setCurrentIndex(2);
             for (const char *frame : {"frame_generic_fault19", "frame_generic_fault20",
                                       "frame_generic_fault21", "frame_generic_fault33"})
                 click(inFrame<QAbstractButton>(&f, frame, "RadioButtonWtt"));
         }},
        // The texts kept only while their box is on, shown with the box on.
        {"card-form-velmar", [&] { return new plantforge::Tfrm_parms_Velmar(db(), velmar, 16); },
         [](plantforge::CardParamForm &f) { click(find<QAbstractButton>(&f, QStringLiteral("CheckBoxLoad"))); }},
        {"card-form-wistan", [&] { return new plantforge::Tform_par_Wistan(db(), wistan); },
         [](plantforge::CardParamForm &f) { click(find<QAbstractButton>(&f, QStringLiteral("CBImpMeas1"))); }},
        {"card-form-tumbek",
         [&] { return new plantforge::Tform_par_Tumbek(db(), tumbek, 28); },
         [](plantforge::CardParamForm &f) {
             click(find<QAbstractButton>(&f, QStringLiteral("CBContacsCheck")));
             click(find<QAbstractButton>(&f, QStringLiteral("RadioGroupType1_1")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<plantforge::CardParamForm> form(c.make());
        form->resize(1024, 600);
        form->show();
        c.show(*form);
        const support::Shot shot = support::grabInScreen(form.get(), QLatin1String(c.name));
        ASSERT_FALSE(shot.path.isEmpty());
        for (const char *name : {"ButtonOk", "ButtonCancel"}) {
            auto *button = find<QAbstractButton>(form.get(), QLatin1String(name));
            const QRect at(button->mapTo(form.get(), QPoint()), button->size());
            EXPECT_TRUE(shot.visible.contains(at)) << name;
        }
        // The controls fit without scrolling sideways; what is taller scrolls.
        auto *scroll = find<QScrollArea>(form.get(), QStringLiteral("ScrollClientArea"));
        EXPECT_LE(scroll->widget()->minimumSizeHint().width(), shot.visible.width()) << c.name;
    }
}

} // namespace
} // namespace cardtest
