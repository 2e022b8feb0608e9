#include "plantforge/iec61850/TFormProgressIMportIed.h"

#include "../import/ImportFixture.h"
#include "platform/ui/MessageBoxHook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace importtest;

namespace {

// What the window showed each time its bar moved.
struct Seen
{
    bool visible;
    QString caption;
    QString name;
    int value;
    int maximum;
};


// A model of n measurements, all in one dataset, selected.
TIedConfig largeModel(int n, TextMap &selection)
{
    TIedConfig model;
    for (int i = 0; i < n; ++i) {
        const std::string v = "LD0/GGIO1$MX$AnIn" + std::to_string(i) + "$mag.f";
        model.VarNames.push_back(v);
        model.VarKind[v] = "M_MF";
        model.DataSets["LD0/LLN0$DS"].push_back(v);
        selection[v] = "LD0/LLN0$DS";
    }
    return model;
}

} // namespace

TEST(ProgressWindow, ShowsEachIedsNameAndProgressThenCloses)
{
    support::TemplateCopy plant;
    TFormProgressIMportIed *form = FormProgressIMportIed();
    EXPECT_EQ(form->objectName(), QString("FormProgressIMportIed"));
    EXPECT_EQ(form->windowTitle(), QString("IED Import"));
    EXPECT_EQ(form->LabelDescrImpIed->text(), QString("Import IED: "));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->TimerStart->isActive());

    std::vector<Seen> seen;
    QObject::connect(form->ProgressBarImport, &QProgressBar::valueChanged, form, [&](int value) {
        seen.push_back({form->isVisible(), form->windowTitle(), form->LabelIEDName->text(), value,
                        form->ProgressBarImport->maximum()});
    });
    TextMap selection;
    const TIedConfig large = largeModel(400, selection);
    StartIedImport(plant.db(), "BIG", 7, large, selection, {}, {}, {});
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form->lastOutcome().ok());
    ASSERT_GE(seen.size(), 399u);
    for (const Seen &s : seen) {
        EXPECT_TRUE(s.visible);
        EXPECT_EQ(s.name, QString("BIG"));
        EXPECT_EQ(s.maximum, 400);
    }
    EXPECT_EQ(seen.back().value, 399);
    EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM EXP_FCDA WHERE IED_ID = 7"), 400);

    // A second IED in a row: the window fills and closes again, with the new name.
    seen.clear();
    const TIedConfig small = smallModel();
    const TextMap none;
    StartIedImport(plant.db(), "E1", 5, small, none, {}, {}, {}); // empty selection still runs
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->lastOutcome().ok());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().name, QString("E1"));
    EXPECT_EQ(form->ProgressBarImport->maximum(), 0);
    QObject::disconnect(form->ProgressBarImport, nullptr, form, nullptr);
}

// The window has no close box and no button: neither Escape nor a close request ends it, before
// its timer has started the import or while the import runs, so the IED is always imported.
TEST(ProgressWindow, NoKeyOrCloseRequestEndsTheWindowBeforeItsImportHasRun)
{
    struct Case
    {
        const char *name;
        bool whileRunning;
        bool escape; // else a close request, as the window manager sends
    } cases[] = {
        {"EscapeBeforeTheTimer", false, true},
        {"CloseBeforeTheTimer", false, false},
        {"EscapeWhileRunning", true, true},
        {"CloseWhileRunning", true, false},
    };
    for (const Case &c : cases) {
        support::TemplateCopy plant;
        TFormProgressIMportIed *form = FormProgressIMportIed();
        // True when the request reached the window while it was shown.
        const auto ask = [form, &c] {
            if (!form->isVisible())
                return false;
            if (c.escape) {
                QTest::keyClick(form, Qt::Key_Escape);
            } else {
                QCloseEvent close;
                QCoreApplication::sendEvent(form, &close);
            }
            return true;
        };
        bool asked = false, hiddenWhileMoving = false;
        QObject::connect(form->ProgressBarImport, &QProgressBar::valueChanged, form, [&](int) {
            if (c.whileRunning && !asked)
                asked = ask();
            hiddenWhileMoving = hiddenWhileMoving || !form->isVisible();
        });
        if (!c.whileRunning)
            QTimer::singleShot(0, form, [&] { asked = ask(); });
        TextMap selection;
        const TIedConfig model = largeModel(50, selection);
        StartIedImport(plant.db(), "E1", 7, model, selection, {}, {}, {});
        QObject::disconnect(form->ProgressBarImport, nullptr, form, nullptr);
        EXPECT_TRUE(asked) << c.name;
        EXPECT_FALSE(hiddenWhileMoving) << c.name;
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_TRUE(form->lastOutcome().ok()) << c.name;
        EXPECT_EQ(count(plant.db(), "SELECT COUNT(*) FROM EXP_FCDA WHERE IED_ID = 7"), 50)
            << c.name;
        QTest::qWait(150); // no timer of an import that did not run fires into the next one
    }
}

