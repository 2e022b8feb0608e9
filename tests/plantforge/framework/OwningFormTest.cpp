// A record editor that owns a service point: its rows and the point's share one transaction,
// and an editor lives in the main window's MDI area.
#include "PlantFixture.h"
#include "SinglePointEditor.h"

#include "plantforge/framework/TFrameDataProc.h"
#include "platform/core/Error.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace plantforge::test {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxHook;

// Writes its frame's points from AfterSave and forgets them once the save committed.
class EditorWithServicePoint : public SinglePointEditor
{
public:
    EditorWithServicePoint(platform::db::Connection &db)
        : SinglePointEditor(db), frame(new TFrameDataProc(db, ClientArea()))
    {}
    TFrameDataProc *frame;
    bool failAfterPoints = false;

protected:
    void AfterSave() override
    {
        frame->WritePendingPoints();
        if (failAfterPoints)
            throw platform::DbError("constraint failed");
    }
    void AfterCommit() override { frame->ForgetWrittenPoints(); }
};

TEST(OwningForm, PointsAreWrittenOnlyWithTheFormsRows)
{
    PlantFixture plant;
    MessageBoxHook boxes(Answer::Ok);
    QPointer<EditorWithServicePoint> form = new EditorWithServicePoint(plant.db());
    form->show();
    form->findChild<QAction *>(QStringLiteral("Add"))->trigger();
    const int point = form->frame->NewPoint(QStringLiteral("SINGLEPOINTINFORMATION"), false, 0,
                                            QStringLiteral("line status"));
    form->failAfterPoints = true;
    form->findChild<QAction *>(QStringLiteral("Apply"))->trigger();
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 0);
    EXPECT_EQ(TFrameDataProc::PendingPoints().count(point), 1u);

    form->failAfterPoints = false;
    form->findChild<QAction *>(QStringLiteral("Apply"))->trigger();
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 6);
    EXPECT_EQ(plant.count("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION"), 2); // form row + point
    EXPECT_EQ(TFrameDataProc::PendingPoints().count(point), 0u);
    delete form.data();
}

TEST(OwningForm, MdiChildAsksBeforeClosingItsWindow)
{
    PlantFixture plant;
    plant.db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, Descrizione) VALUES (1, 'one')");
    QMdiArea area;
    QPointer<SinglePointEditor> form = new SinglePointEditor(plant.db(), &area);
    QPointer<QMdiSubWindow> window = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_FALSE(window.isNull());
    window->show();
    form->findChild<QLineEdit *>(QStringLiteral("EditDescrizione"))->setText(QStringLiteral("x"));
    MessageBoxHook boxes(Answer::No);
    form->findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(boxes.boxes().size(), 1u);
    boxes.setAnswer(Answer::Yes);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(form.isNull());
}

} // namespace
} // namespace plantforge::test
