// The pictures of linkwatch, drawn at run time: rack buttons, card fronts in their three
// colours, side plates, contacts, lamps and the freeze button. Numbered as the windows name them.
#pragma once

#include <QPixmap>
#include <QSize>

namespace linkwatch {

// The picture with that number at that size; a null pixmap for a number without a picture.
QPixmap Picture(int id, QSize size);

} // namespace linkwatch
