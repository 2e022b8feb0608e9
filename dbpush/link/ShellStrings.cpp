// The download program's message texts.
#include "dbpush/link/ShellStrings.h"

#include <map>

namespace dbpush {

namespace {

const std::map<int, const char *> &table()
{
    static const std::map<int, const char *> t = {
        {129, "Error opening binary file\nAbort"},
        {130, "Error writing binary database"},
        {131, "Error closing binary database"},
        {132, "Error opening configuration Access database"},
        {133, "Error loading Configuration Database "},
        {134, "Build and download binary database configuration\nDo you want continue?"},
        {135, "Binary database CRC: %1"},
        {136, "Error calculating crc"},
        {137, "Error allocating memory."},
        {138, "Unknown session type"},
        {139, "Try connection with host %1"},
        {140, "Connected to %1"},
        {141, "Unknown session type"},
        {142, "Connection failure"},
        {143, "Can't  open session"},
        {144, "Connection closure failed"},
        {145, "Connection broken"},
        {146, "Time Out  Expired"},
        {147, "Out of Sequence Message"},
        {148, "Download end"},
        {149, "Download session started"},
        {150, "%1 of %2 bytes sent"},
        {151, "Download failure"},
        {152, "Download completed"},
        {153, "Error reading binary fle"},
        {154, "Configured card higher than max admitted"},
        {155, "Error building binary database"},
        {156, "Quenlo VRNO/RTU download: %1"},
        {157, "Distribuited RTU"},
        {158, "Invalid index cell"},
        {159, "Quenlo VRNO/RTU upload: %1"},
        {160, "Error code: %1\n%2"},
        {161, "Can't load from database and write in binary configuration: %1 "},
        {162, "Upload session started"},
        {163, "Upload failure"},
        {164, "Upload complete"},
        {165, "Upload end"},
        {166, "Error creating binary file"},
        {167, "Error receiving record from Rtu"},
        {168, "Card %1 not configured."},
        {169, "Error rebuilding database."},
        {170, "Rebuilding database"},
        {171, "Database rebuild end"},
        {172, "%1 byte received "},
        {173, "Error: Backup CPU not supported"},
        {174, "Warning: Automations not supported by firmware"},
        {175, "Build TGZ file. Do you want to continue?"},
        {176, "There is a used %s Dataset which is not defined.\r\n"},
        {177, "Quenlo VRNO/RTU read: %1"},
        {10013, "Invalid IP address"},
    };
    return t;
}

} // namespace

QString ShellStrings::text(int id)
{
    const auto it = table().find(id);
    return it == table().end() ? QString() : QString::fromUtf8(it->second);
}

QString ShellStrings::format(int id, const QString &a1, const QString &a2)
{
    // Both markers are replaced in one pass, so a %2 inside the first argument stays as it is.
    const QString t = text(id);
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'%' && i + 1 < t.size() && (t[i + 1] == u'1' || t[i + 1] == u'2')) {
            out += t[i + 1] == u'1' ? a1 : a2;
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

} // namespace dbpush
