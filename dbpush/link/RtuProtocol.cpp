// Data of the download protocol's messages.
#include "dbpush/link/RtuProtocol.h"

#include "platform/bytes/ByteWriter.h"
#include "platform/core/Error.h"

namespace dbpush::protocol {

std::vector<std::uint8_t> authenticationData(const std::string &user, const std::string &password,
                                             bool eraseAutomation)
{
    platform::ByteWriter w;
    w.fixedText(user, kUserWidth);
    w.fixedText(password, kPasswordWidth);
    w.u8(eraseAutomation ? 1 : 0);
    if (w.pos() != kAuthSize)
        throw platform::Error("authentication data has the wrong size");
    return w.take();
}

} // namespace dbpush::protocol
