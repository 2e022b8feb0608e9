// compilebench: makes plants of N local single and double points from the built template, the
// rows as the point editors save them, then times the compile the Download command runs (load,
// compile, image bytes) beside `sqlite3 <plant> .dump > /dev/null` of the same file, in wall
// clock and in CPU time, the median of R runs each; the image's hash shows that it did not
// change. Below each row, the rebuild of that image into a fresh copy of the template (what
// Convert XML runs), timed the same way, with the points it gave back. With --download it times
// the download of packages of M MB instead (DownloadBench.cpp).
//
//   compilebench [--runs R] [--keep DIR] [--no-rebuild] [N ...]   (default N: 1000 10000 20000)
//   compilebench --download [--runs R] [M ...]        (default M: 1 10)
#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/ImageBuild.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "dbpush/rebuild/PlantRebuild.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBoxHook.h"
#include "tools/compilebench/DownloadBench.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::db::Statement;

constexpr int kCentres = 6;
// Input cards of type 3 in subracks 1-6, slots 0-13: one cell holds at most 84 cards.
constexpr int kCards = 80;
constexpr int kFirstCard = 100;

long long insert(platform::db::Connection &db, Statement &st, const std::vector<platform::db::Value> &v)
{
    st.reset();
    st.bindAll(v);
    st.step();
    return db.lastInsertId();
}

// Point i (0-based) is a single point when i is even, a double point when odd; every second
// pair is time-tagged. Its index is i + 1, its IEC address towards every centre i + 1.
void fillPlant(platform::db::Connection &db, int points)
{
    platform::db::Transaction tx(db);
    Statement card = db.prepare("INSERT INTO Equipaggiamento (Id_scheda, IndiceCella, "
                                "IndiceSubtelaio, PostoCarta, idTipoScheda) VALUES (?, 1, ?, ?, 3)");
    for (int c = 0; c < kCards; ++c)
        insert(db, card, {kFirstCard + c, 1 + c / 14, c % 14});

    Statement spi = db.prepare(
        "INSERT INTO SINGLEPOINTINFORMATION (INDICESPI, DESCRIZIONE, CENTROA, CENTROB, CENTROC, "
        "EVENTOCENTROA, EVENTOCENTROB, EVENTOCENTROC, SPONTA, SPONTB, SPONTC, TrattStampaLocale, "
        "TrattLogLocale, TipoPunto, GRUPPO, WTT, DATASET_ID_A, DATASET_ID_B, DATASET_ID_C) "
        "VALUES (?, ?, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0, -1, 0, 1, ?, 0, 0, 0)");
    Statement dpi = db.prepare(
        "INSERT INTO DOUBLEPOINTINFORMATION (INDICEDPI, DESCRIZIONE, CENTROA, CENTROB, CENTROC, "
        "EVENTOCENTROA, EVENTOCENTROB, EVENTOCENTROC, SPONTA, SPONTB, SPONTC, TrattStampaLocale, "
        "TrattLogLocale, TipoPunto, GRUPPO, WTT, DATASET_ID_A, DATASET_ID_B, DATASET_ID_C) "
        "VALUES (?, ?, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 2, ?, 0, 0, 0)");
    Statement occupation = db.prepare("INSERT INTO OCCUPAZIONEPOSIZIONEPUNTI (ID_SCHEDA, "
                                      "SEZIONEMISTA, POSIZIONE) VALUES (?, 0, ?)");
    Statement single = db.prepare(
        "INSERT INTO TS_SEMPLICE (INDICESPI, ID_OCCUPAZIONE, TSS_StatoRiposo, TSS_FiltroAntiR, "
        "TSS_DurStStabile, TSS_NumVariazioni, TSS_SoppOsc) VALUES (?, ?, 0, 20, 20, 10, 0)");
    Statement twofold = db.prepare(
        "INSERT INTO TS_DOPPIO (INDICEDPI, ID_OCCUPAZIONEC1, ID_OCCUPAZIONEC2, TSD_C1_StatoRiposo, "
        "TSD_C2_StatoRiposo, TSD_FiltroAntiR, TSD_RangeFiltro, TSD_FiltroSopStInter, "
        "ContribuenteCH) VALUES (?, ?, ?, 1, 0, 20, 0, 0.5, 0)");
    Statement centre = db.prepare(
        "INSERT INTO IEC_ADDR_LIST (ID_PT, CENTRO, IEC_ADDR, COMM_ADDR, TIPO_PT, AUTOM_INDX, "
        "TREAT, DATASET_ID, INVERT) VALUES (?, ?, ?, 1, ?, 0, ?, 0, 0)");

    std::vector<int> nextPosition(kCards, 0);
    const auto place = [&](int c) {
        const int card = kFirstCard + c;
        return insert(db, occupation, {card, nextPosition[static_cast<std::size_t>(c)]++});
    };
    for (int i = 0; i < points; ++i) {
        const int index = i + 1;
        const bool isDouble = i % 2 == 1;
        const int wtt = (i / 2) % 2 == 1 ? -1 : 0;
        const int c = i % kCards;
        const std::string text = (isDouble ? "Sezionatore " : "Interruttore ") + std::to_string(index);
        if (isDouble) {
            const long long id = insert(db, dpi, {index, text, wtt});
            const long long c1 = place(c);
            const long long c2 = place(c);
            insert(db, twofold, {id, c1, c2});
        } else {
            const long long id = insert(db, spi, {index, text, wtt});
            insert(db, single, {id, place(c)});
        }
        const int iecType = isDouble ? (wtt ? 31 : 3) : (wtt ? 30 : 1);
        for (int k = 0; k < kCentres; ++k)
            insert(db, centre, {index, k, index, iecType, k == 0 ? 2 : 0});
    }
    tx.commit();
}

