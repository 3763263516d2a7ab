// Figures for contacts other programs send over UDP: how many a second the listener files
// from a burst of 1,000 sent as fast as a program can, how many are lost, and the time from
// a datagram sent to its record flushed to the disk. Prints a table; asserts nothing.
//
//   corvalt_logger_udp_figures [contacts]        (default 1000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CorvaltApp.h"
#include "LoggerUdpListener.h"
#include "OtherProgramLog.h"
#include "SerialIoLog.h"
#include "TempFolder.h"
#include "WsjtxSender.h"

using TClock = std::chrono::steady_clock;

namespace {

// A listener whose delivery files each contact as Corvalt does, into a log of its own.
struct TFilingStation {
    TFilingStation()
        : listener([this](std::vector<TOtherContact>& contacts) {
              for (const TOtherContact& contact : contacts) {
                  const bool filed = log.File(contact, app, sioLog, platform::NowUtc()) == TOtherFiling::Filed;
                  std::lock_guard<std::mutex> guard(lock);
                  filedCount += filed;
                  lastFiled = TClock::now();
              }
          })
    {
        if (!listener.Start("127.0.0.1", "0", ""))
            std::fprintf(stderr, "%s\n", listener.Error().c_str());
    }

    int Filed()
    {
        std::lock_guard<std::mutex> guard(lock);
        return filedCount;
    }

    TTempFolder folder;
    TCorvaltApp app{folder.Path};
    TSerialIoLog sioLog;
    TOtherProgramLog log;
    std::mutex lock;
    int filedCount = 0;
    TClock::time_point lastFiled;
    TLoggerUdpListener listener;
};

QByteArray Contact(int number)
{
    wsjtx::TLogged c;
    c.Call = QString("K%1ABC").arg(number);
    return wsjtx::QsoLogged(c);
}

bool WaitFor(TFilingStation& station, int filed, std::chrono::seconds limit)
{
    const auto end = TClock::now() + limit;
    while (station.Filed() < filed && TClock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return station.Filed() >= filed;
}

double Ms(TClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Burst(int contacts)
{
    TFilingStation station;
    wsjtx::TUdpSender sender(station.listener.BoundPort());
    std::vector<QByteArray> datagrams;
    for (int i = 0; i < contacts; ++i)
        datagrams.push_back(Contact(i));
    const auto start = TClock::now();
    for (const QByteArray& datagram : datagrams)
        sender.Send(datagram);
    const auto sent = TClock::now();
    WaitFor(station, contacts, std::chrono::seconds(60));
    // Whatever is still missing once the listener has had its say was lost.
    const TLoggerUdpCounts counts = station.listener.Counts();
    const int filed = station.Filed();
    std::lock_guard<std::mutex> guard(station.lock);
    const double seconds = Ms(station.lastFiled - start) / 1000.0;
    std::printf("burst of %d contacts (WSJT-X \"QSO Logged\", 127.0.0.1)\n", contacts);
    std::printf("  sent in                 %8.1f ms\n", Ms(sent - start));
    std::printf("  received by the port    %8llu\n", static_cast<unsigned long long>(counts.Datagrams));
    std::printf("  filed (fsync each)      %8d\n", filed);
    std::printf("  lost                    %8d\n", contacts - filed);
    std::printf("  all filed after         %8.1f ms\n", seconds * 1000.0);
    std::printf("  contacts filed a second %8.0f\n", seconds > 0 ? filed / seconds : 0.0);
}

void Latency(int samples)
{
    TFilingStation station;
    wsjtx::TUdpSender sender(station.listener.BoundPort());
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        const QByteArray datagram = Contact(100000 + i);
        const auto start = TClock::now();
        sender.Send(datagram);
        if (!WaitFor(station, i + 1, std::chrono::seconds(10)))
            break;
        std::lock_guard<std::mutex> guard(station.lock);
        ms.push_back(Ms(station.lastFiled - start));
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    std::printf("datagram sent to record flushed to the disk, %zu contacts one at a time\n", ms.size());
    std::printf("  median %.2f ms   95th %.2f ms   max %.2f ms\n", ms[ms.size() / 2], ms[ms.size() * 95 / 100],
                ms.back());
}

}   // namespace

int main(int argc, char** argv)
{
    const int contacts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    Burst(contacts);
    Latency(200);
    return 0;
}
