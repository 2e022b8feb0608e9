// The card view: which positions show which points.
#include "HardwareFixture.h"

#include "plant/Coverage.h"
#include "plant/PointKinds.h"
#include "plantforge/hardware/TViewConfSk.h"
#include "support/CommaLocale.h"
#include "support/Prerequisite.h"

#include <QLocale>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>

#include <map>
#include <tuple>
#include <utility>

namespace hardwaretest {
namespace {

using plantforge::TViewConfSk;

// position shown -> (type code, point index)
using Shown = std::map<int, std::pair<std::string, int>>;

struct Point
{
    const char *kind; // SP, DP, BS, TMD, SC
    int index;
    std::vector<long long> stored; // stored positions, from 0
    int bits;                      // bits or digits where the kind has them
};

struct ViewCase
{
    const char *name;
    int cardType;
    std::vector<Point> points;
    bool twoSections;
    Shown upper;
    Shown lower;
};

class TViewConfSkTest : public HardwareFixture
{
protected:
    int m_next = 100;

    int position(long long card, long long stored)
    {
        const int id = ++m_next;
        db().execute("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_OCCUPAZIONE, ID_SCHEDA, POSIZIONE) "
                     "VALUES (?, ?, ?)",
                     {id, card, stored});
        return id;
    }

    void add(long long card, const Point &p)
    {
        const int id = ++m_next;
        const std::string kind = p.kind;
        std::vector<int> occ;
        for (long long s : p.stored)
            occ.push_back(position(card, s));
        if (kind == "SP") {
            db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI) VALUES (?, ?)",
                         {id, p.index});
            db().execute("INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE) VALUES (?, ?)",
                         {id, occ[0]});
        } else if (kind == "DP") {
            db().execute("INSERT INTO DOUBLEPOINTINFORMATION (ID, INDICEDPI) VALUES (?, ?)",
                         {id, p.index});
            db().execute("INSERT INTO TS_DOPPIO (INDICEDPI, ID_OCCUPAZIONEC1, ID_OCCUPAZIONEC2) "
                         "VALUES (?, ?, ?)",
                         {id, occ[0], occ[1]});
        } else if (kind == "BS") {
            db().execute("INSERT INTO BITSTRING32BIT (ID, INDICEBITS) VALUES (?, ?)",
                         {id, p.index});
            db().execute("INSERT INTO TELESEGNALEMULTIPLO (INDICEBITS, Id_OccupazioneC1, "
                         "TSM_NumBit) VALUES (?, ?, ?)",
                         {id, occ[0], p.bits});
        } else if (kind == "TMD") {
            db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV) VALUES (?, ?)",
                         {id, p.index});
            db().execute("INSERT INTO TELEMISURADIGITALE (INDICEMNV, Id_OccupazioneC1, "
                         "NumCifreOrBit, TMD_Tipo) VALUES (?, ?, ?, 0)",
                         {id, occ[0], p.bits});
        } else if (kind == "SC") {
            db().execute("INSERT INTO SINGLECOMMAND (ID, INDICESC) VALUES (?, ?)", {id, p.index});
            db().execute("INSERT INTO TELECOMANDOSINGOLO1CONTATTO (INDICESC, ID_OCCUPAZIONE) "
                         "VALUES (?, ?)",
                         {id, occ[0]});
        } else if (kind == "DIAG") {
            db().execute("INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, TIPOPUNTO) "
                         "VALUES (?, ?, 1)",
                         {id, p.index});
            db().execute("INSERT INTO DIGITALEDIAGNOSTICA (ID_SCHEDA, INDICESPI) VALUES (?, ?)",
                         {card, id});
        }
    }

    static Shown shown(const TViewConfSk &view, int section)
    {
        Shown result;
        for (const auto &part : view.partsOf(section)) {
            const auto &s = view.Signals()[part.entry];
            for (int i = 0; i < part.rows; ++i)
                result[part.firstPosition + i] = {s.TypeCode.toStdString(), s.Index};
        }
        return result;
    }
};

