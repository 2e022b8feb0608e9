#include "image/ImageFile.h"

#include "image/CCrc16.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace image {
namespace {

std::string systemError(const std::string &what, const std::string &path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// Removes the temporary file unless the rename has taken it.
class TempFile
{
public:
    explicit TempFile(std::string pattern) : m_path(std::move(pattern))
    {
        // mkstemp creates the file with mode 0600: the image carries RTU credentials.
        m_fd = ::mkstemp(m_path.data());
        if (m_fd < 0)
            throw platform::IoError(systemError("cannot create a temporary file beside", m_path));
    }
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed)
            ::unlink(m_path.c_str());
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    void write(std::span<const std::uint8_t> bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw platform::IoError(systemError("cannot write", m_path));
            }
            done += static_cast<std::size_t>(n);
        }
    }

    void commit(const std::string &target)
    {
        if (::fsync(m_fd) != 0)
            throw platform::IoError(systemError("cannot write", m_path));
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throw platform::IoError(systemError("cannot write", m_path));
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            throw platform::IoError(systemError("cannot replace", target));
        m_committed = true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace

void ImageFile::Write(const std::string &path, std::span<const std::uint8_t> image,
                      std::size_t headerLength, CCrc16 &crc,
                      const std::function<void(std::uint16_t)> &beforeCommit)
{
    if (headerLength > image.size())
        throw platform::Error("image shorter than its header");
    crc.Reset();
    crc.UpdateData(image.subspan(headerLength));
    const std::uint16_t value = crc.GetValue();
    if (beforeCommit)
        beforeCommit(value);

    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    TempFile temp((folder / (target.filename().string() + ".XXXXXX")).string());
    temp.write(image);
    platform::ByteWriter trailer;
    trailer.u16le(value);
    temp.write(trailer.data());
    temp.commit(path);
}

} // namespace image
