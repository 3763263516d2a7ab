// Serial devices: what the Windows communications functions gave the programs.
// A port keeps its operator-facing name (COM1 ... COM254); the ports folder maps the name
// to a device: each entry is a symbolic link named like the port. The folder is
// $VELMORA_PORTS when set, else "Ports" beside the program. A name means one device for
// good: a name the folder does not hold, or whose link dangles, is unavailable, never
// another device. A missing folder is made at the first use with a link for each device
// present (USB adapters ttyUSB*, then ttyACM*, each in numeric order, then the built-in
// ttyS ports the kernel reports as real UARTs, named COM1 upward), to its
// /dev/serial/by-id path where it has one; in a folder made that way a device first seen
// at a later start gets the next free name. The operator may rename or re-point links.
//
// Every call returns 0 or the system's error number. A device that went away (adapter
// pulled, other end of a pseudo-terminal closed) is reported by every call as
// SerialDeviceLost, and stays lost until it is closed.
#pragma once
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr int SerialDeviceLost = EIO;

// The device's complete state: the six line settings the suite chooses, in the codes of
// the serial settings files, and everything else the device had, carried along untouched.
struct TSerialDeviceState {
    uint32_t baud = 0;
    uint8_t dataBits = 0;
    uint8_t stopBits = 0;     // 0 one, 1 one and a half, 2 two
    uint8_t parity = 0;       // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t rtsControl = 0;   // 0 held off, 1 held on while open
    uint8_t dtrControl = 0;
    bool hasModemLines = false;   // a pseudo-terminal has none
    uint32_t modemLines = 0;
    alignas(8) unsigned char lineRecord[128] = {};   // the terminal settings as the device reported them
};

// Milliseconds; 0 means no limit of that kind (both reads limits 0: wait for the full count).
struct TSerialTimeouts {
    uint32_t readInterval = 0;
    uint32_t readTotalPerByte = 0;
    uint32_t readTotalConstant = 0;
    uint32_t writeTotalPerByte = 0;
    uint32_t writeTotalConstant = 0;
};

struct TSerialDevice;
using TSerialHandle = TSerialDevice*;

// Opens the device behind a port name for this port object alone: another program or
// another open of ours gets EBUSY. A name that maps to nothing gives ENOENT.
int OpenSerialDevice(const std::string& portName, TSerialHandle& handle);
// Releases the device and the handle, even when it reports an error.
int CloseSerialDevice(TSerialHandle handle);

int ReadSerialState(TSerialHandle handle, TSerialDeviceState& state);
// Applies the six settings over the rest of the state as a raw binary line, as a
// Windows communications device always is. Any rate goes to the driver as it is; rate 0
// and codes outside the tables give EINVAL.
int ApplySerialState(TSerialHandle handle, const TSerialDeviceState& state);
// Puts back a state exactly as ReadSerialState found it.
int RestoreSerialState(TSerialHandle handle, const TSerialDeviceState& state);
// The kernel's tty layer sizes its own queues and no terminal device takes sizes from
// a program: this only checks the device is still there.
int SetSerialBufferSizes(TSerialHandle handle, uint32_t receiveBytes, uint32_t sendBytes);
int SetSerialTimeouts(TSerialHandle handle, const TSerialTimeouts& timeouts);
// Lets queued output go out (waiting no longer than the write time-outs allow, not at
// all without them), then discards what is still queued in either direction.
int FlushSerialDevice(TSerialHandle handle);
int SerialBytesWaiting(TSerialHandle handle, uint32_t& count);
// Waits at most milliseconds for bytes to arrive, the device to go away or the wake
// descriptor (-1 for none) to turn readable, whichever comes first.
int WaitSerialInput(TSerialHandle handle, int wakeDescriptor, int milliseconds);
// Reads up to maximum bytes within the read time-outs; count is what arrived.
int ReadSerial(TSerialHandle handle, void* buffer, uint32_t maximum, uint32_t& count);
// Writes within the write time-outs; count is what the device took.
int WriteSerial(TSerialHandle handle, const void* bytes, uint32_t size, uint32_t& count);

// The ports folder, with a trailing '/'.
std::string SerialPortsFolder();
// Makes a missing ports folder and links each device not seen before (device paths in
// numbering order) to the next free COMn; a folder the suite did not make is left as it
// is. False when the folder cannot be made.
bool PreparePortsFolder(const std::string& folder, const std::vector<std::string>& devices);
// The port names the system offers, in its order.
int ListSerialPortNames(std::vector<std::string>& names);
// The order of ports derived from the devices present: ttyUSB*, ttyACM*, then the ttyS
// ports for which isRealUart holds, each in numeric order; other names are left out.
std::vector<std::string> OrderSerialDevices(const std::vector<std::string>& ttyNames,
                                            bool (*isRealUart)(const std::string& ttyName));

}   // namespace platform
