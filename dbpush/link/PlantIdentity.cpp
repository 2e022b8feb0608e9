// Comparing an RTU's identification with the plant's.
#include "dbpush/link/PlantIdentity.h"

#include "platform/bytes/ByteReader.h"
#include "platform/bytes/ByteWriter.h"

namespace dbpush {

namespace {

// The text as it comes back after a trip through a fixed-width field of the RTU.
QString asRtuHoldsIt(const QString &text, std::size_t width)
{
    platform::ByteWriter w;
    w.fixedText(text.toStdString(), width);
    platform::ByteReader r(w.data());
    return QString::fromStdString(r.fixedText(width, "text")).trimmed();
}

} // namespace

QStringList PlantIdentity::differences(const IdentificationRecord &record) const
{
    QStringList out;
    if (!known)
        return out;
    struct F
    {
        const char *field;
        const QString &plantValue;
        std::size_t width;
    };
    const F fields[] = {
        {"registration number", registrationNumber, 10}, {"plant", plant, 30}, {"site", site, 30}};
    for (const F &f : fields) {
        const QString rtu = QString::fromStdString(record.text(f.field)).trimmed();
        const QString mine = asRtuHoldsIt(f.plantValue, f.width);
        if (rtu != mine)
            out << QStringLiteral("%1: \"%2\" / \"%3\"")
                       .arg(QString::fromLatin1(f.field), rtu, mine);
    }
    return out;
}

} // namespace dbpush
