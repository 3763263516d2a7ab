// Port names to device paths, shared by the device and the port list.
#pragma once
#include <string>

namespace platform {

// The device path behind a port name; ENOENT when the name maps to nothing.
int ResolveSerialPort(const std::string& portName, std::string& path);

}   // namespace platform
