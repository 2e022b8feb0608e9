// General parameters: the plant block's rules, the save and the diagnostic clean-up.
#include "CellParmFixture.h"
#include "support/PastedNumbers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <clocale>
#include <cstdio>

using namespace plantparamstest;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

namespace {

TEST_F(CellParm, IdentificationTypesAndAmendmentVersion)
{
    struct Case
    {
        const char *name;
        int protVers, type;
        bool enabled0, enabled1, enabled2;
        const char *checked;
    } const cases[] = {
        {"Amendment1OnlyIoa", 1, 0, true, false, false, "RBType0"},
        {"Amendment2Ioa", 2, 0, true, true, true, "RBType0"},
        {"CaIoaCannotBeLowered", 2, 1, false, true, true, "RBType1"},
        {"LineCaIoaOnlyItself", 2, 2, false, false, true, "RBType2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE PARAMETRI_GENERALI SET ProtVers = ?, Tipo_Identificazione = ?",
                     {c.protVers, c.type});
        auto form = open();
        EXPECT_EQ(find<QLabel>(form.get(), "LabelAmendmentVersion")->text(),
                  QString::number(c.protVers));
        EXPECT_EQ(find<QRadioButton>(form.get(), "RBType0")->isEnabled(), c.enabled0);
        EXPECT_EQ(find<QRadioButton>(form.get(), "RBType1")->isEnabled(), c.enabled1);
        EXPECT_EQ(find<QRadioButton>(form.get(), "RBType2")->isEnabled(), c.enabled2);
        EXPECT_TRUE(find<QRadioButton>(form.get(), c.checked)->isChecked());
        EXPECT_FALSE(form->IsModified());
    }
}

TEST_F(CellParm, RaisedIdentificationTypeIsSaved)
{
    auto form = open();
    click(form.get(), "RBType2");
    EXPECT_TRUE(form->IsModified());
    EXPECT_TRUE(ok(*form).empty());
    EXPECT_EQ(general("Tipo_Identificazione").toInt(), 2);
}

TEST_F(CellParm, DeselectTimeout)
{
    struct Case
    {
        const char *name;
        int stored;
        int clicks;
        const char *shown;
        long long written;
    } const cases[] = {
        {"CheckingShowsTwenty", 0, 1, "20", 20},
        {"UncheckingWritesZero", 45, 1, nullptr, 0},
        {"CheckThenUncheckWritesZero", 0, 2, nullptr, 0},
        {"KeptWhenUntouched", 45, 0, "45", 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE PARAMETRI_GENERALI SET TmoDeselect = ?", {c.stored});
        auto form = open();
        auto *box = find<QCheckBox>(form.get(), "CBDeselect");
        auto *edit = find<QLineEdit>(form.get(), "EditDeselect");
        EXPECT_EQ(box->isChecked(), c.stored != 0);
        for (int i = 0; i < c.clicks; ++i)
            box->click();
        EXPECT_EQ(edit->isHidden(), !box->isChecked());
        EXPECT_EQ(find<QLabel>(form.get(), "EditDeselectLabel")->isHidden(), !box->isChecked());
        if (c.shown) {
            EXPECT_EQ(edit->text(), c.shown);
        }
        EXPECT_TRUE(ok(*form).empty());
        EXPECT_EQ(general("TmoDeselect").toInt(), c.written);
    }
}

TEST_F(CellParm, SmallRtuCannotChangeRedundancy)
{
    for (int rtuType : {1, 2}) {
        SCOPED_TRACE(rtuType);
        db().execute("UPDATE PARAMETRI_GENERALI SET Rtu_type = ?", {rtuType});
        auto form = open();
        EXPECT_EQ(find<QCheckBox>(form.get(), "CheckBoxCPU")->isEnabled(), rtuType != 2);
        EXPECT_EQ(find<QCheckBox>(form.get(), "CheckBoxPW")->isEnabled(), rtuType != 2);
        EXPECT_TRUE(find<QCheckBox>(form.get(), "CheckBoxUS")->isEnabled());
    }
}

TEST_F(CellParm, HardwareSwitchedOffTakesItsDiagnosticPoints)
{
    struct Case
    {
        const char *name;
        std::vector<const char *> clicks;
        const char *remainingPoints; // SINGLEPOINTINFORMATION.ID left
        long long addressRows;       // IEC_ADDR_LIST rows left
    } const cases[] = {
        {"CpuRedundancyOff", {"CheckBoxCPU"}, "3,4,5,6,7", 30},
        {"PowerRedundancyOff", {"CheckBoxPW"}, "1,2,4,5,6,7", 36},
        {"UsOffAlsoEndsGpsSynchronisation", {"CheckBoxUS"}, "1,2,3,6,7", 30},
        {"GpsSourceLeft", {"RadioButtonSNTP"}, "1,2,3,4,6,7", 36},
        {"NothingSwitchedOff", {"CheckBoxSpont"}, "1,2,3,4,5,6,7", 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        addDiagnosticPoints();
        db().execute("UPDATE PARAMETRI_GENERALI SET Sincr_orario = 1, SNPT_ADDR = '10.0.0.1'");
        db().execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = -1, "
                     "Alimentazione_ridondata = -1, US_Presente = -1");
        auto form = open();
        for (const char *name : c.clicks)
            click(form.get(), name);
        EXPECT_TRUE(ok(*form).empty());
        EXPECT_EQ(read("SELECT group_concat(ID, ',') FROM (SELECT ID FROM "
                       "SINGLEPOINTINFORMATION ORDER BY ID)")
                      .toText(),
                  c.remainingPoints);
        EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), c.addressRows);
        // The diagnostic rows themselves stay.
        EXPECT_EQ(count("SELECT COUNT(*) FROM DIGITALEDIAGNOSTICA"), 7);
    }
}

