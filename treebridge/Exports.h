// The library's exported entry points, as dbpush calls them. Paths are 8-bit (Windows-1252)
// texts.
#pragma once

extern "C" {

// Compiles the XML configuration into the image "provaupl.bin" in the current folder: 1 when
// done, a negative value when the image is not usable.
int Xml2Bin(const char *xmlPath);

// Writes the CSV name of the XML configuration, with its terminator and cut to size bytes, into
// name; returns the length written (0 when the file names none).
int GetCSVName(char *name, int size, const char *xmlPath);

} // extern "C"
