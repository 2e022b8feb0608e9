// The program's shared state.
#include "dbpush/link/CDbpushApp.h"

#include "dbpush/link/PlantCompiler.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QFileDialog>

namespace dbpush {

namespace {

QString defaultChooser(QWidget *parent, CDbpushApp::FileDialog kind, const QString &folder)
{
    switch (kind) {
    case CDbpushApp::FileDialog::OpenDb:
        return QFileDialog::getOpenFileName(parent, QString(), folder,
                                            QStringLiteral("(*.mdb) (*.mdb)"));
    case CDbpushApp::FileDialog::OpenCid:
        return QFileDialog::getOpenFileName(parent, QString(), folder,
                                            QStringLiteral("(*.cid) (*.cid)"));
    case CDbpushApp::FileDialog::SaveTgz: {
        QFileDialog dlg(parent, QString(), folder, QStringLiteral("(*.tgz) (*.tgz)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("tgz"));
        dlg.selectFile(QStringLiteral("compressed.tgz"));
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    }
    }
    return {};
}

} // namespace

CDbpushApp::CDbpushApp(PlantCompiler &compiler, platform::Settings &profile,
                       platform::ras::Dialer &dialer)
    : chooseFile(defaultChooser), m_compiler(compiler), m_profile(profile), m_dialer(dialer)
{}

void CDbpushApp::ReadGooseSettings()
{
    m_gooseOut = false;
    m_iedName.clear();
    m_apName.clear();
    platform::db::Statement st = m_compiler.database().prepare(
        "SELECT ENAB_GOOSE_OUT, IED_NAME, AP_NAME FROM PARAMETRI_GENERALI");
    if (st.step()) {
        m_gooseOut = st.column(0).toInt() != 0;
        m_iedName = QString::fromStdString(st.column(1).toText());
        m_apName = QString::fromStdString(st.column(2).toText());
    }
}

} // namespace dbpush
