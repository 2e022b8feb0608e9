// The image file and its CRC trailer.
#include "dbpush/link/ImageFileWriter.h"

#include "platform/bytes/ByteWriter.h"

#include <QFile>

namespace dbpush {

std::uint16_t ImageFileWriter::crc16Arc(std::span<const std::uint8_t> data)
{
    std::uint16_t crc = 0;
    for (std::uint8_t b : data) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

ImageFileWriter::Failure ImageFileWriter::write(const QString &path,
                                                std::span<const std::uint8_t> image,
                                                const std::function<void(std::uint16_t)> &showCrc,
                                                std::uint16_t *crcOut)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return Failure::Create;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(reinterpret_cast<const char *>(image.data()),
                   static_cast<qint64>(image.size())) != static_cast<qint64>(image.size()))
        return Failure::Write;
    file.close();

    // The trailer covers exactly what the file holds before it.
    if (!file.open(QIODevice::ReadWrite))
        return Failure::Crc;
    const QByteArray content = file.readAll();
    const std::uint16_t crc = crc16Arc(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t *>(content.constData()),
        static_cast<std::size_t>(content.size())));
    if (crcOut)
        *crcOut = crc;
    if (showCrc)
        showCrc(crc);
    platform::ByteWriter trailer;
    trailer.u16le(crc);
    if (!file.seek(content.size()) ||
        file.write(reinterpret_cast<const char *>(trailer.data().data()), 2) != 2 ||
        !file.flush())
        return Failure::Crc;
    return Failure::None;
}

} // namespace dbpush
