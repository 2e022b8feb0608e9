// The clip is drawn, not decoded: a row of cells with the current one lit. A clip of about ten
// frames a second is what the window needs to show it is alive; the style's busy bar redrew
// itself sixty times a second, and on a fast link that cost more than the transfer's blocks.
#include "dbpush/link/AnimationControl.h"

#include <QPainter>

namespace dbpush {

namespace {

constexpr int kCell = 10;
constexpr int kGap = 4;

} // namespace

AnimationControl::AnimationControl(QWidget *parent) : QWidget(parent)
{
    m_clock.setInterval(kFrameMs);
    connect(&m_clock, &QTimer::timeout, this, &AnimationControl::nextFrame);
}

void AnimationControl::play()
{
    m_frame = 0;
    m_clock.start();
    update();
}

void AnimationControl::stop()
{
    if (!m_clock.isActive() && m_frame == 0)
        return;
    m_clock.stop();
    m_frame = 0;
    update();
}

QSize AnimationControl::sizeHint() const
{
    return {kFrames * (kCell + kGap) - kGap, kCell};
}

void AnimationControl::nextFrame()
{
    m_frame = (m_frame + 1) % kFrames;
    update();
}

void AnimationControl::paintEvent(QPaintEvent *)
{
    // Transparent around the cells; only the lit cell differs between frames.
    QPainter p(this);
    const int left = (width() - sizeHint().width()) / 2;
    const int top = (height() - kCell) / 2;
    for (int i = 0; i < kFrames; ++i) {
        const QRect cell(left + i * (kCell + kGap), top, kCell, kCell);
        p.fillRect(cell, isPlaying() && i == m_frame ? palette().highlight() : palette().mid());
    }
}

} // namespace dbpush
