// The one place that turns untrusted bytes back into numbers and texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A bounds-checked cursor over bytes. Every read names its field; a read past the end throws
// FormatError with the absolute offset (counted from the outermost buffer, also for sub()).
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> data, std::size_t baseOffset = 0);

    std::uint8_t u8(std::string_view field);
    std::uint16_t u16be(std::string_view field);
    std::uint32_t u32be(std::string_view field);
    std::int8_t i8(std::string_view field);
    std::int16_t i16be(std::string_view field);
    std::int32_t i32be(std::string_view field);
    float f32be(std::string_view field);
    std::uint16_t u16le(std::string_view field);
    std::uint32_t u32le(std::string_view field);
    std::vector<std::uint8_t> bytes(std::size_t n, std::string_view field);
    // width bytes of Windows-1252, up to the first NUL, as UTF-8.
    std::string fixedText(std::size_t width, std::string_view field);
    // The same for a text that must end within its field: one that fills all width bytes
    // throws FormatError.
    std::string endedText(std::size_t width, std::string_view field);
    void skip(std::size_t n, std::string_view field);
    // The next n bytes as a reader of their own; this reader moves past them.
    ByteReader sub(std::size_t n, std::string_view field);

    // Refuses an announced count of elemSize-byte elements that cannot fit what remains,
    // so that nothing is allocated for it; returns the count.
    std::size_t checkCount(std::uint64_t count, std::size_t elemSize, std::string_view field) const;
    // Refuses trailing bytes.
    void expectEnd(std::string_view field) const;

    // Position relative to this reader's own start.
    std::size_t pos() const { return m_pos; }
    // Position counted from the outermost buffer, as errors report it.
    std::size_t offset() const { return m_base + m_pos; }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    std::size_t size() const { return m_data.size(); }
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    std::span<const std::uint8_t> take(std::size_t n, std::string_view field);

    std::span<const std::uint8_t> m_data;
    std::size_t m_base;
    std::size_t m_pos = 0;
};

} // namespace platform
