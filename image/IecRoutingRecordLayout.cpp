#include "image/IecRoutingRecordLayout.h"

#include "image/LayoutFieldIo.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace image {
namespace {

template <class Io, class Route> void walkRoute(Io &io, Route &r)
{
    io.u16(r.frontend, "routing front-end index");
    io.u16(r.commAddr, "routing common address");
}

} // namespace

void IecRoutingRecordLayout::Write(platform::ByteWriter &out,
                                   std::span<const IecRoutingRecordFields> records)
{
    layout_io::FieldWriter io(out);
    for (const IecRoutingRecordFields &r : records)
        walkRoute(io, r);
}

std::vector<IecRoutingRecordFields> IecRoutingRecordLayout::Read(platform::ByteReader &in,
                                                                 std::uint16_t count)
{
    in.checkCount(count, kSize, "routing records");
    std::vector<IecRoutingRecordFields> records(count);
    layout_io::FieldReader io(in);
    for (IecRoutingRecordFields &r : records)
        walkRoute(io, r);
    return records;
}

} // namespace image