TEST_F(CellParm, SavesPlantBlockAsNumbersUnderCommaLocale)
{
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // scripts/install-deps generates this locale; without it the case would prove nothing.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr);
    char decimal[8];
    std::snprintf(decimal, sizeof decimal, "%.1f", 0.5);
    ASSERT_STREQ(decimal, "0,5");
    const QLocale qtDefault;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));

    db().execute("UPDATE PARAMETRI_GENERALI SET Fuso_Orario = 5.0");
    {
        auto form = open();
        auto *tz = find<QLineEdit>(form.get(), "EditTimeZone");
        EXPECT_FALSE(tz->isEnabled());
        EXPECT_EQ(tz->text(), "+5:00");
        click(form.get(), "EditTimeZoneUp");
        EXPECT_EQ(tz->text(), "+5:30");
        find<QComboBox>(form.get(), "ComboBoxLocalScada")->setCurrentIndex(2);
        find<QComboBox>(form.get(), "ComboBoxTrendDest")->setCurrentIndex(6);
        click(form.get(), "CheckBoxPrinter");
        click(form.get(), "RadioButton132Col");
        click(form.get(), "RadioButton60Hz");
        click(form.get(), "CheckBoxSpont");
        setText(form.get(), "EditSyncLoseInt", "1440");
        EXPECT_TRUE(ok(*form).empty());
    }
    EXPECT_EQ(read("SELECT typeof(Fuso_Orario) FROM PARAMETRI_GENERALI").toText(), "real");
    EXPECT_DOUBLE_EQ(general("Fuso_Orario").toDouble(), 5.30);
    EXPECT_EQ(general("Scada_locale").toInt(), 2);
    EXPECT_EQ(general("TREND_SCADA").toInt(), 6);
    EXPECT_EQ(general("stampante_presente").toInt(), -1);
    EXPECT_EQ(general("Colonne_Stampa").toInt(), 132);
    EXPECT_EQ(general("Tipo_stampante").toInt(), 0);
    EXPECT_EQ(general("Freq_rete").toInt(), 60);
    EXPECT_EQ(general("InitSpont").toInt(), -1);
    EXPECT_EQ(read("SELECT typeof(Sync_lose_int) FROM PARAMETRI_GENERALI").toText(), "integer");
    EXPECT_EQ(general("Sync_lose_int").toInt(), 1440);
    // The group that is never shown writes back what it loaded.
    EXPECT_EQ(general("TmCiclicoMisure").toInt(), 10);
    EXPECT_EQ(general("InvioCiclicoMisure").toInt(), 0);
    {
        auto again = open();
        EXPECT_EQ(find<QLineEdit>(again.get(), "EditTimeZone")->text(), "+5:30");
        EXPECT_FALSE(find<QGroupBox>(again.get(), "GroupBoxPrinter")->isHidden());
    }
    QLocale::setDefault(qtDefault);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(CellParm, PrinterGroupFollowsPrinterUsedAndLanStaysDisabled)
{
    auto form = open();
    auto *group = find<QGroupBox>(form.get(), "GroupBoxPrinter");
    EXPECT_TRUE(group->isHidden());
    click(form.get(), "CheckBoxPrinter");
    EXPECT_FALSE(group->isHidden());
    EXPECT_FALSE(find<QRadioButton>(form.get(), "RadioButtonLanPrint")->isEnabled());
    EXPECT_TRUE(find<QGroupBox>(form.get(), "GroupBoxTelemeasurement")->isHidden());
}