Shown range(int first, int last, const char *code, int index)
{
    Shown s;
    for (int p = first; p <= last; ++p)
        s[p] = {code, index};
    return s;
}

Shown merge(std::initializer_list<Shown> parts)
{
    Shown all;
    for (const Shown &s : parts)
        all.insert(s.begin(), s.end());
    return all;
}

TEST_F(TViewConfSkTest, ShowsEachPointAtItsPositions)
{
    const ViewCase cases[] = {
        {"PointsOfAnInputCard",
         3,
         {{"SP", 501, {0}, 0}, {"DP", 502, {2, 3}, 0}, {"BS", 503, {29}, 6}, {"DIAG", 504, {}, 0}},
         false,
         merge({range(1, 1, "TS_SP_NA", 501), range(3, 4, "TS_DP_NA", 502),
                range(30, 35, "TS_BS_NA", 503)}),
         {}},
        {"DigitalMeasureOfThreeDigits",
         3,
         {{"TMD", 601, {10}, 3}},
         false,
         range(11, 19, "TS_MA_NA", 601),
         {}},
        {"PositionSetInLowByte",
         3,
         {{"SP", 701, {32773}, 0}},
         false,
         merge({range(1, 1, "TS_SP_NA", 701), range(3, 3, "TS_SP_NA", 701)}),
         {}},
        {"PositionBeyondAnyCardIsNotDrawn",
         3,
         {{"SP", 711, {4294967296LL}, 0}, {"SP", 712, {2}, 0}},
         false,
         range(3, 3, "TS_SP_NA", 712),
         {}},
        {"TumbekCommandsInLowerSection",
         17,
         {{"SC", 801, {0}, 0}, {"SP", 802, {4}, 0}},
         true,
         range(5, 5, "TS_SP_NA", 802),
         range(1, 1, "TC_SC_NA", 801)},
    };
    for (const ViewCase &c : cases) {
        SCOPED_TRACE(c.name);
        freshPlant();
        const long long card = addCard(1, 0, c.cardType);
        addCard(1, 1, 3); // a neighbour whose points must not show
        for (const Point &p : c.points)
            add(card, p);
        add(card + 1, {"SP", 999, {0}, 0});

        TViewConfSk view(db());
        view.SetCard(card);
        EXPECT_EQ(view.showsTwoSections(), c.twoSections);
        EXPECT_EQ(shown(view, 0), c.upper);
        EXPECT_EQ(shown(view, 1), c.lower);
    }
}

TEST_F(TViewConfSkTest, PointPastPosition32ContinuesInTheRightColumn)
{
    const long long card = addCard(1, 0, 3);
    add(card, {"BS", 503, {29}, 6});
    TViewConfSk view(db());
    view.SetCard(card);
    const auto parts = view.partsOf(0);
    ASSERT_EQ(parts.size(), 2u);
    // Rows 30 to 32 in the left column, 33 to 35 at the top of the right one.
    EXPECT_EQ(std::tie(parts[0].x, parts[0].y, parts[0].firstPosition, parts[0].rows),
              std::make_tuple(50, 470, 30, 3));
    EXPECT_EQ(std::tie(parts[1].x, parts[1].y, parts[1].firstPosition, parts[1].rows),
              std::make_tuple(350, 35, 33, 3));
}

TEST_F(TViewConfSkTest, HintShowsAfterTheMouseRestsOnALabel)
{
    const long long card = addCard(1, 0, 3);
    add(card, {"SP", 501, {0}, 0});
    TViewConfSk view(db());
    view.SetCard(card);
    auto *timer = view.findChild<QTimer *>(QStringLiteral("TimerShow"));
    ASSERT_NE(timer, nullptr);

    // Position 1's label sits at y = 15: just outside it nothing shows.
    QSignalSpy ticks(timer, &QTimer::timeout);
    view.PaintBoxMouseMove(0, 60, 40);
    ASSERT_TRUE(ticks.wait(2000));
    EXPECT_FALSE(view.hintShown());
    view.PaintBoxMouseMove(0, 60, 15);
    ASSERT_TRUE(ticks.wait(2000));
    EXPECT_TRUE(view.hintShown());
    // The same pixel again neither restarts the timer nor hides the hint.
    view.PaintBoxMouseMove(0, 60, 15);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(view.hintShown());
}

