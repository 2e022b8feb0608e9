// The log view of the download program, and its two commands that build the package.
#pragma once

#include <QPlainTextEdit>

namespace dbpush {

class CDbpushApp;
class CMainFrame;

class CDbpushView : public QPlainTextEdit
{
    Q_OBJECT
public:
    CDbpushView(CDbpushApp &app, CMainFrame &frame);

    // "Do&wnload db": compile, pack and send to the RTU.
    void OnDownloadDb();
    // "Create binary &Db file": compile and pack under a chosen name, without sending.
    void OnCreateBinaryDb();
    // Appends text at the end of the log view.
    void appendText(const QString &text);

private:
    void closingExit();

    CDbpushApp &m_app;
    CMainFrame &m_frame;
    bool m_bImageHeader = false;
    bool m_bPackageOnly = false;
};

} // namespace dbpush