TEST_F(CellParm, CloseAsksOnlyWhileModified)
{
    {
        auto form = open();
        form->show();
        MessageBoxHook hook(Answer::No);
        click(form.get(), "ButtonCancel");
        EXPECT_TRUE(hook.boxes().empty());
        EXPECT_FALSE(form->isVisible());
    }
    auto form = open();
    form->show();
    click(form.get(), "CheckBoxSpont");
    MessageBoxHook hook(Answer::No);
    click(form.get(), "ButtonCancel");
    ASSERT_EQ(hook.boxes().size(), 1u);
    EXPECT_EQ(hook.boxes()[0].text,
              "Actual record has been modified but not saved.\nClose the window?");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(general("InitSpont").toInt(), 0);
    hook.setAnswer(Answer::Yes);
    click(form.get(), "ButtonCancel");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(general("InitSpont").toInt(), 0);
}

} // namespace

namespace {

TEST_F(CellParm, DatabaseErrorRollsTheWholeSaveBack)
{
    addDiagnosticPoints();
    db().executeScript("UPDATE CONFIGHW_CELLA SET CPU_ridondata = -1;"
                       "CREATE TRIGGER refuse_cell BEFORE UPDATE ON CONFIGHW_CELLA "
                       "BEGIN SELECT RAISE(ABORT, 'cell row refused'); END;");
    auto form = open();
    form->show();
    click(form.get(), "CheckBoxSpont");
    click(form.get(), "CheckBoxCPU");
    const auto boxes = ok(*form);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("cell row refused"));
    EXPECT_EQ(boxes[0].icon, platform::ui::Icon::Error);
    // The columns written before the refusal are rolled back with it.
    EXPECT_EQ(general("InitSpont").toInt(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 7);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->IsModified());
    MessageBoxHook hook(Answer::Yes);
    form->close();
}

// An octet's key filter also filters a paste: what is saved is four numbers of 0..255 and dots,
// never a sign or a group separator that a locale's number reading lets through.
TEST_F(CellParm, APastedOctetThatIsNoNumberNeverReachesTheSavedAddress)
{
    std::vector<support::PastedText> texts = support::notWholeNumbers();
    texts.push_back({"Sign", QStringLiteral("+1")});
    texts.push_back({"GroupSeparator", QStringLiteral("1,2")});
    const QRegularExpression octet(QStringLiteral("^(25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])$"));
    for (const auto &[name, pasted] : texts) {
        SCOPED_TRACE(name);
        {
            auto form = open();
            click(form.get(), "RadioButtonSNTP");
            for (int i = 1; i <= 4; ++i)
                setText(form.get(), ("FrameEditIpSnpt_" + std::to_string(i)).c_str(),
                        QString::number(10 + i));
            auto *first = find<QLineEdit>(form.get(), "FrameEditIpSnpt_1");
            first->setFocus();
            first->selectAll();
            QGuiApplication::clipboard()->setText(pasted);
            first->paste();
            EXPECT_TRUE(octet.match(first->text()).hasMatch()) << first->text().toStdString();
            EXPECT_TRUE(ok(*form).empty());
        }
        const QStringList parts = QString::fromStdString(general("SNPT_ADDR").toText()).split(u'.');
        ASSERT_EQ(parts.size(), 4);
        for (const QString &p : parts)
            EXPECT_TRUE(octet.match(p).hasMatch()) << p.toStdString();
        EXPECT_EQ(parts.mid(1), (QStringList{"12", "13", "14"}));
    }
}

} // namespace
