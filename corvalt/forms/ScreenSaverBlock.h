// Keeps the desktop's screen saver away while the operator has asked for it, through the
// desktop's screen-saver service where there is one; elsewhere it does nothing.
#pragma once
#include <cstdint>

class TScreenSaverBlock {
public:
    ~TScreenSaverBlock();
    void Block(bool on);

private:
    uint32_t cookie = 0;
};
