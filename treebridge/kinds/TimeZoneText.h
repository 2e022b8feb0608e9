// The time zone of the first block: the XML gives hours with a fraction, the image keeps the
// whole hours and the hundredths in two bytes, each signed as the value is. How the XML
// conversion stores a text, and the text the image conversion writes for two stored bytes so
// that converting that XML again stores the same two.
#pragma once

#include <cstdint>
#include <string>

namespace treebridge {

struct TimeZoneBytes
{
    std::uint8_t whole = 0, hundredths = 0;
    bool operator==(const TimeZoneBytes &) const = default;
};

// The two bytes the XML conversion stores for the value: the whole hours truncated toward
// zero, and the value in hundredths, truncated toward zero, modulo 100 with the value's sign
// (-3.5 gives 0xFD 0xCE, -3 and -50); each cut to its low 8 bits.
TimeZoneBytes StoredTimeZone(double zone);

// The text of a TimeZone attribute that the XML conversion stores as the two bytes: one decimal
// where that is enough ("1.5", "-3.5", "0.0"), two where the hundredths need them ("5.45"), and
// the fewest more where the value in hundredths is not a double (1.15 x 100 is 114.99..., so 1
// and 15 hundredths are "1.151"). The sign comes from the hundredths ("-0.5" is 0x00 0xCE), the
// hours from the whole byte. Hundredths outside -99..99, which no XML gives, cannot come back:
// they get the hours and a tenth of the byte, as "h.t".
std::string TimeZoneText(TimeZoneBytes stored);

} // namespace treebridge
