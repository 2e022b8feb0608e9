// dbpush as its window runs it (the real compiler over the program's sections, its profile, a
// scripted dialer and prompts), set to download to a simulated CPU A on a loopback address of
// the test's own. The connection dialog closes itself when the session ends either way.
#pragma once

#include "LinkTestSupport.h"

#include "dbpush/assembler/CRtuConfDb.h"
#include "dbpush/link/CDbpushApp.h"
#include "dbpush/link/CDialogConn.h"
#include "dbpush/link/RtuConfDbCompiler.h"
#include "platform/ras/ScriptedDialer.h"
#include "platform/settings/Settings.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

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
        app.connectionDialogHook = [](dbpush::CDialogConn &conn) {
            const auto close = [&conn] { QTimer::singleShot(0, &conn, &QDialog::reject); };
            QObject::connect(&conn, &dbpush::CDialogConn::downloadCompleted, &conn, close);
            QObject::connect(&conn, &dbpush::CDialogConn::sessionFailed, &conn, close);
        };
    }

    rtusim::RtuSimulator sim;
    Endpoint endpoint;
    dbpush::CRtuConfDb conf;
    dbpush::RtuConfDbCompiler compiler;
    platform::Settings profile;
    platform::ras::ScriptedDialer dialer;
    ScriptedPrompts prompts;
    dbpush::CDbpushApp app;
};

} // namespace linktest