TEST(ProgressWindow, FailedImportIsReportedAndLeavesThePlantAsItWas)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    const TIedConfig model = smallModel();
    const TextMap selection = {{kPos, kDs1}, {kHz, kDs1}};
    StartIedImport(db, "E1", 5, model, selection, {}, {}, {});
    ASSERT_TRUE(FormProgressIMportIed()->lastOutcome().ok());
    const auto before = fcdaRows(db, 5);
    ASSERT_EQ(before.size(), 6u);

    db.executeScript("CREATE TRIGGER refuse BEFORE INSERT ON RCB_LIST BEGIN SELECT RAISE(ABORT, 'no'); END");
    platform::ui::MessageBoxHook boxes;
    const TextSet reports = {"LD0/LLN0$urcb"};
    StartIedImport(db, "E1", 5, model, {{kHz, kDs1}}, reports, {}, {});
    EXPECT_FALSE(FormProgressIMportIed()->isVisible());
    EXPECT_EQ(FormProgressIMportIed()->lastOutcome().status, ImportOutcome::Status::Failed);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QString("ERROR"));
    EXPECT_EQ(boxes.boxes()[0].text, QString("Error importing E1 ied"));
    EXPECT_EQ(boxes.boxes()[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(fcdaRows(db, 5), before);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM RCB_LIST"), 0);
}

TEST(ProgressWindow, IedsOfOneRunAreCommittedTogetherAndAFailureIsReportedAlone)
{
    support::TemplateCopy plant;
    auto &db = plant.db();
    const TIedConfig model = smallModel();
    const TextMap selection = {{kPos, kDs1}, {kHz, kDs1}};
    const TextSet reports = {"LD0/LLN0$urcb"};
    db.executeScript("CREATE TRIGGER refuse BEFORE INSERT ON RCB_LIST WHEN NEW.IED_ID = 2 BEGIN "
                     "SELECT RAISE(ABORT, 'no'); END");
    platform::ui::MessageBoxHook boxes;
    auto reader = plant.other();
    std::vector<ImportOutcome::Status> outcomes;
    {
        IedImportRun run(db);
        for (int id : {1, 2, 3}) {
            StartIedImport(db, "E" + std::to_string(id), id, model, selection, reports, {}, {}, &run);
            EXPECT_FALSE(FormProgressIMportIed()->isVisible());
            outcomes.push_back(FormProgressIMportIed()->lastOutcome().status);
        }
        EXPECT_EQ(count(reader, "SELECT COUNT(*) FROM EXP_FCDA"), 0);
        ASSERT_TRUE(run.commit().ok());
    }
    EXPECT_EQ(outcomes, (std::vector<ImportOutcome::Status>{ImportOutcome::Status::Done, ImportOutcome::Status::Failed,
                                                            ImportOutcome::Status::Done}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QString("Error importing E2 ied"));
    EXPECT_EQ(fcdaRows(reader, 1).size(), 6u);
    EXPECT_TRUE(fcdaRows(reader, 2).empty());
    // IED 3's points follow IED 1's: the undone IED 2 leaves no gap in the numbering.
    EXPECT_EQ(count(reader, "SELECT COUNT(*) FROM EXP_FCDA WHERE IED_ID = 3 AND ID_TS IN (3, 4)"), 6);
    EXPECT_EQ(count(reader, "SELECT COUNT(*) FROM RCB_LIST WHERE IED_ID = 2"), 0);
}
