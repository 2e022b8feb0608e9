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
    // "Read &binary Db file": recovers the plant database of an archive under a chosen name.
    void OnReadBinaryDb();
    // "Conver&t XML": has the converter write the image of an XML configuration and rebuilds a
    // new plant database from it.
    void OnConvertXml();
    // Appends text at the end of the log view.
    void appendText(const QString &text);

private:
    void closingExit();
    // The second half of Convert XML: a new plant from the template, rebuilt from image.
    void OnUploadDb(const QString &xmlPath, const QString &image, const QString &csvName);

    CDbpushApp &m_app;
    CMainFrame &m_frame;
    bool m_bImageHeader = false;
    bool m_bPackageOnly = false;
};

} // namespace dbpush
