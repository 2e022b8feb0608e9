// The library's exported entry points, as dbpush calls them. Paths and names are 8-bit
// (Windows-1252) texts.
#pragma once

extern "C" {

// Compiles the XML configuration into the image "provaupl.bin" in the current folder: 1 when
// done, -1 when it failed (no image by that name is left then, and "<name>.log" tells why).
int Xml2Bin(const char *xmlPath);

// The ID attribute of the Point element that the last Xml2Bin stored under the image's point
// number: 1 with the ID in *id, 0 when that element had none (or a later point took the same ID).
int Xml2BinPointId(int pointNumber, int *id);

// Writes the CSV name of the XML configuration, with its terminator and cut to size bytes, into
// name; returns the length written (0 when the file names none).
int GetCSVName(char *name, int size, const char *xmlPath);

// Turns the image into XML, written beside it with ".xml" in place of its ".bin": 1 when written,
// -1 (after a message) when not.
int Bin2Xml(const char *imagePath);

// The same with the schema location text of the document; returns the path of the XML file,
// newly allocated (UTF-16, zero-terminated; the caller frees it with free()).
char16_t *Bin2XmlVB(const char *imagePath, const char *schemaLocation);

// The image version text "08.04", newly allocated (UTF-16, zero-terminated); the caller frees
// it with free().
char16_t *XMLReportVer();

} // extern "C"