// The machine's load over the last minute, shown beside each figure.
double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// CPU time (user + system) of this process or of its waited-for children: on a busy machine it
// varies far less than the wall clock.
double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    const auto secs = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secs(u.ru_utime) + secs(u.ru_stime);
}

struct Timing
{
    double wall = 0, cpu = 0;
};

// Medians of the runs' wall and CPU times.
struct Timings
{
    std::vector<double> wall, cpu;
    void add(const Timing &t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    Timing medians() const { return {median(wall), median(cpu)}; }
};

Timing dumpSeconds(const QString &plant)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    const double cpu = cpuSeconds(RUSAGE_CHILDREN);
    t.start();
    p.start(QStringLiteral("sqlite3"), {plant, QStringLiteral(".dump")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw platform::Error("sqlite3 .dump failed on " + plant.toStdString());
    return {static_cast<double>(t.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_CHILDREN) - cpu};
}

struct CompileRun
{
    Timing time;
    std::size_t imageBytes = 0;
    QByteArray imageHash;
    QString imagePath;
    QStringList messages;
};

// The Download command's road: open, then the one build of the image file.
CompileRun compileSeconds(const QString &plant)
{
    CompileRun run;
    platform::ui::MessageBoxHook boxes;
    dbpush::CRtuConfDb conf(QCoreApplication::applicationDirPath().toStdString());
    dbpush::RtuConfDbCompiler db(conf);
    QElapsedTimer t;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    t.start();
    if (!db.openDatabase(plant))
        throw platform::Error("cannot open " + plant.toStdString());
    db.setCellIndex(1);
    const dbpush::ImageBuildResult built = dbpush::BuildImageFile(
        db, nullptr, false, [&run](const QString &line) { run.messages << line; });
    if (!built.ok)
        throw platform::Error("the build stopped: " + run.messages.join(u' ').toStdString());
    run.time = {static_cast<double>(t.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpu};
    QFile file(built.imagePath);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error("cannot read " + built.imagePath.toStdString());
    const QByteArray image = file.readAll();
    db.closeDatabase();
    run.imageBytes = static_cast<std::size_t>(image.size());
    run.imagePath = built.imagePath;
    run.imageHash = QCryptographicHash::hash(image, QCryptographicHash::Sha1).toHex().left(16);
    for (const auto &box : boxes.boxes())
        run.messages << QStringLiteral("[box] ") + box.text;
    return run;
}

struct RebuildRun
{
    Timing time;
    long long points = 0;
};

// The rebuild of an image into a fresh copy of the template.
RebuildRun rebuildSeconds(const QString &image, const QString &templ, const QString &target)
{
    QFile::remove(target);
    if (!QFile::copy(templ, target) ||
        !QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw platform::Error("cannot copy the template " + templ.toStdString());
    platform::ui::MessageBoxHook boxes;
    auto db = platform::db::Connection::open(target.toStdString());
    std::string log;
    QElapsedTimer t;
    const double cpu = cpuSeconds(RUSAGE_SELF);
    t.start();
    const int failed = dbpush::RebuildPlantFromImage(
        db, image.toStdString(), {}, [&log](const std::string &line) { log += line + "; "; });
    RebuildRun run;
    run.time = {static_cast<double>(t.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpu};
    if (failed != 0)
        throw platform::Error("the rebuild failed with " + std::to_string(failed) + ": " + log);
    run.points = db.scalar("SELECT COUNT(*) FROM SINGLEPOINTINFORMATION").toInt() +
                 db.scalar("SELECT COUNT(*) FROM DOUBLEPOINTINFORMATION").toInt();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // The download mode runs the connection window; no display is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 1;
    bool download = false;
    // The compile alone, e.g. under a profiler.
    bool rebuild = true;
    QString keep;
    std::vector<int> sizes;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--no-rebuild"))
            rebuild = false;
        else if (args[i] == QLatin1String("--download"))
            download = true;
        else if (args[i].toInt() > 0)
            sizes.push_back(args[i].toInt());
        else {
            std::fprintf(stderr, "usage: compilebench [--runs R] [--keep DIR] [--no-rebuild] [N ...]\n"
                                 "       compilebench --download [--runs R] [MB ...]\n");
            return 2;
        }
    }
    if (download)
        return compilebench::runDownloadBench(sizes.empty() ? std::vector<int>{1, 10} : sizes,
                                              runs);
    if (sizes.empty())
        sizes = {1000, 10000, 20000};

    const QString templ =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Template/rtu.mdb"));
    QTemporaryDir tmp;
    const QString folder = keep.isEmpty() ? tmp.path() : keep;
    try {
        std::printf("%8s | %5s | %8s %9s %6s | %8s %9s %6s | %8s | %11s  %s  (medians of %d "
                    "runs)\n",
                    "points", "load", "dump s", "compile s", "ratio", "dump cpu", "compile cpu",
                    "ratio", "cpu us/pt", "image bytes", "image sha1", runs);
        for (const int n : sizes) {
            const QString plant = QDir(folder).filePath(QStringLiteral("bench-%1.mdb").arg(n));
            QFile::remove(plant);
            if (!QFile::copy(templ, plant))
                throw platform::Error("cannot copy the template " + templ.toStdString());
            {
                auto db = platform::db::Connection::open(plant.toStdString());
                fillPlant(db, n);
            }
            // Medians of the runs for all three, taken in turn so that all see the same machine.
            Timings dumps, compiles, rebuilds;
            CompileRun last;
            RebuildRun rebuilt;
            const QString target =
                QDir(folder).filePath(QStringLiteral("rebuilt-%1.mdb").arg(n));
            const double load = loadAverage();
            for (int r = 0; r < runs; ++r) {
                dumps.add(dumpSeconds(plant));
                last = compileSeconds(plant);
                compiles.add(last.time);
                if (rebuild) {
                    rebuilt = rebuildSeconds(last.imagePath, templ, target);
                    rebuilds.add(rebuilt.time);
                }
            }
            const Timing dump = dumps.medians(), compile = compiles.medians();
            std::printf("%8d | %5.2f | %8.3f %9.3f %6.2f | %8.3f %9.3f %6.2f | %8.1f | %11zu  %s\n",
                        n, load, dump.wall, compile.wall, compile.wall / dump.wall, dump.cpu, compile.cpu,
                        compile.cpu / dump.cpu, compile.cpu * 1e6 / n, last.imageBytes,
                        last.imageHash.constData());
            if (rebuild) {
                const Timing back = rebuilds.medians();
                std::printf("%8s | rebuild %8.3f s %6.2f x dump | cpu %8.3f s %6.2f x dump | "
                            "%8.1f cpu us/pt | %lld points back\n",
                            "", back.wall, back.wall / dump.wall, back.cpu, back.cpu / dump.cpu,
                            back.cpu * 1e6 / n, rebuilt.points);
            }
            std::fflush(stdout);
            for (const QString &m : last.messages.mid(0, 5))
                std::printf("   message: %s\n", m.trimmed().toLocal8Bit().constData());
        }
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "compilebench: %s\n", e.what());
        return 1;
    }
    return 0;
}
