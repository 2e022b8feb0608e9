// Identification header and About box.
#include "PlantFixture.h"

#include "plantforge/plantparams/TFrmAbout.h"
#include "plantforge/plantparams/Tform_intestazione.h"
#include "platform/ui/MessageBoxHook.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace plantparamstest;
using platform::ui::Answer;
using platform::ui::MessageBoxHook;

namespace {

class Identification : public PlantFixture
{
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        db().execute("UPDATE PARAMETRIGENERALI_IDENTIFICAZIONE SET MatricolaApp = 'M1', "
                     "Impianto = 'Roma Nord', Localita = 'Roma', Autore = 'Rossi', "
                     "Azienda_Dip = 'Ing', Data_Creaz = '01/02/2026', Tensione = '150kV', "
                     "Note_ParStaz = 'line one\nline two'");
    }
    std::string header()
    {
        auto other = platform::db::Connection::open(path().toStdString());
        auto row = other.prepare("SELECT MatricolaApp, Impianto, Localita, Autore, "
                                 "Azienda_Dip, Data_Creaz, Tensione, Note_ParStaz FROM "
                                 "PARAMETRIGENERALI_IDENTIFICAZIONE");
        row.step();
        std::string out;
        for (int i = 0; i < 8; ++i)
            out += row.column(i).toText() + (i < 7 ? "|" : "");
        return out;
    }
};

TEST_F(Identification, ShowsHeaderVersionAndProductCode)
{
    plantforge::Tform_intestazione form(db());
    const std::pair<const char *, const char *> shown[] = {
        {"EditDevReg", "M1"}, {"EditImp", "Roma Nord"}, {"EditLoc", "Roma"},
        {"EditAut", "Rossi"}, {"EditDep", "Ing"},       {"EditDate", "01/02/2026"},
        {"EditVolt", "150kV"}};
    for (auto [name, value] : shown)
        EXPECT_EQ(find<QLineEdit>(&form, name)->text(), value) << name;
    EXPECT_EQ(find<QTextEdit>(&form, "MemoNote")->toPlainText(), "line one\nline two");
    EXPECT_EQ(find<QLabel>(&form, "LabelProductCode")->text(), "418.903.725-B2-KX");
    EXPECT_EQ(find<QLabel>(&form, "LabelVersion")->text(), "1.12.00");
    EXPECT_FALSE(form.IsModified());
}

TEST_F(Identification, OkWritesEveryColumnAndCloses)
{
    plantforge::Tform_intestazione form(db());
    form.show();
    setText(&form, "EditImp", "Milano 'Sud'");
    setText(&form, "EditVolt", "");
    find<QTextEdit>(&form, "MemoNote")->setPlainText("new");
    click(&form, "ButtonOk");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(header(), "M1|Milano 'Sud'|Roma|Rossi|Ing|01/02/2026||new");
}

TEST_F(Identification, CloseQuestionFollowsTheSevenEditsOnly)
{
    struct Case
    {
        const char *name;
        std::function<void(QWidget *)> edit;
        bool asks;
    } const cases[] = {
        {"TodayAsks", [](QWidget *f) { click(f, "ButtonToday"); }, true},
        {"NotesOnlyDoesNotAsk",
         [](QWidget *f) { find<QTextEdit>(f, "MemoNote")->setPlainText("x"); }, false},
        {"NothingDoesNotAsk", [](QWidget *) {}, false},
    };
    const std::string before = header();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        plantforge::Tform_intestazione form(db());
        form.show();
        c.edit(&form);
        MessageBoxHook hook(Answer::No);
        click(&form, "ButtonCancel");
        EXPECT_EQ(hook.boxes().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(form.isVisible(), c.asks);
        hook.setAnswer(Answer::Yes);
        form.close();
        EXPECT_EQ(header(), before);
    }
}

TEST_F(Identification, RegistrationNumberHoldsTenCharacters)
{
    plantforge::Tform_intestazione form(db());
    auto *edit = find<QLineEdit>(&form, "EditDevReg");
    edit->clear();
    QTest::keyClicks(edit, "ABCDEFGHIJK");
    EXPECT_EQ(edit->text(), "ABCDEFGHIJ");
}

TEST(About, ShowsNameVersionAndProductCode)
{
    plantforge::TFrmAbout about;
    EXPECT_EQ(about.windowTitle(), QGuiApplication::applicationDisplayName());
    EXPECT_EQ(find<QLabel>(&about, "LabelProduct")->text(), "VRNO RTU");
    EXPECT_EQ(find<QLabel>(&about, "LabelDescription")->text(), "Plant configuration software.");
    EXPECT_EQ(find<QLabel>(&about, "LabelVersion")->text(), "1.12.00");
    EXPECT_EQ(find<QLabel>(&about, "LabelProductCode")->text(), "418.903.725-B2-KX");
}

} // namespace
