// The document of the download program: it holds nothing; its one command opens a plant.
#pragma once

#include <QObject>
#include <QString>

namespace dbpush {

class CDbpushApp;
class CMainFrame;

class CDbpushDoc : public QObject
{
    Q_OBJECT
public:
    CDbpushDoc(CDbpushApp &app, CMainFrame &frame);

    // "&Open Db...": asks for the plant database, then opens it.
    void OnOpenDb();
    // The steps after the file dialog. True when the plant is open and loaded.
    bool openDb(const QString &path);

private:
    CDbpushApp &m_app;
    CMainFrame &m_frame;
};

} // namespace dbpush
