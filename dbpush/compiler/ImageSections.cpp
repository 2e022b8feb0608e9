#include "dbpush/compiler/ImageSections.h"

#include "platform/bytes/ByteReader.h"

namespace dbpush {

void RawReadSection::keepRead(platform::ByteReader &in, std::size_t n, const char *field)
{
    m_read = in.bytes(n, field);
}

} // namespace dbpush
