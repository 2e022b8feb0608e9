// The program's shared state.
#include "dbpush/link/CDbpushApp.h"

#include "dbpush/link/PlantCompiler.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/text/Text.h"
#include "treebridge/Exports.h"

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
    case CDbpushApp::FileDialog::OpenTgz:
        return QFileDialog::getOpenFileName(parent, QString(), folder,
                                            QStringLiteral("(*.tgz) (*.tgz)"));
    case CDbpushApp::FileDialog::OpenXml:
        return QFileDialog::getOpenFileName(parent, QString(), folder,
                                            QStringLiteral("(*.xml) (*.xml)"));
    case CDbpushApp::FileDialog::SaveMdb: {
        QFileDialog dlg(parent, QString(), folder, QStringLiteral("(*.mdb) (*.mdb)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("mdb"));
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    }
    }
    return {};
}

// The converter's paths and names are 8-bit texts.
std::string eightBit(const QString &text)
{
    return platform::text::utf8ToCp1252(text.toStdString());
}

int treebridgeXmlToImage(const QString &xmlPath)
{
    return Xml2Bin(eightBit(xmlPath).c_str());
}

QString treebridgeCsvName(const QString &xmlPath)
{
    // Room for any name the converter may find; it cuts to the size it is given.
    char name[256] = {};
    GetCSVName(name, static_cast<int>(sizeof name), eightBit(xmlPath).c_str());
    name[sizeof name - 1] = '\0';
    return QString::fromStdString(platform::text::cp1252ToUtf8(name));
}

std::optional<int> treebridgeDocumentId(quint32 pointNumber)
{
    int id = 0;
    if (pointNumber > 0x7FFFFFFF || Xml2BinPointId(static_cast<int>(pointNumber), &id) != 1)
        return std::nullopt;
    return id;
}

} // namespace

CDbpushApp::CDbpushApp(PlantCompiler &compiler, platform::Settings &profile,
                       platform::ras::Dialer &dialer)
    : chooseFile(defaultChooser),
      // The library's converter, which also tells the IDs of the points it numbered.
      xmlToImage([this](const QString &xmlPath) {
          const int converted = treebridgeXmlToImage(xmlPath);
          if (converted >= 1)
              documentIdOf = treebridgeDocumentId;
          return converted;
      }),
      csvNameOf(treebridgeCsvName), m_compiler(compiler), m_profile(profile), m_dialer(dialer)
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
