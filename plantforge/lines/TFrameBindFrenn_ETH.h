// Binds a protocol line to the Ethernet port of a communication card (PARMS_BIND_Frenn_ETH).
#pragma once

#include "plantforge/lines/CardPortFrame.h"

namespace plantforge {

class TFrameBindFrenn_ETH : public CardPortFrame
{
    Q_OBJECT
public:
    TFrameBindFrenn_ETH(platform::db::Connection &db, QWidget *parent = nullptr);

    void LoadBinding(long long lineId, const std::set<int> &allowedCardTypes);
    // Replaces the line's row by the port chosen on the card shown; with no card or no port
    // shows its message and aborts the host's save before anything is written.
    void SaveBinding(long long lineId);

    void ShowPorts() override;

protected:
    void portClick(int port) override;
};

} // namespace plantforge
