// editorbench: builds a plant of N single points as the single point editor saves them (point
// row, detail row, card position, six IEC_ADDR_LIST rows), opens the real editor offscreen and
// times its Next and MoveLast, beside `sqlite3 <plant> .dump` of the same file.
//
//   editorbench [points=10000] [template=<program folder>/../Template/rtu.mdb]
#include "plantforge/points_local/Tform_ts_semplice.h"
#include "plantforge/core/SessionValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBoxHook.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPositionsPerCard = 32;
constexpr int kCentres = 6;

void buildPlant(platform::db::Connection &db, int points)
{
    platform::db::Transaction transaction(db);
    db.execute("DELETE FROM Equipaggiamento");
    platform::db::Statement card = db.prepare(
        "INSERT INTO Equipaggiamento (IndiceCella, IndiceSubtelaio, idTipoScheda, PostoCarta) "
        "VALUES (1, ?, 3, ?)");
    platform::db::Statement position =
        db.prepare("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, SEZIONEMISTA, POSIZIONE) "
                   "VALUES (?, 0, ?)");
    platform::db::Statement point = db.prepare(
        "INSERT INTO SINGLEPOINTINFORMATION (ID, INDICESPI, DESCRIZIONE, WTT, TIPOPUNTO, GRUPPO, "
        "TrattStampaLocale, TrattLogLocale) VALUES (?, ?, ?, 0, 0, 1, 0, 0)");
    platform::db::Statement detail = db.prepare(
        "INSERT INTO TS_SEMPLICE (INDICESPI, Id_Occupazione, TSS_FiltroAntiR, TSS_DurStStabile, "
        "TSS_NumVariazioni, TSS_SoppOsc, TSS_StatoRiposo) VALUES (?, ?, 20, 20, 10, 0, 0)");
    platform::db::Statement centre = db.prepare(
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TIPO_PT, AUTOM_INDX, "
        "TREAT, DATASET_ID, INVERT) VALUES (?, ?, ?, 1, 0, 0, ?, 0, 0)");
    const auto run = [](platform::db::Statement &st, const std::vector<platform::db::Value> &v) {
        st.bindAll(v);
        st.step();
        st.reset();
    };
    long long cardId = 0;
    for (int i = 1; i <= points; ++i) {
        const int onCard = (i - 1) % kPositionsPerCard;
        if (onCard == 0) {
            const int c = (i - 1) / kPositionsPerCard;
            run(card, {c / 10, c % 10});
            cardId = db.lastInsertId();
        }
        run(position, {cardId, onCard});
        const long long occupation = db.lastInsertId();
        run(point, {i, i, "point " + std::to_string(i)});
        run(detail, {i, occupation});
        for (int c = 0; c < kCentres; ++c)
            run(centre, {i, c, i, c == 0 ? 1 : 0});
    }
    transaction.commit();
}

struct Timing
{
    double mean = 0, worst = 0;
};

template <class F> Timing timeRepeated(int times, F &&step)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        step(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    Timing r;
    for (double m : ms)
        r.mean += m / double(ms.size());
    r.worst = *std::max_element(ms.begin(), ms.end());
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int points = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const QString templatePath = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                          : QDir(QCoreApplication::applicationDirPath())
                                                .filePath(QStringLiteral("../Template/rtu.mdb"));

    QTemporaryDir dir;
    const QString plant = dir.filePath(QStringLiteral("bench.mdb"));
    if (!QFile::copy(templatePath, plant)) {
        std::fprintf(stderr, "editorbench: cannot copy the template %s\n",
                     qPrintable(templatePath));
        return 1;
    }
    QFile::setPermissions(plant, QFile::ReadOwner | QFile::WriteOwner);
    auto db = platform::db::Connection::open(QFile::encodeName(plant).toStdString());
    QElapsedTimer build;
    build.start();
    buildPlant(db, points);
    const double buildMs = double(build.elapsed());

    // What `sqlite3 .dump` of the same file takes, as the yardstick of reading it all.
    QElapsedTimer dumpTimer;
    dumpTimer.start();
    QProcess dump;
    dump.setStandardOutputFile(QProcess::nullDevice());
    dump.start(QStringLiteral("sqlite3"), {plant, QStringLiteral(".dump")});
    const bool dumped = dump.waitForFinished(600000) && dump.exitCode() == 0;
    const double dumpMs = double(dumpTimer.elapsed());

    plantforge::SessionValues::setProtocolVersion(2);
    platform::ui::MessageBoxHook boxes;
    QElapsedTimer openTimer;
    openTimer.start();
    auto *form = new plantforge::Tform_ts_semplice(db);
    const double constructMs = double(openTimer.nsecsElapsed()) / 1e6;
    form->show();
    const double openMs = double(openTimer.nsecsElapsed()) / 1e6;
    auto *next = form->findChild<QAction *>(QStringLiteral("Next"));
    auto *first = form->findChild<QAction *>(QStringLiteral("MoveFirst"));
    auto *last = form->findChild<QAction *>(QStringLiteral("MoveLast"));
    auto *label = form->findChild<QLabel *>(QStringLiteral("LabelRecNum"));

    const int moves = 50;
    const Timing nextTiming = timeRepeated(moves, [&](int) { next->trigger(); });
    const QString afterNext = label->text();
    Timing lastTiming;
    for (int i = 0; i < 10; ++i) {
        first->trigger();
        const Timing t = timeRepeated(1, [&](int) { last->trigger(); });
        lastTiming.mean += t.mean / 10;
        lastTiming.worst = std::max(lastTiming.worst, t.worst);
    }
    const QString afterLast = label->text();
    delete form;

    std::printf("editorbench: %d single points (%d IEC_ADDR_LIST rows), built in %.0f ms\n", points,
                points * kCentres, buildMs);
    if (dumped)
        std::printf("  sqlite3 .dump of the plant      %8.1f ms\n", dumpMs);
    else
        std::printf("  sqlite3 .dump of the plant      (sqlite3 did not run)\n");
    std::printf("  editor open (built + shown)     %8.1f ms  (built in %.1f ms)\n", openMs,
                constructMs);
    std::printf("  Next      mean %8.2f ms  worst %8.2f ms  (%d moves, now on record %s)\n",
                nextTiming.mean, nextTiming.worst, moves, qPrintable(afterNext));
    std::printf("  MoveLast  mean %8.2f ms  worst %8.2f ms  (10 moves, now on record %s)\n",
                lastTiming.mean, lastTiming.worst, qPrintable(afterLast));
    if (!boxes.boxes().empty())
        std::printf("  messages shown: %zu, first: %s\n", boxes.boxes().size(),
                    qPrintable(boxes.boxes().front().text));
    return boxes.boxes().empty() ? 0 : 2;
}
