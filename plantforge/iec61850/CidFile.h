// The RTU's own CID file, written from the CID template and the plant: its access point address,
// the GOOSE output blocks used by GOOSE-enabled loads (GSE entries, datasets, GSE controls) and
// one GGIO node per load-shedding single point. Reads the plant, never writes it.
#pragma once

#include "platform/xml/Xml.h"

#include <QString>

#include <cstddef>
#include <string>

class QWidget;

namespace platform::db {
class Connection;
}

namespace plantforge::iec61850 {

// Reads the template at CidTemplatePath and writes the file: 1 when written, 0 after a failure
// reported in a box captioned "ERROR" over `parent`.
int GenerateCidFile(platform::db::Connection &db, const QString &outputPath, QWidget *parent = nullptr);
int GenerateCidFile(platform::db::Connection &db, const QString &templatePath, const QString &outputPath,
                    QWidget *parent);

// False, with nothing written, when the template lacks the structure the generation edits or
// the output cannot be written.
bool WriteCidFromTemplate(platform::db::Connection &db, const char *bytes, std::size_t count,
                          const std::string &outputPath);
bool UpdateCidFromPlant(platform::db::Connection &db, platform::xml::DOMElement *root);

} // namespace plantforge::iec61850
