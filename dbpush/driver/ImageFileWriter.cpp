// The image file and its CRC trailer, written through the image file layer.
#include "dbpush/driver/ImageFileWriter.h"

#include "image/CCrc16.h"
#include "image/ImageFile.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFileInfo>

namespace dbpush {

ImageFileWriter::Failure ImageFileWriter::write(const QString &path,
                                                std::span<const std::uint8_t> image,
                                                std::size_t headerLength,
                                                const std::function<void(std::uint16_t)> &showCrc,
                                                std::uint16_t *crcOut)
{
    if (!QFileInfo(path).absoluteDir().exists())
        return Failure::Create;
    image::CCrc16 crc;
    try {
        image::ImageFile::Write(path.toStdString(), image, headerLength, crc,
                                [&](std::uint16_t value) {
                                    if (crcOut)
                                        *crcOut = value;
                                    if (showCrc)
                                        showCrc(value);
                                });
    } catch (const platform::IoError &) {
        return Failure::Write;
    }
    if (crcOut)
        *crcOut = crc.GetValue();
    return Failure::None;
}

} // namespace dbpush
