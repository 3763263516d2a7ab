// The line settings of an open terminal device, in the suite's codes.
#pragma once
#include <velmora/SerialDevice.h>

namespace platform {

int ReadDeviceState(int fd, TSerialDeviceState& state);
int ApplyDeviceState(int fd, const TSerialDeviceState& state);
int RestoreDeviceState(int fd, const TSerialDeviceState& state);

}   // namespace platform
