// Copies the staged template into a temporary folder; nothing outside it is touched.
#include "PlantFixture.h"

#include <QFile>

#include <stdexcept>

namespace plantforge::test {

PlantFixture::PlantFixture()
{
    const QString templatePath = QStringLiteral(VRNO_STAGE_DIR "/Template/rtu.mdb");
    const QString copy = m_dir.filePath(QStringLiteral("plant.mdb"));
    if (!QFile::copy(templatePath, copy))
        throw std::runtime_error("template database missing: " + templatePath.toStdString());
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    m_path = copy.toStdString();
    m_db = std::make_unique<platform::db::Connection>(platform::db::Connection::open(m_path));
    m_db->execute("DELETE FROM PARAMETRI_GENERALI");
    m_db->execute("INSERT INTO PARAMETRI_GENERALI (ProtVers, Tipo_Identificazione) VALUES (2, 2)");
}

platform::db::Connection PlantFixture::reader()
{
    return platform::db::Connection::open(m_path);
}

long long PlantFixture::count(const std::string &sql)
{
    return m_db->scalar(sql).toInt();
}

} // namespace plantforge::test
