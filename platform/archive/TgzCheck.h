// A .tgz read whole before anything in it is used: the archiver stops at the tar end marker and
// never looks at the gzip trailer, so a damaged or cut archive would otherwise unpack as good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Fed the archive's bytes in any pieces, it checks every gzip member (its data, CRC and length),
// refuses anything after the last member, walks the tar entries inside and refuses an entry
// whose size (a sparse entry's full size) is over the limit. Each refusal throws CheckFailed
// with the reason in plain words.
class TgzCheck
{
public:
    // The limit the programs take an archive's members to: well above any real plant database
    // or SCL file.
    static constexpr std::uint64_t kDefaultMaxMemberBytes = std::uint64_t(512) << 20;

    explicit TgzCheck(std::uint64_t maxMemberBytes);
    ~TgzCheck();
    TgzCheck(const TgzCheck &) = delete;
    TgzCheck &operator=(const TgzCheck &) = delete;

    void feed(const std::uint8_t *data, std::size_t size);
    // The input is complete: refuses an archive that ends inside a gzip member or a tar entry.
    void finish();

    // Bytes of tar data seen so far.
    std::uint64_t unpackedBytes() const;

    // Convenience for a whole archive in memory.
    static void check(const std::uint8_t *data, std::size_t size, std::uint64_t maxMemberBytes);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
