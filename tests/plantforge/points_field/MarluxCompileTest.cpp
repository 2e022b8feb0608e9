// A plant whose Marlux points were made in their editors, built into the image file by the
// download program's build: the points have no IEC_ADDR_LIST rows and are built all the same,
// while a serial point without rows still refuses the build.
#ifdef VRNO_WITH_IMAGE_BUILD

#include "FieldPointFixture.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/driver/BuildDriver.h"
#include "dbpush/driver/RtuConfDbPlant.h"
#include "plantforge/points_field/TFormMarluxCSc.h"
#include "plantforge/points_field/TFormMarluxMMe.h"
#include "plantforge/points_field/TFormMarluxMSp.h"

#include <QTemporaryDir>

#include <filesystem>

namespace plantforge::test {
namespace {

class MarluxCompile : public FieldPointTest
{
protected:
    template <class Form> void make(const char *index, const char *address, bool wtt = false)
    {
        Form *f;
        if constexpr (std::is_constructible_v<Form, platform::db::Connection &, QWidget *, bool>)
            f = new Form(db(), nullptr, wtt);
        else
            f = new Form(db());
        m_kept.emplace_back(f);
        f->show();
        trigger(f, "Add");
        choose(f, "CBLine", QStringLiteral("MODBUS SK (0,3) Line 1"));
        choose(f, "CBSlaveAddr", QStringLiteral("5"));
        setText(f, "EditPointIndex", QLatin1String(index));
        setText(f, "EditPointAddr", QLatin1String(address));
        trigger(f, "Apply");
        EXPECT_EQ(shown(), QStringList()) << index;
    }
    void TearDown() override
    {
        for (QPointer<QWidget> &w : m_kept)
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        FieldPointTest::TearDown();
    }
    // The download program's build of the plant file as the editors left it.
    dbpush::ImageBuildResult build()
    {
        const std::string path =
            textOf("SELECT file FROM pragma_database_list WHERE name = 'main'");
        dbpush::CRtuConfDb conf{std::filesystem::path(m_bin.path().toStdString())};
        dbpush::RtuConfDbPlant plant{conf};
        EXPECT_TRUE(plant.openDatabase(QString::fromStdString(path)));
        return dbpush::BuildImage(plant, false);
    }
    void marluxLine()
    {
        const long long id = line(13);
        db().execute("INSERT INTO SLAVES_MODBUS (ID_PROT, SLV_ADDR, RANGE_MSP_LW, RANGE_MSP_HI, "
                     "RANGE_MME_LW, RANGE_MME_HI, RANGE_CSC_LW, RANGE_CSC_HI) VALUES "
                     "(?, 5, '100', '199', '0', '10', '1', '9')",
                     {id});
    }

    QTemporaryDir m_bin;
    std::vector<QPointer<QWidget>> m_kept;
};

TEST_F(MarluxCompile, APlantWithMarluxPointsMadeInTheirEditorsIsBuilt)
{
    marluxLine();
    make<TFormMarluxMSp>("10", "150");
    make<TFormMarluxMMe>("11", "4", true);
    make<TFormMarluxCSc>("12", "3");
    ASSERT_EQ(count("SELECT COUNT(*) FROM MARLUX_M_SP") +
                  count("SELECT COUNT(*) FROM MARLUX_M_ME") +
                  count("SELECT COUNT(*) FROM MARLUX_C_SC"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM IEC_ADDR_LIST"), 0) << "the editors write no rows";
    const dbpush::ImageBuildResult built = build();
    EXPECT_TRUE(built.ok) << built.lines.join(QString()).toStdString();
    EXPECT_EQ(built.refusal, 0);
    EXPECT_EQ(built.messages, QStringList());
}

TEST_F(MarluxCompile, ASerialPointWithoutAddressRowStillRefusesTheBuild)
{
    marluxLine();
    make<TFormMarluxMSp>("10", "150");
    const long long brix = line(4, 0, 4);
    db().execute(
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, WTT, TIPOPUNTO) VALUES (20, 0, 3)");
    db().execute("INSERT INTO BRIX_M_SP (ID_PT, ID_LINEA, SLAVE_ADDR, POINT_ADDR) "
                 "SELECT MAX(ID), ?, 7, 12 FROM SINGLEPOINTINFORMATION",
                 {brix});
    const dbpush::ImageBuildResult built = build();
    EXPECT_FALSE(built.ok);
    EXPECT_EQ(built.refusal, 155);
    const QString all = built.messages.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("IndiceSPI = 20: the point has no IEC_ADDR_LIST row")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("IndiceSPI = 10"))) << all.toStdString();
}

} // namespace
} // namespace plantforge::test

#endif