// The hint as the mouse resting on the label of position 1 shows it.
QStringList hintAtFirstPosition(TViewConfSk &view)
{
    auto *timer = view.findChild<QTimer *>(QStringLiteral("TimerShow"));
    if (!timer) {
        ADD_FAILURE() << "no TimerShow";
        return {};
    }
    QSignalSpy ticks(timer, &QTimer::timeout);
    view.PaintBoxMouseMove(0, 60, 15);
    if (!ticks.wait(2000) || !view.hintShown()) {
        ADD_FAILURE() << "no hint shown";
        return {};
    }
    return view.hintLines();
}

TEST_F(TViewConfSkTest, HintWritesThresholdsAndDurationsWithAPointUnderACommaLocale)
{
    const support::CommaLocale comma;
    if (!comma.active())
        SKIP_UNLESS_CI() << "it_IT.UTF-8 is not installed";
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    struct Restore
    {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{before};

    // An analog measure on a Rostig card: HH 12.5 %, H 8.0 %, L not set, LL 0.5 %.
    const long long rostig = addCard(1, 0, 6);
    const int measure = position(rostig, 0);
    db().execute("INSERT INTO MEASUREDNORMALIZEDVALUE (ID, INDICEMNV) VALUES (41, 901)");
    db().execute("INSERT INTO TELEMISURAANALOGICA (INDICEMNV, ID_OCCUPAZIONE, TMA_TipoFondoscala, "
                 "TMAFds_Tensione, TMA_AllarmeAltoValore, TMA_PreAllarmeAltoValore, "
                 "TMA_PreAllarmeBassoValore, TMA_AllarmeBassoValore) "
                 "VALUES (41, ?, 0, 5, 125, 80, -1, 5)",
                 {measure});
    {
        TViewConfSk view(db());
        view.SetCard(rostig);
        const QStringList lines = hintAtFirstPosition(view);
        const QStringList kinds = lines.mid(lines.indexOf(QStringLiteral("Range: \u00b110 V")));
        EXPECT_EQ(kinds, (QStringList{QStringLiteral("Range: \u00b110 V"),
                                      QStringLiteral("Tresholds:   HH 12.5"),
                                      QStringLiteral("             H 8.0"),
                                      QStringLiteral("             LL 0.5")}))
            << lines.join(u'|').toStdString();
    }

    // A set point on a Yorvel card, its longest duration in steps of 50 ms; its editor shows
    // seconds and milliseconds.
    const long long yorvel = addCard(1, 1, 26);
    const int output = position(yorvel, 0);
    db().execute("INSERT INTO SETPOINTCOMMAND (ID, INDICESPC) VALUES (42, 902)");
    db().execute("INSERT INTO SETPOINTANALOGICO (INDICESPC, ID_OCCUPAZIONE) VALUES (42, ?)",
                 {output});
    db().execute("INSERT INTO SETPOINTAUMENTADIMINUISCI (INDICESPC, DurataMaxSetPoint) "
                 "VALUES (42, 0)");
    const std::pair<int, const char *> durations[] = {
        {41, "Sepoint Duration: 2.050 (s)"},
        {50, "Sepoint Duration: 2.500 (s)"},
        {32759, "Sepoint Duration: 1637.950 (s)"},
    };
    for (const auto &[steps, text] : durations) {
        SCOPED_TRACE(steps);
        db().execute("UPDATE SETPOINTAUMENTADIMINUISCI SET DurataMaxSetPoint = ?", {steps});
        TViewConfSk view(db());
        view.SetCard(yorvel);
        ASSERT_EQ(view.CardTypeName(), QStringLiteral("Yorvel"));
        const QStringList lines = hintAtFirstPosition(view);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.back(), QLatin1String(text)) << lines.join(u'|').toStdString();
    }
}

