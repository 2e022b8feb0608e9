// Pictures of the equipment editors as the offscreen platform draws them, for review.
#include "support/Screenshot.h"
#include "HardwareFixture.h"

#include "plantforge/hardware/TFrmEquipPrimo.h"
#include "plantforge/hardware/TFrmEquipSubNorm.h"
#include "plantforge/hardware/TFrmEquipSubRid.h"
#include "plantforge/hardware/TViewConfSk.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include "support/BuildPaths.h"

namespace hardwaretest {
namespace {

QString shotPath(const char *name)
{
    QDir().mkpath(QString::fromStdString(support::binaryDir() + "/screenshots"));
    return QString::fromStdString(support::binaryDir() + "/screenshots/%1.png").arg(QLatin1String(name));
}

class ScreenshotTest : public HardwareFixture
{
};

TEST_F(ScreenshotTest, SubrackAndMainRackEditors)
{
    addCard(2, 0, 3);
    addCard(2, 1, 24);
    addCard(2, 2, 22);
    addCard(2, 3, 29);
    addCard(2, 4, 30);
    addCard(2, 5, 26);
    addCard(2, 6, 28);
    addCard(2, 8, 18);
    addCard(2, 9, 27);
    addCard(2, 10, 16);
    addCard(2, 12, 11);
    addCard(0, 0, 6);
    addCard(0, 1, 31);
    addCard(0, 2, 32);
    addCard(0, 4, 10);
    db().execute("UPDATE CONFIGHW_CELLA SET CPU_ridondata = True, US_Presente = True, "
                 "Alimentazione_ridondata = True");

    plantforge::TFrmEquipSubNorm sub(db(), 2, nullptr);
    sub.show();
    sub.DrawGridClick(0);
    const QImage subShot = sub.grab().toImage();
    ASSERT_TRUE(subShot.save(shotPath("subrack-editor")));
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("Subrack number 2 configuration"));
    // The card pictures fill the rack: 14 columns of 41 pixels, 400 high.
    EXPECT_GE(subShot.width(), 14 * 41);
    EXPECT_GE(subShot.height(), 400);

    // The same editor on a small screen: the whole rack and its buttons stay on screen.
    const support::Shot small =
        support::grabInScreen(&sub, QStringLiteral("subrack-editor-1024x600"));
    ASSERT_FALSE(small.path.isEmpty());
    for (const char *name : {"ButtonOk", "ButtonCancel"}) {
        if (auto *button = sub.findChild<QAbstractButton *>(QLatin1String(name))) {
            const QRect at(button->mapTo(&sub, QPoint()), button->size());
            EXPECT_TRUE(small.visible.contains(at)) << name;
        }
    }

    plantforge::TFrmEquipSubRid main(db(), nullptr);
    main.show();
    ASSERT_TRUE(main.grab().toImage().save(shotPath("main-rack-editor")));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Main rack configuration"));
    EXPECT_EQ(main.columnCount(), 12);
}

TEST_F(ScreenshotTest, RacksOverview)
{
    addCard(4, 0, 3);
    plantforge::TFrmEquipPrimo overview(db(), nullptr);
    overview.show();
    ASSERT_TRUE(overview.grab().toImage().save(shotPath("racks-overview")));
    // Subrack 4 holds a card, subrack 5 none.
    EXPECT_TRUE(find<QAbstractButton>(&overview, "BitBtnSub4")->property("equipped").toBool());
    EXPECT_FALSE(find<QAbstractButton>(&overview, "BitBtnSub5")->property("equipped").toBool());
    db().execute("DELETE FROM EQUIPAGGIAMENTO WHERE INDICESUBTELAIO = 4");
    overview.RefreshRackButtons();
    EXPECT_FALSE(find<QAbstractButton>(&overview, "BitBtnSub4")->property("equipped").toBool());
}

TEST_F(ScreenshotTest, CardView)
{
    const long long card = addCard(1, 0, 3);
    db().executeScript(
        "INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) VALUES "
        "(1, 1000, 0), (2, 1000, 2), (3, 1000, 3), (4, 1000, 29);"
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (1, 501);"
        "INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE, TSS_FiltroAntiR) VALUES (1, 1, 20);"
        "INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI) VALUES (1, 502);"
        "INSERT INTO TS_DOPPIO (INDICEDPI, ID_OCCUPAZIONEC1, ID_OCCUPAZIONEC2) VALUES (1, 2, 3);"
        "INSERT INTO BITSTRING32BIT (ID, INDICEBITS) VALUES (1, 503);"
        "INSERT INTO TELESEGNALEMULTIPLO (INDICEBITS, Id_OccupazioneC1, TSM_NumBit) "
        "VALUES (1, 4, 6);"
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, COMM_ADDR, IEC_ADDR, TREAT) VALUES "
        "(501, 0, 1, 1001, 2), (501, 1, 1, 2001, 0);");
    db().execute("UPDATE OCCUPAZIONEPOSIZIONEPUNTI SET ID_SCHEDA = ?", {card});
    plantforge::TViewConfSk view(db());
    view.SetCard(card);
    view.show();
    ASSERT_TRUE(view.grab().toImage().save(shotPath("card-view")));
    ASSERT_TRUE(view.DrawPointHint(501, QStringLiteral("TS_SP_NA")).save(shotPath("card-hint")));
}

} // namespace
} // namespace hardwaretest
