// A single point made through the main window's menu, reopened, deleted.
#include "plantforge/shell/ShellFixture.h"

#include "plantforge/core/EditorRegistry.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/points_local/LocalPointEditors.h"
#include "plantforge/points_local/Tform_ts_semplice.h"
#include "plantforge/framework/Tfrm_base_punti.h"
#include "plantforge/shell/TFormMain.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {

using plantforge::Tform_ts_semplice;

template <class W> W *child(QWidget *form, const char *name)
{
    W *w = form->findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void act(QWidget *form, const char *name)
{
    QAction *a = form->findChild<QAction *>(QLatin1String(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}

// Clicks `position` in the picker that "Select Position" opens; tells whether it was taken.
bool pickPosition(QWidget *form, int position)
{
    auto taken = std::make_shared<bool>(true);
    QTimer::singleShot(0, [taken, position] {
        auto *picker =
            qobject_cast<plantforge::Tfrm_base_punti *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        *taken = picker->IsOccupied(position);
        const QPoint o = picker->CellOrigin(position);
        picker->PaintBoxPuntiMouseDown(o.x() + 5, o.y() + 5);
        picker->accept();
    });
    child<QAbstractButton>(form, "ButtonSelPos")->click();
    QApplication::processEvents();
    return *taken;
}

Tform_ts_semplice *openFromMenu(plantforge::TFormMain &main)
{
    main.TimerCheckMenuTimer();
    EXPECT_TRUE(main.menuItem(QStringLiteral("MonitorDirection1"))->isEnabled());
    QAction *item = main.menuItem(QStringLiteral("LocalSPNormal"));
    EXPECT_TRUE(item && item->isEnabled());
    if (!item)
        return nullptr;
    EXPECT_EQ(item->text(), QStringLiteral("Normal"));
    item->trigger();
    const auto windows = main.mdiArea()->subWindowList();
    if (windows.size() != 1)
        return nullptr;
    return qobject_cast<Tform_ts_semplice *>(windows.first()->widget());
}

void closeEditor(Tform_ts_semplice *editor)
{
    QPointer<QWidget> alive(editor);
    child<QAbstractButton>(editor, "ButtonOk")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(LocalPointMenu, SinglePointMadeReopenedAndDeletedThroughTheMenu)
{
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(
        QStringLiteral("a.mdb"),
        "DELETE FROM Equipaggiamento;"
        "INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, IndiceSubtelaio, idTipoScheda, "
        "PostoCarta) VALUES (7, 0, 1, 3, 3);"
        "UPDATE PARAMETRI_GENERALI SET ProtVers = 1, Tipo_Identificazione = 0;");
    plantforge::SessionValues::reset();
    platform::ui::MessageBoxHook boxes;
    auto main = std::make_unique<plantforge::TFormMain>(tree.options());
    plantforge::registerLocalPointEditors(main->editors());
    main->show(); // editors load their first record when shown
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    ASSERT_TRUE(main->OpenPlant(plant));

    Tform_ts_semplice *editor = openFromMenu(*main);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Single TS - Single Point Information"));
    act(editor, "Add");
    child<QPlainTextEdit>(editor, "MemoDescr")->setPlainText(QStringLiteral("feeder 4 breaker"));
    child<QComboBox>(editor, "ComboBoxSk")->setCurrentIndex(0);
    EXPECT_FALSE(pickPosition(editor, 5));
    child<QLineEdit>(editor, "EditPointIndex")->setText(QStringLiteral("300"));
    child<QAbstractButton>(editor, "RBClosed")->setChecked(true);
    child<QAbstractButton>(editor, "CBCent")->setChecked(true);
    child<QAbstractButton>(editor, "CBEvent")->setChecked(true);
    act(editor, "Apply");
    EXPECT_TRUE(boxes.boxes().empty());
    closeEditor(editor);

    editor = openFromMenu(*main);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(editor, "MemoDescr")->toPlainText(),
              QStringLiteral("feeder 4 breaker"));
    EXPECT_EQ(child<QComboBox>(editor, "ComboBoxSk")->currentText(),
              QStringLiteral("Cell[0]Subrack[1]Slot[4]"));
    EXPECT_EQ(child<QLineEdit>(editor, "EditPos")->text(), QStringLiteral(" A - 6"));
    EXPECT_EQ(child<QLineEdit>(editor, "EditPointIndex")->text(), QStringLiteral("300"));
    EXPECT_TRUE(child<QRadioButton>(editor, "RBClosed")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(editor, "CBEvent")->isChecked());

    {
        auto db = platform::db::Connection::open(plant.toStdString());
        const auto n = [&](const std::string &sql) { return db.scalar(sql).toInt(); };
        EXPECT_EQ(n("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION WHERE Descrizione = "
                    "'feeder 4 breaker' AND WTT = 0"),
                  1);
        EXPECT_EQ(n("SELECT COUNT(*) FROM TS_SEMPLICE AS T, SINGLEPOINTINFORMATION AS S WHERE "
                    "T.INDICESPI = S.ID AND T.TSS_StatoRiposo = 1"),
                  1);
        EXPECT_EQ(n("SELECT COUNT(*) FROM OCCUPAZIONEPOSIZIONEPUNTI AS O, TS_SEMPLICE AS T "
                    "WHERE O.ID_OCCUPAZIONE = T.ID_OCCUPAZIONE AND O.ID_SCHEDA = 7 AND "
                    "O.POSIZIONE = 5"),
                  1);
        EXPECT_EQ(n("SELECT COUNT(*) FROM IEC_ADDR_LIST AS L, SINGLEPOINTINFORMATION AS S "
                    "WHERE L.ID_PT = S.INDICESPI AND L.IEC_ADDR = 300 AND L.TIPO_PT = 1"),
                  6);
        EXPECT_EQ(n("SELECT TREAT FROM IEC_ADDR_LIST WHERE CENTRO = 0"), 2);
    }

    act(editor, "Delete");
    {
        auto db = platform::db::Connection::open(plant.toStdString());
        for (const char *table : {"SINGLEPOINTINFORMATION", "TS_SEMPLICE",
                                  "OCCUPAZIONEPOSIZIONEPUNTI", "IEC_ADDR_LIST"})
            EXPECT_EQ(db.scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt(), 0) << table;
    }
    act(editor, "Add");
    child<QComboBox>(editor, "ComboBoxSk")->setCurrentIndex(0);
    EXPECT_FALSE(pickPosition(editor, 5));
    EXPECT_EQ(child<QLineEdit>(editor, "EditPos")->text(), QStringLiteral(" A - 6"));
    main->mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.boxes().size(), 1u); // the close question of the unsaved new record
}

// Every "From Local" entry of the newer kinds opens its own editor, one at a time.
TEST(LocalPointMenu, EveryLocalEntryOpensItsEditor)
{
    const struct
    {
        const char *item, *objectName, *caption;
    } entries[] = {
        {"LocalSPDigNormal", "frm_telemis_digit", "Digital Telemeasurement - Measured Value"},
        {"LocalSPDigWtt", "frm_telemis_digit_wtt",
         "Digital Telemeasurement - Measured Value with Time-Tag"},
        {"LocalAnaSTNormal", "form_ts_step_ana", "Analog Step Position - Step Position Information"},
        {"LocalAnaSTWtt", "form_ts_step_ana_wtt",
         "Analog Step Position - Step Position Information with Time Tag"},
        {"LocalDigSTNormal", "frm_ts_step_dig",
         "Digital Step Position Information - Step Position Information"},
        {"LocalDigSTWtt", "frm_ts_step_dig_wtt",
         "Digital Step Position Information - Step Position Information with Time Tag"},
        {"LocalBONormal", "frm_ts_bitstr", "Multiple Telesignal - Bitstring 32 Bit"},
        {"LocalBOWtt", "frm_ts_bitstr_wtt", "Multiple Telesignal - Bitstring 32 Bit with Time Tag"},
        {"LocalITNormal", "form_ts_integr_totals", "Integrated Totals - Integrated Totals"},
        {"LocalITWtt", "form_ts_integr_totals_wtt",
         "Integrated Totals - Integrated Totals with Time Tag"},
    };
    shelltest::ProgramTree tree;
    const QString plant = tree.makePlant(QStringLiteral("a.mdb"));
    plantforge::SessionValues::reset();
    platform::ui::MessageBoxHook boxes;
    auto main = std::make_unique<plantforge::TFormMain>(tree.options());
    plantforge::registerLocalPointEditors(main->editors());
    main->show();
    plantforge::SessionValues::setCurrentUserName(QStringLiteral("superuser"));
    ASSERT_TRUE(main->OpenPlant(plant));
    for (const auto &e : entries) {
        SCOPED_TRACE(e.item);
        main->TimerCheckMenuTimer();
        QAction *item = main->menuItem(QLatin1String(e.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        const auto windows = main->mdiArea()->subWindowList();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows.first()->widget()->objectName(), QLatin1String(e.objectName));
        EXPECT_EQ(windows.first()->widget()->windowTitle(), QLatin1String(e.caption));
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