TEST(PointHintTest, EachKindReadsItsPointTableAndTheCardsDetailTable)
{
    // By hand from the hint's SELECT before it read the catalogue.
    struct Case
    {
        const char *code, *card, *table, *key, *detail, *fallback;
    };
    const Case cases[] = {
        {"TS_SP_NA", "Haspel", "SINGLEPOINTINFORMATION", "INDICESPI", "TS_SEMPLICE", ""},
        {"TS_DP_TA", "Haspel", "DOUBLEPOINTINFORMATION", "INDICEDPI", "TS_DOPPIO", ""},
        {"TS_MA_NA", "Rostig", "MEASUREDNORMALIZEDVALUE", "INDICEMNV", "TELEMISURAANALOGICA",
         "TELEMISURADIGITALE"},
        {"TS_TC_NA", "Rostig", "STEPPOSITIONINFORMATION", "INDICESTPI", "TAPCHANGERANALOGICO",
         "TAPCHANGERDIGITALE"},
        {"TS_BS_NA", "Haspel", "BITSTRING32BIT", "INDICEBITS", "TELESEGNALEMULTIPLO", ""},
        {"TS_IT_NA", "Haspel", "INTEGRATEDTOTALS", "INDICEIT", "TELELETTURA", ""},
        {"TC_SC_NA", "Haspel", "SINGLECOMMAND", "INDICESC", "TELECOMANDOSINGOLO1CONTATTO", ""},
        {"TC_SC_NA", "Yorvel", "SINGLECOMMAND", "INDICESC", "TELECOMANDOSINGOLOCONTINUO", ""},
        {"TC_SC_TA", "Calvet", "SINGLECOMMAND", "INDICESC", "TELECOMANDOSINGOLOCONTINUO", ""},
        {"TC_SC_NA", "Velmar 2 POLI", "SINGLECOMMAND", "INDICESC", "TELECOMANDOSINGOLO2CONTATTI",
         ""},
        {"TC_DC_NA", "Velmar 1 POLO", "DOUBLECOMMAND", "INDICEDC", "TELECOMANDODOPPIO", ""},
        {"TC_DC_NA", "Velmar 2 POLI", "DOUBLECOMMAND", "INDICEDC", "TELECOMANDODOPPIO2C", ""},
        {"TC_RC_NA", "Tumbek", "REGULATINGSTEPCOMMAND", "INDICERSC", "TELECOMANDOSTEP", ""},
        {"TC_SE_NA", "Rostig", "SETPOINTCOMMAND", "INDICESPC", "SETPOINTANALOGICO", ""},
        {"TC_SE_NA", "Dunsel", "SETPOINTCOMMAND", "INDICESPC", "SETPOINTDIGITALE", ""},
        {"TC_SE_NA", "Yorvel", "SETPOINTCOMMAND", "INDICESPC", "SETPOINTAUMENTADIMINUISCI", ""},
        {"TC_BO_NA", "Tumbek", "BITSTRING32BIT_OUTPUT", "INDICEBITOUT", "SEGNALIUSCITA", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " on " + c.card);
        const auto t = plantforge::PointHintTablesOf(QLatin1String(c.code), QString::fromUtf8(c.card));
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->table, c.table);
        EXPECT_EQ(t->indexColumn, c.key);
        EXPECT_EQ(t->detail, c.detail);
        EXPECT_EQ(t->fallback, c.fallback);
    }
    EXPECT_FALSE(plantforge::PointHintTablesOf(QStringLiteral("TS_XX_NA"), {}).has_value());

    // Every kind of the catalogue that local cards carry has its hint, and no other.
    std::vector<int> local;
    for (const plant::PointKind &k : plant::kPointKinds)
        if (k.tipoPuntoOf(plant::Source::Local) >= 0)
            local.push_back(k.code);
    const plant::Coverage cover = plant::CompareCodes(local, plantforge::PointHintKinds());
    EXPECT_EQ(cover.withoutProgramRow, std::vector<int>{});
    EXPECT_EQ(cover.withoutCatalogueRow, std::vector<int>{});
    EXPECT_EQ(cover.twice, std::vector<int>{});
}

} // namespace
} // namespace hardwaretest
