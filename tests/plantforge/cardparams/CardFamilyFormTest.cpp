// Each card family's form opened from the equipment editor, its controls driven key by key and
// click by click: Ok writes the parameter row and the points the controls show, Cancel nothing.
#include "CardFormFixture.h"

#include "plant/CardKinds.h"
#include "plant/Coverage.h"
#include "plantforge/cardparams/CommunicationCardForm.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QTabWidget>

#include <map>
#include <memory>
#include <vector>

namespace cardtest {
namespace {

class CardFamilyFormTest : public CardFormFixture
{
};

void showPage(QWidget *form, int page)
{
    auto *pages = find<QTabWidget>(form, QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(page);
}

TEST_F(CardFamilyFormTest, ConfigureIsOfferedExactlyForCardsWithAForm)
{
    addCard(0, 6, "ParametriScheda_GruppoRostig");
    addCard(1, 38, "ParametriScheda_GruppoFR");
    addCard(2, 27, "ParametriScheda_GruppoFrennETH");
    addCard(3, 7, nullptr); // every known card has a form now; an unknown type has none
    plantforge::TFrmEquipSubRid editor(db(), m_forms.get());
    const struct
    {
        int column;
        const char *action;
        bool enabled;
    } cases[] = {{0, "Configura1", true},
                 {1, "Configura1", true},
                 {2, "Configura1", true},
                 {3, "Configura1", false},
                 {7, "ConfiguraIlvar", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        editor.DrawGridClick(c.column);
        EXPECT_EQ(editor.findChild<QAction *>(QLatin1String(c.action))->isEnabled(), c.enabled);
    }
}

TEST_F(CardFamilyFormTest, EveryOfferedCardOpensTheFormOfItsFamily)
{
    // By card type, the form each type opened before the forms were keyed by the catalogue.
    const std::map<int, const char *> expected = {
        {1, "Tform_Ilvar_parms"},   {3, "Tform_par_sk"},          {5, "Tform_par_sk"},
        {6, "Tform_par_Rostig"},    {8, "Tfrm_parms_Velmar"},     {9, "Tform_par_Wistan"},
        {10, "Tform_par_sk"},       {11, "Tform_par_Sallem"},     {15, "Tfrm_parms_Velmar"},
        {16, "Tfrm_parms_Velmar"},  {17, "Tform_par_Tumbek"},     {18, "Tform_par_Frenneth"},
        {19, "Tform_par_sk"},       {20, "Tform_par_sk"},         {21, "Tform_par_Elkanbck"},
        {22, "Tform_par_Elkanbck"}, {23, "Tform_par_sk"},         {24, "Tform_par_Elkanbck"},
        {25, "Tform_par_Elkanbck"}, {26, "Tfrm_parms_Yorvel"},    {27, "Tform_par_Frenneth"},
        {28, "Tform_par_Tumbek"},   {29, "Tform_par_Frennbck"},   {30, "Tform_par_Frennbck"},
        {31, "Tform_par_Frennbck"}, {32, "Tform_par_Frennbck"},   {33, "Tform_par_Frenneth"},
        {34, "Tform_par_sk107"},    {35, "Tform_par_Frennbck"},   {36, "Tform_par_Frennbck"},
        {37, "Tform_par_sk"},       {38, "TFrmCnfParamSkHosket"}, {39, "TFrmCnfParamSkHosket"},
        {40, "Tform_par_sk"},       {41, "Tform_par_Tumbek"},     {44, "Tform_par_Frenneth"},
        {45, "Tform_par_Frennbck"}, {46, "Tform_par_Frennbck"},
    };
    int slot = 0;
    for (const plant::CardKind &k : plant::kCardKinds) {
        SCOPED_TRACE(k.type);
        const plantforge::CardFormFactory *factory = m_forms->find(k.type);
        const auto it = expected.find(k.type);
        ASSERT_EQ(factory != nullptr, it != expected.end());
        if (!factory)
            continue;
        const long long card =
            k.type == 1 ? cpuCard() : addCard(slot++ % 7, k.type, k.parameterTable);
        std::unique_ptr<QDialog> dialog((*factory)(db(), card, k.type, nullptr));
        auto *window = dynamic_cast<plantforge::CardParamDialog *>(dialog.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->form()->objectName().toStdString(), it->second);
    }

    // The program's rows and the catalogue's cards cover each other: every card the editors
    // name has a form, a communication card through its form mode, the others through a row.
    std::vector<int> named, rows;
    for (const plant::CardKind &k : plant::kCardKinds) {
        plantforge::CommunicationCardForm::Mode mode{};
        if (k.label && *k.label && !plantforge::CommunicationCardForm::ModeOf(k.type, mode))
            named.push_back(k.type);
    }
    for (const plantforge::CardParamFormRow &r : plantforge::CardParamFormRows())
        rows.push_back(r.type);
    const plant::Coverage c = plant::CompareCodes(named, rows);
    EXPECT_EQ(c.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(c.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(c.twice, std::vector<int>{});
}

TEST_F(CardFamilyFormTest, RostigOkWritesTheRowAndTheDiagnosticPoint)
{
    const long long card = addCard(3, 6, "ParametriScheda_GruppoRostig");
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(3, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("Tform_par_Rostig"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Rostig Parameters"));
        click(find<QCheckBox>(&form, QStringLiteral("CBExp")));
        click(find<QCheckBox>(&form, QStringLiteral("CB50Hz")));
        for (int i = 0; i < 3; ++i)
            click(find<QAbstractButton>(&form, QStringLiteral("BtnUpRelInp1")));
        click(find<QAbstractButton>(&form, QStringLiteral("RadioGroupType1_1")));
        click(find<QAbstractButton>(&form, QStringLiteral("RBClose1")));
        for (int i = 0; i < 2; ++i)
            click(find<QAbstractButton>(&form, QStringLiteral("BtnUpDur1")));
        EXPECT_EQ(find<QLineEdit>(&form, QStringLiteral("EditDur1"))->text(),
                  QStringLiteral("150"));
        // Criterion 2 stays a state criterion: its duration is hidden and keeps 50.
        EXPECT_FALSE(find<QLineEdit>(&form, QStringLiteral("EditDur2"))->isVisible());
        showPage(&form, 1);
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonWtt"));
        retype(inFrame<QLineEdit>(&form, "frame_generic_fault5", "EditDescr"),
               QStringLiteral("Rostig 4 fault"));
        ok(&form);
    }));
    EXPECT_TRUE(boxes.boxes().empty());
    auto row = db().prepare("SELECT Espansione_16OAI_presente, EnableFilter50Hz, NumIngresso1, "
                            "TipoStato1, StatoRiposo_stato1, StatoRiposo_impulso1, "
                            "DurataMinimaImpulso1, NumIngresso2, TipoStato2, StatoRiposo_stato2, "
                            "DurataMinimaImpulso2 FROM ParametriScheda_GruppoRostig WHERE "
                            "ID_SCHEDA = ?");
    row.bindAll({card});
    ASSERT_TRUE(row.step());
    const long long expected[] = {1, -1, 3, 1, 1, 1, 150, 0, 0, 0, 50};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(row.column(i).toInt(), expected[i]) << row.columnName(i);
    auto point = db().prepare(
        "SELECT P.WTT, P.DESCRIZIONE, P.TIPOPUNTO, P.INDICESPI FROM SINGLEPOINTINFORMATION AS P, "
        "DIGITALEDIAGNOSTICA AS D WHERE P.ID = D.INDICESPI AND D.ID_SCHEDA = ? AND "
        "D.TIPOGUASTO = 0");
    point.bindAll({card});
    ASSERT_TRUE(point.step());
    EXPECT_TRUE(point.column(0).toBool());
    EXPECT_EQ(point.column(1).toText(), "Rostig 4 fault");
    EXPECT_EQ(point.column(2).toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST WHERE ID_PT = ?", {point.column(3)}), 6);
    EXPECT_FALSE(point.step());
}

TEST_F(CardFamilyFormTest, CancelWritesNothing)
{
    addCard(3, 6, "ParametriScheda_GruppoRostig");
    const std::string before = snapshot();
    ASSERT_TRUE(configure(3, [&](plantforge::CardParamForm &form) {
        click(find<QCheckBox>(&form, QStringLiteral("CBExp")));
        click(find<QAbstractButton>(&form, QStringLiteral("BtnUpRelInp2")));
        showPage(&form, 1);
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
        cancel(&form);
    }));
    EXPECT_EQ(snapshot(), before);
}

// "&Cancel" after a change asks question 500 on Yorvel (a frame change) and Velmar (a change of
// its own controls or of a frame); No keeps the form open, Yes closes it. The other forms, and
// these two without a change, close at once. Nothing is written either way.
TEST_F(CardFamilyFormTest, CancelAsksBeforeDroppingChangesOnlyWhereTheFormSaysSo)
{
    const struct
    {
        const char *name;
        int type;
        const char *table;
        int page;          // the page the changed control is on (-1: change nothing)
        const char *frame; // the frame whose "Used" is clicked; nullptr: `control`
        const char *control;
        bool asks;
    } cases[] = {
        {"YorvelFrame", 26, nullptr, -1, "frame_generic_fault2", "RadioButtonUsed", true},
        {"YorvelUnchanged", 26, nullptr, -1, nullptr, nullptr, false},
        {"VelmarOwnControl", 16, "ParametriScheda_GruppoVelmar", 0, nullptr, "CheckBoxLoad", true},
        {"VelmarFrame", 16, "ParametriScheda_GruppoVelmar", 1, "frame_generic_fault2",
         "RadioButtonUsed", true},
        {"VelmarUnchanged", 16, "ParametriScheda_GruppoVelmar", -1, nullptr, nullptr, false},
        {"SallemFrame", 11, nullptr, -1, "frame_generic_fault1", "RadioButtonUsed", false},
    };
    const QString question =
        QStringLiteral("Actual record has been modified but not saved.\nClose the window?");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM EQUIPAGGIAMENTO WHERE POSTOCARTA = 2");
        addCard(2, c.type, c.table);
        const std::string before = snapshot();
        platform::ui::MessageBoxHook boxes(platform::ui::Answer::No);
        bool openAfterNo = false, closedAfterYes = false;
        ASSERT_TRUE(configure(2, [&](plantforge::CardParamForm &form) {
            if (c.page >= 0)
                showPage(&form, c.page);
            if (c.frame)
                click(inFrame<QAbstractButton>(&form, c.frame, c.control));
            else if (c.control)
                click(find<QAbstractButton>(&form, QLatin1String(c.control)));
            cancel(&form);
            if (!c.asks)
                return;
            openAfterNo = form.isVisible();
            boxes.setAnswer(platform::ui::Answer::Yes);
            cancel(&form);
            closedAfterYes = !form.isVisible();
        }));
        if (c.asks) {
            ASSERT_EQ(boxes.boxes().size(), 2u);
            for (const platform::ui::ShownBox &box : boxes.boxes())
                EXPECT_EQ(box.text, question);
            EXPECT_TRUE(openAfterNo);
            EXPECT_TRUE(closedAfterYes);
        } else {
            EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(CardFamilyFormTest, VelmarRefusesAnImpedanceOutOfRangeAndWritesTheOneInRange)
{
    const long long card = addCard(2, 16, "ParametriScheda_GruppoVelmar");
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(2, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Velmar 2 poles Parameters"));
        auto *frame = find<QWidget>(&form, QStringLiteral("frame_generic_fault1"));
        EXPECT_FALSE(frame->isVisible());
        click(find<QCheckBox>(&form, QStringLiteral("CheckBoxLoad")));
        EXPECT_TRUE(frame->isVisible());
        auto *edit = find<QLineEdit>(&form, QStringLiteral("EditLoad"));
        for (const char *bad : {"399", "40001", ""}) {
            boxes.clear();
            retype(edit, QString::fromLatin1(bad));
            ok(&form);
            ASSERT_EQ(boxes.boxes().size(), 1u) << bad;
            EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Range for impedance is 400 to 40000"));
            EXPECT_EQ(snapshot(), before) << bad;
        }
        boxes.clear();
        retype(edit, QStringLiteral("12x00"));
        EXPECT_EQ(edit->text(), QStringLiteral("1200")); // digits only
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
        ok(&form);
    }));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT AbilitaImpCarico FROM ParametriScheda_GruppoVelmar WHERE Id_scheda = ?",
                    {card}),
              -1);
    EXPECT_EQ(count("SELECT ImpedenzaCarico FROM ParametriScheda_GruppoVelmar WHERE Id_scheda = ?",
                    {card}),
              1200);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ? AND "
                    "TIPOGUASTO = 3",
                    {card}),
              1);

    // Clearing the measurement stores no impedance and removes the load-impedance point.
    ASSERT_TRUE(configure(2, [&](plantforge::CardParamForm &form) {
        click(find<QCheckBox>(&form, QStringLiteral("CheckBoxLoad")));
        ok(&form);
    }));
    EXPECT_TRUE(
        value("SELECT ImpedenzaCarico FROM ParametriScheda_GruppoVelmar WHERE Id_scheda = ?",
              {card})
            .isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ?", {card}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

TEST_F(CardFamilyFormTest, WistanChecksItsSectionsInOrderThenWritesEverySection)
{
    const long long card = addCard(5, 9, "ParametriScheda_GruppoWistan");
    const std::string before = snapshot();
    platform::ui::MessageBoxHook boxes;
    ASSERT_TRUE(configure(5, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Wistan Parameters"));
        for (int s = 1; s <= 8; ++s) {
            showPage(&form, (s - 1) / 3);
            click(find<QAbstractButton>(&form, QStringLiteral("RB1Pole%1").arg(s)));
        }
        showPage(&form, 0);
        click(find<QAbstractButton>(&form, QStringLiteral("RB2Poles2")));
        click(find<QCheckBox>(&form, QStringLiteral("CBImpMeas2")));
        retype(find<QLineEdit>(&form, QStringLiteral("EditImp2")), QStringLiteral("399"));
        showPage(&form, 1);
        click(find<QAbstractButton>(&form, QStringLiteral("RB1PoleHalf5")));
        click(find<QCheckBox>(&form, QStringLiteral("CBImpMeas5")));
        retype(find<QLineEdit>(&form, QStringLiteral("EditImp5")), QStringLiteral("40001"));
        ok(&form);
        // Sections 2 and 5 are wrong: one message, for section 2, and nothing written.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Range for impedance is 400 to 40000"));
        EXPECT_EQ(snapshot(), before);
        showPage(&form, 0);
        retype(find<QLineEdit>(&form, QStringLiteral("EditImp2")), QStringLiteral("400"));
        showPage(&form, 1);
        retype(find<QLineEdit>(&form, QStringLiteral("EditImp5")), QStringLiteral("40000"));
        ok(&form);
    }));
    EXPECT_EQ(boxes.boxes().size(), 1u);
    auto row = db().prepare("SELECT TipoPilotaggioSez1, TipoPilotaggioSez2, TipoPilotaggioSez5, "
                            "AbilitaImpCaricoSez2, ImpedenzaCaricoSez2, AbilitaImpCaricoSez5, "
                            "ImpedenzaCaricoSez5, AbilitaImpCaricoSez8, ImpedenzaCaricoSez8 FROM "
                            "ParametriScheda_GruppoWistan WHERE Id_scheda = ?");
    row.bindAll({card});
    ASSERT_TRUE(row.step());
    const long long expected[] = {0, 2, 1, -1, 400, -1, 40000, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(row.column(i).toInt(), expected[i]) << row.columnName(i);
    EXPECT_TRUE(row.column(8).isNull());
}

// An impedance edit takes digits as keys, but a paste or a program's text can hold anything:
// a text that is not all a number of 400..40000 is refused, nothing written, and the number
// saved is stored as a number.
struct ImpedanceEdit
{
    const char *name;
    int column, cardType;
    const char *table, *measure, *edit, *stored;
    void (*prepare)(QWidget *form);
};

const ImpedanceEdit kImpedanceEdits[] = {
    {"Velmar", 2, 16, "ParametriScheda_GruppoVelmar", "CheckBoxLoad", "EditLoad", "ImpedenzaCarico",
     [](QWidget *) {}},
    {"Wistan", 5, 9, "ParametriScheda_GruppoWistan", "CBImpMeas1", "EditImp1",
     "ImpedenzaCaricoSez1",
     [](QWidget *form) {
         for (int s = 1; s <= 8; ++s) {
             showPage(form, (s - 1) / 3);
             click(find<QAbstractButton>(form, QStringLiteral("RB1Pole%1").arg(s)));
         }
         showPage(form, 0);
     }},
};

TEST_F(CardFamilyFormTest, AnImpedanceThatIsNoWholeNumberIsRefusedAndANumberIsStored)
{
    for (const ImpedanceEdit &c : kImpedanceEdits) {
        SCOPED_TRACE(c.name);
        const long long card = addCard(c.column, c.cardType, c.table);
        const std::string before = snapshot();
        platform::ui::MessageBoxHook boxes;
        ASSERT_TRUE(configure(c.column, [&](plantforge::CardParamForm &form) {
            c.prepare(&form);
            click(find<QCheckBox>(&form, QLatin1String(c.measure)));
            auto *edit = find<QLineEdit>(&form, QLatin1String(c.edit));
            for (const auto &[name, pasted] : support::notWholeNumbers(QStringLiteral("400"))) {
                SCOPED_TRACE(name);
                boxes.clear();
                edit->setText(pasted);
                ok(&form);
                ASSERT_EQ(boxes.boxes().size(), 1u) << edit->text().toStdString();
                EXPECT_EQ(boxes.boxes()[0].text,
                          QStringLiteral("Range for impedance is 400 to 40000"));
                EXPECT_EQ(snapshot(), before);
            }
            boxes.clear();
            edit->setText(QStringLiteral("0400"));
            if (auto *frame = form.findChild<QWidget *>(QStringLiteral("frame_generic_fault1"));
                frame && frame->isVisible())
                click(inFrame<QAbstractButton>(&form, "frame_generic_fault1", "RadioButtonUsed"));
            ok(&form);
        }));
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(value(std::string("SELECT typeof(") + c.stored + ") || ' ' || " + c.stored +
                            " FROM " + c.table + " WHERE Id_scheda = ?",
                        {card})
                      .toText(),
                  "integer 400");
    }
}

TEST_F(CardFamilyFormTest, TumbekWritesItsCriterionAndDropsTheContactsPointWithItsCheck)
{
    const long long card = addCard(4, 28, "PARAMETRISCHEDA_GRUPPOTumbek");
    ASSERT_TRUE(configure(4, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zamrel Parameters"));
        click(find<QCheckBox>(&form, QStringLiteral("CBContacsCheck")));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault_contacs", "RadioButtonUsed"));
        click(find<QAbstractButton>(&form, QStringLiteral("BtnUpRelInp1")));
        click(find<QAbstractButton>(&form, QStringLiteral("RadioGroupType1_1")));
        ok(&form);
    }));
    auto row = db().prepare("SELECT CONTACTCHECK, NUMINGRESSO, TIPOSTATO, STATORIPOSO_STATO, "
                            "STATORIPOSO_IMPULSO, DURATAMINIMAIMPULSO FROM "
                            "PARAMETRISCHEDA_GRUPPOTumbek WHERE ID_SCHEDA = ?");
    row.bindAll({card});
    ASSERT_TRUE(row.step());
    const long long expected[] = {-1, 1, 1, 0, 0, 50};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row.column(i).toInt(), expected[i]) << row.columnName(i);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE TIPOGUASTO = 1"), 1);

    ASSERT_TRUE(configure(4, [&](plantforge::CardParamForm &form) {
        // Loaded as stored: a pulse criterion on input 1 with its contacts check.
        EXPECT_TRUE(find<QAbstractButton>(&form, QStringLiteral("RadioGroupType1_1"))->isChecked());
        EXPECT_EQ(find<QLineEdit>(&form, QStringLiteral("EditRelInp1"))->text(),
                  QStringLiteral("1"));
        click(find<QCheckBox>(&form, QStringLiteral("CBContacsCheck")));
        ok(&form);
    }));
    EXPECT_EQ(
        count("SELECT CONTACTCHECK FROM PARAMETRISCHEDA_GRUPPOTumbek WHERE ID_SCHEDA = ?", {card}),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
}

TEST_F(CardFamilyFormTest, CpuFormMakesItsPointsAndHidesWhatThePlantLacks)
{
    const long long cpu = cpuCard();
    ASSERT_GT(cpu, 0);
    db().execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = False, Alimentazione_ridondata = "
                 "False, US_Presente = False");
    db().execute("UPDATE PARAMETRI_GENERALI SET Sincr_orario = 0");
    ASSERT_TRUE(configure(7, [&](plantforge::CardParamForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvek Parameters"));
        EXPECT_EQ(form.frames().faults.size(), 43u);
        for (const char *hidden :
             {"frame_generic_fault4", "frame_generic_fault6", "frame_generic_fault2",
              "frame_generic_fault9", "frame_generic_fault19", "frame_generic_fault20"})
            EXPECT_TRUE(find<QWidget>(&form, QLatin1String(hidden))->isHidden()) << hidden;
        EXPECT_FALSE(find<QWidget>(&form, QStringLiteral("frame_generic_fault33"))->isHidden());
        // The database identity flag is a time-tagged point or none.
        EXPECT_FALSE(inFrame<QAbstractButton>(&form, "frame_generic_fault34", "RadioButtonUsed")
                         ->isEnabled());
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault5", "RadioButtonUsed"));
        click(inFrame<QAbstractButton>(&form, "frame_generic_fault34", "RadioButtonWtt"));
        ok(&form);
    }));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA WHERE ID_SCHEDA = ?", {cpu}), 2);
    auto kinds = db().prepare("SELECT D.TIPOGUASTO, P.WTT FROM DIGITALEDIAGNOSTICA AS D, "
                              "SINGLEPOINTINFORMATION AS P WHERE D.INDICESPI = P.ID ORDER BY "
                              "D.TIPOGUASTO");
    ASSERT_TRUE(kinds.step());
    EXPECT_EQ(kinds.column(0).toInt(), 5);
    EXPECT_FALSE(kinds.column(1).toBool());
    ASSERT_TRUE(kinds.step());
    EXPECT_EQ(kinds.column(0).toInt(), 125);
    EXPECT_TRUE(kinds.column(1).toBool());
}

} // namespace
} // namespace cardtest
