// The user guide's log as the shack's memory: the log window opened with Ctrl+L leaves the
// keyboard in the log row, so the call typed next is logged; every contact filed is passed on
// as an ADIF datagram to each address of LOGGER_FORWARD; a line of the log that is no contact
// is skipped and does not stop the rest. (Worked before in the status area and in WSJT-X's
// band activity are the window tests' WorkedBeforeTest and WsjtxHighlightTest.)
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include "StationFixture.h"

namespace {

using GuideLogMemory = Station;

const std::string LogWindow = "^Log$";

// A program listening for the contacts passed on, on a UDP port of this computer.
class TListener {
public:
    TListener()
    {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~TListener() { ::close(fd); }
    TListener(const TListener&) = delete;
    TListener& operator=(const TListener&) = delete;

    // What arrived so far, in capitals (ADIF's field names are either), a datagram a line.
    const std::string& Received()
    {
        pollfd ready{fd, POLLIN, 0};
        char buffer[65536];
        while (::poll(&ready, 1, 0) > 0) {
            const ssize_t size = ::recv(fd, buffer, sizeof buffer, 0);
            if (size <= 0)
                break;
            for (const char c : std::string(buffer, static_cast<size_t>(size)))
                received += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            received += "\n";
        }
        return received;
    }

    int port = 0;

private:
    int fd = -1;
    std::string received;
};

TEST_F(GuideLogMemory, TheLogWindowLeavesTheKeyboardInTheRowAndEveryContactIsPassedOn)
{
    TListener gate;
    station.Write("Velmora_INI.txt",
                  station.Read("Velmora_INI.txt") + "LOGGER_FORWARD=127.0.0.1:" + std::to_string(gate.port) + "\n");
    station.Write("Logs/Velmora_DEFAULTLOG.txt",
                  "2026-12-16:7025:CW:100:0101:W1AW:599:599:0102:N/A:HIRAM:\nnot a contact\n");
    PowerUpTheRadio();
    StartHollisk();
    StartCorvaltResumed();
    const std::string window = MainWindowId();
    ASSERT_TRUE(desktop.Click(window, CallCellX, CallCellY));
    ASSERT_TRUE(desktop.Keys(window, {"ctrl+l"}));
    ASSERT_FALSE(desktop.WaitForWindow(LogWindow).empty()) << "Ctrl+L did not open the log window";
    ASSERT_TRUE(desktop.Type(window, "k1abc"));
    ASSERT_TRUE(desktop.Keys(window, {"F7"}));
    ASSERT_TRUE(WaitUntil([&] { return Lines(DefaultLog()).size() == 3; }, Deadline)) << DefaultLog();
    EXPECT_EQ(Fields(Lines(DefaultLog())[2])[5], "K1ABC") << "typed into the log row after Ctrl+L";
    EXPECT_TRUE(desktop.WindowShown(LogWindow)) << "the log window stays open";
    EXPECT_TRUE(WaitUntil([&] { return gate.Received().find("<CALL:5>K1ABC") != std::string::npos; }, Deadline))
        << "passed on: " << gate.Received();
    EXPECT_NE(gate.Received().find("<EOR>"), std::string::npos) << gate.Received();
}

}   // namespace
