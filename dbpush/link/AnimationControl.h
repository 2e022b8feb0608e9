// Control 1000 of the connection window: a short clip of frames that plays, repeating, while a
// package is being sent.
#pragma once

#include <QTimer>
#include <QWidget>

namespace dbpush {

class AnimationControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFrames = 8;
    static constexpr int kFrameMs = 100;

    explicit AnimationControl(QWidget *parent = nullptr);

    // From the first frame, repeating until stop.
    void play();
    // Back to the first frame, which stays shown.
    void stop();
    bool isPlaying() const { return m_clock.isActive(); }
    int frame() const { return m_frame; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();

    QTimer m_clock;
    int m_frame = 0;
};

} // namespace dbpush
