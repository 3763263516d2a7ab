// Figures of the flrig XML-RPC and Hamlib ports with the driver on the simulated radio, for
// comparing with flrig and rigctld themselves (scripts/measure-flrig runs all three):
// rig.get_vfo requests a second and their median latency from Python's xmlrpc.client, on one
// kept connection and with a new one per call, the time from rig.set_ptt 1 to "TX;" at the
// radio, and Hamlib's "f" a second over one and four connections.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <velmora/Events.h>
#include <velmora/Files.h>

#include "DriverLibrary.h"
#include "SimFixture.h"
#include "Tarnwick.h"

int main(int argc, char** argv)
{
    const std::string seconds = argc > 1 ? argv[1] : "5";
    velmora::test::TSimFixture sim;
    setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
    uintptr_t radioEvent = PlatformCreateEvent(0);
    CONNECTRADIO(sim.PortName().c_str(), radioEvent, "K3,x,38400,8,1,NONE,x,NRND", 1);
    int32_t port = 0;
    SETFLRIGSHARING(1, "127.0.0.1", 0, 0, &port, 1);
    if (port <= 0) {
        std::printf("the port did not open\n");
        return 1;
    }
    int32_t hamlibPort = 0;
    SETRADIOSHARING(1, "127.0.0.1", 0, &hamlibPort, 1);
    if (hamlibPort <= 0) {
        std::printf("the Hamlib port did not open\n");
        return 1;
    }
    const std::string clients = "python3 " VELMORA_SOURCE_DIR "/tests/tarnwick/netshare/";
    const std::string client = clients + "flrig_client.py " + std::to_string(port);
    const std::string hamlib = clients + "hamlib_client.py " + std::to_string(hamlibPort);
    std::fflush(stdout);
    int failed = std::system((client + " rate " + seconds).c_str());
    failed |= std::system((client + " ptt " + sim.LogPath() + " 20").c_str());
    for (const char* connections : {" 1 ", " 4 "})
        failed |= std::system((hamlib + connections + seconds).c_str());

    int32_t closed = 0;
    SETFLRIGSHARING(0, "", 0, 0, &closed, 1);
    SETRADIOSHARING(0, "", 0, &closed, 1);
    std::string folder = tarnwick::TDriverLibrary::Instance().LibraryFolder();
    DISCONNECTRADIO(1);
    platform::RemoveFile(folder + "/K3_Restart.rst");
    PlatformCloseEvent(radioEvent);
    return failed != 0;
}
