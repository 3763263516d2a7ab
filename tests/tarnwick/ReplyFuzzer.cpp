// Any byte stream from the line goes through the recogniser and the handlers.
#include <cstddef>
#include <cstdint>

#include "ElecraftRadio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tarnwick::TElecraftRadio radio("K3,x,38400,8,1,NONE,x,NRND", "NONE");
    radio.ReceiveBytes(data, static_cast<int>(size));
    return 0;
}
