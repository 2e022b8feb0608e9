// dbpush as its window runs it (the real compiler over the program's sections, its profile, a
// scripted dialer and prompts), set to download to a simulated CPU A on a loopback address of
// the test's own. The connection dialog is closed, as the engineer would, when the session ends
// either way.
#pragma once

#include "LinkTestSupport.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "platform/db/Connection.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"
#include "support/ModalHelper.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <vector>
#include "support/BuildPaths.h"

namespace linktest {

struct DownloadRig
{
    // programFolder is the folder dbpush runs from (its plants folder is ../ImpiantiRTU).
    DownloadRig(const QString &programFolder, const QString &address)
        : endpoint(listenOn(sim, address)),
          conf(programFolder.toStdString()), compiler(conf),
          profile(QStringLiteral("dbpush")), app(compiler, profile, dialer)
    {
        dbpush::LinkChoice choice;
        choice.slip = false;
        choice.cpuA = true;
        choice.addressA = endpoint.address;
        prompts.link = choice;
        app.prompts = &prompts;
        app.port = endpoint.port;
        answers.on(QStringLiteral("CDialogConn"), [](QDialog &d) {
            auto &conn = static_cast<dbpush::CDialogConn &>(d);
            const auto close = [&conn] { QTimer::singleShot(0, &conn, &QDialog::reject); };
            QObject::connect(&conn, &dbpush::CDialogConn::downloadCompleted, &conn, close);
            QObject::connect(&conn, &dbpush::CDialogConn::sessionFailed, &conn, close);
        });
    }

    rtusim::RtuSimulator sim;
    Endpoint endpoint;
    dbpush::CRtuConfDb conf;
    dbpush::RtuConfDbCompiler compiler;
    platform::Settings profile;
    platform::ras::ScriptedDialer dialer;
    ScriptedPrompts prompts;
    dbpush::CDbpushApp app;
    support::DialogAnswers answers;
};

// The staged tree's folders (bin/, ImpiantiRTU/conf61850) and a plant copied from the template,
// readable by its owner only, with `rows` added.
inline void makePlantTree(const QTemporaryDir &dir, const QString &plant,
                          const std::vector<std::string> &rows)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("ImpiantiRTU/conf61850"))));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(support::stageDir() + "/Template/rtu.mdb"), plant));
    QFile::setPermissions(plant, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = platform::db::Connection::open(plant.toStdString());
    for (const std::string &sql : rows)
        db.execute(sql);
}

} // namespace linktest
