// A contest weekend in a box: the simulated K3, Corvalt and Hollisk as programs of their own on
// a screen of their own, worked from outside for a chosen time, and figures at the end.
//
//   station_soak --minutes N [--kills K] [--sample-minutes M] [--contact-seconds S] [--cable-minutes C]
//
// The operator: Auto CQ on with its pause, a contact typed and logged with F7 every few seconds
// (calls from the names history and made-up ones) and F1 for the next CQ, the knob turned every second, the radio's
// cable pulled for a few seconds every few minutes, CW typed on the front panel's keyboard now
// and then. Three WSJT-X-like clients poll the Hamlib port and a logger polls the flrig port,
// one of each setting the frequency and keying PTT now and then; a logger keys CW through the
// cwdaemon port and asks to hear when each text is keyed. Hollisk files every
// contact from the null-modem cable. With --kills, Corvalt is killed (SIGKILL) at K random
// moments and started again as the operator would (Resume), and the logs and settings files are
// checked each time. Exits 1 when a contact is missing, doubled or out of order anywhere.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "Command.h"
#include "Desktop.h"
#include "NetClients.h"
#include "NullModem.h"
#include "ProcessFigures.h"
#include "ProgramProcess.h"
#include "ProtocolPoller.h"
#include "SeededStation.h"
#include "StationScreen.h"
#include "SimFixture.h"
#include "SoakLogs.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr auto Deadline = 60s;

struct TOptions {
    double minutes = 1;
    int kills = 0;
    double sampleMinutes = 10;
    double contactSeconds = 5;
    double cableMinutes = 3;
};

bool ReadOptions(int argc, char** argv, TOptions& options)
{
    const std::map<std::string, double*> numbers = {{"--minutes", &options.minutes},
                                                    {"--sample-minutes", &options.sampleMinutes},
                                                    {"--contact-seconds", &options.contactSeconds},
                                                    {"--cable-minutes", &options.cableMinutes}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--kills")
            options.kills = std::atoi(argv[i + 1]);
        else if (numbers.count(name))
            *numbers.at(name) = std::atof(argv[i + 1]);
        else
            return false;
    }
    return argc % 2 == 1 && options.minutes > 0 && options.contactSeconds > 0 && options.sampleMinutes > 0;
}

steady_clock::duration Seconds(double seconds)
{
    return duration_cast<steady_clock::duration>(duration<double>(seconds));
}

steady_clock::duration Minutes(double minutes)
{
    return Seconds(minutes * 60);
}

// Replaces KEY=... in a settings file, or adds it.
void SetKey(const std::string& path, const std::string& key, const std::string& value)
{
    std::vector<std::string> lines = FileLines(path);
    bool found = false;
    for (std::string& line : lines)
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            found = true;
        }
    if (!found)
        lines.insert(lines.end() - (lines.empty() || lines.back().rfind("END_OF", 0) != 0 ? 0 : 1), key + "=" + value);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\n";
}

class TSoak {
public:
    explicit TSoak(const TOptions& options) : options(options), random(20261217) { }

    int Run();

private:
    bool SetUpStation();
    bool StartCorvalt();
    std::string PressContact();
    bool LogContact();
    void PullTheCable();
    void TypeOnTheKeyboard();
    void KeyThroughCwDaemon();
    void HearCwDaemon();
    bool PortDialogReturn();
    bool KillAndResume();
    void Sample(const std::string& when);
    int Report();
    std::string NextCall();
    std::string Log() const { return station.Path + "Logs/Velmora_DEFAULTLOG.txt"; }
    std::string UserLog() const { return station.Path + "Logs/soak-user.adi"; }
    std::string HolliskLog() const { return station.Path + "SioLogs/Hollisk_DEFAULTLOG.txt"; }

    TOptions options;
    std::mt19937 random;
    int port = 0, flrigPort = 0, cwPort = 0;   // the Hamlib, flrig and cwdaemon ports
    TDesktop desktop;
    TTempFolder station;
    std::unique_ptr<velmora::test::TSimFixture> sim;
    std::unique_ptr<TNullModem> cable;
    std::unique_ptr<TProgramProcess> hollisk, corvalt;
    std::unique_ptr<TSimLogTail> simLog;
    std::vector<std::unique_ptr<TProtocolPoller>> hamlibClients, flrigClients;
    std::unique_ptr<tarnwick::test::TUdpClient> cwLogger;
    int keyboardTexts = 0, cwTexts = 0, cwTextsHeard = 0;
    std::vector<std::string> namedCalls;
    std::vector<std::string> logged;        // calls whose F7 put the contact on the disk
    std::vector<double> reconnectSeconds;   // after each pulled cable, by itself; -1 never
    std::vector<double> operatorSeconds;    // then connected again by the operator; -1 could not
    std::vector<std::string> faults;
    int contactsAsked = 0, kills = 0;
    double corvaltCpuBefore = 0;   // CPU seconds of the Corvalt processes killed before
    steady_clock::time_point started;
    std::vector<std::string> samples;
};

bool TSoak::SetUpStation()
{
    if (!desktop.Ready()) {
        std::fprintf(stderr, "no X server: %s\n", desktop.Problem().c_str());
        return false;
    }
    // A window manager as the operator's desktop has.
    if (!desktop.StartWindowManager()) {
        std::fprintf(stderr, "no window manager (Debian package openbox)\n");
        return false;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    const std::string runtime = station.Path + "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::unsetenv("VELMORA_HOME");
    station.CopyFrom(VELMORA_STAGE_DIR);
    SignTemplate(station);
    if (RunCommand({std::string(VELMORA_SOURCE_DIR) + "/scripts/seed-simulated-station", station.Path, station.Path})
            .exitCode != 0)
        return false;
    const std::string restart = station.Path + "Velmora_RESTART.txt";
    std::filesystem::create_directories(station.Path + "Logs");
    std::ofstream(UserLog()).flush();
    SetKey(restart, "WANTS_RADIO_SHARING", "YES");
    SetKey(restart, "WANTS_FLRIG_XMLRPC", "YES");
    SetKey(restart, "WANTS_CWDAEMON", "YES");
    SetKey(restart, "WANTS_KEYBOARD", "YES");
    SetKey(restart, "WANTS_AUTO_CQ", "YES");
    SetKey(restart, "AUTO_CQ_DELAY", "3");
    SetKey(restart, "USER_DEFINED_LOGFILE", UserLog());
    SetKey(restart, "USER_DEFINED_LOGTYPE", "ADIF");
    port = tarnwick::test::FreePort();
    flrigPort = tarnwick::test::FreePort();
    cwPort = tarnwick::test::FreePort();
    const std::string ini = station.Path + "Velmora_INI.txt";
    SetKey(ini, "SHARE_RADIO_PORT", std::to_string(port));
    SetKey(ini, "FLRIG_XMLRPC_PORT", std::to_string(flrigPort));
    SetKey(ini, "CWDAEMON_PORT", std::to_string(cwPort));
    for (const std::string& line : FileLines(station.Path + "Documents/NamesHistory.txt"))
        if (!line.empty())
            namedCalls.push_back(line.substr(0, line.find(',')));

    sim = std::make_unique<velmora::test::TSimFixture>();
    sim->Do("set vfoa 14025000");
    cable = std::make_unique<TNullModem>(sim->PortsDir(), "COM2", "COM3");
    if (!cable->Ready())
        return false;
    ::setenv("VELMORA_PORTS", sim->PortsDir().c_str(), 1);
    simLog = std::make_unique<TSimLogTail>(sim->LogPath());
    hollisk = std::make_unique<TProgramProcess>(station.Path + "Hollisk");
    if (!hollisk->Start() || desktop.WaitForWindow("^Serial I/O Demo Log$").empty())
        return false;
    return StartCorvalt();
}

// As the operator starts it: everything of the last session resumed, then Auto CQ with F1.
bool TSoak::StartCorvalt()
{
    corvalt = std::make_unique<TProgramProcess>(station.Path + "Corvalt");
    if (!corvalt->Start())
        return false;
    const std::string dialog = desktop.WaitForWindow(ResumeDialog);
    if (dialog.empty() || !desktop.Keys(dialog, {"Return"}))
        return false;
    simLog->NewLines();
    bool talking = WaitUntil(
        [&] {
            for (const std::string& line : simLog->NewLines())
                if (line.find(" cmd ") != std::string::npos)
                    return true;
            return false;
        },
        Deadline);
    const std::string window = desktop.WaitForWindow(MainWindow);
    return talking && !window.empty() && desktop.Keys(window, {"F1"});
}

std::string TSoak::NextCall()
{
    if (!namedCalls.empty() && random() % 3 == 0)
        return namedCalls[random() % namedCalls.size()];
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string call = {"KNW"[random() % 3], letters[random() % 26], char('0' + random() % 10)};
    for (int i = 0; i < 2 + static_cast<int>(random() % 2); ++i)
        call += letters[random() % 26];
    return call;
}

// Types a call into the log line and presses F7; the call, or empty when the keys did not go.
std::string TSoak::PressContact()
{
    const std::string call = NextCall();
    ++contactsAsked;
    const std::string window = desktop.WaitForWindow(MainWindow);
    if (window.empty() || !desktop.Focus(window) || !desktop.Click(window, CallCellX, CallCellY) ||
        !desktop.Type(window, call) || !desktop.Keys(window, {"F7"}))
        return "";
    return call;
}

// A contact logged with F7, then F1 for the next CQ as the operator runs the band; true once
// the contact is on the disk.
bool TSoak::LogContact()
{
    const size_t before = FileLines(Log()).size();
    const std::string call = PressContact();
    if (call.empty() || !WaitUntil([&] { return FileLines(Log()).size() > before; }, 20s))
        return false;
    logged.push_back(call);
    if (!desktop.Keys(desktop.WaitForWindow(MainWindow), {"F1"}))
        faults.push_back("F1 could not be pressed after contact " + std::to_string(contactsAsked));
    return true;
}

// The USB adapter pulled for five seconds; how long until the program talks to the radio again,
// by itself within half a minute, or else after the operator drops the dead link and connects
// again in the port dialog.
void TSoak::PullTheCable()
{
    const auto radioTalks = [&] {
        for (const std::string& line : simLog->NewLines())
            if (line.find(" cmd ") != std::string::npos)
                return true;
        return false;
    };
    sim->Control("drop");
    std::this_thread::sleep_for(5s);
    simLog->NewLines();
    sim->Control("restore");
    auto restored = steady_clock::now();
    const bool back = WaitUntil(radioTalks, 30s);
    reconnectSeconds.push_back(back ? duration<double>(steady_clock::now() - restored).count() : -1);
    if (back)
        return;
    // The port dialog of a connected radio offers Disconnect first, then Connect.
    restored = steady_clock::now();
    const bool reconnected = PortDialogReturn() && PortDialogReturn() && WaitUntil(radioTalks, 15s);
    operatorSeconds.push_back(reconnected ? duration<double>(steady_clock::now() - restored).count() : -1);
}

// A few words typed into the CW keyboard under the front panel, as the operator answers a call.
void TSoak::TypeOnTheKeyboard()
{
    const std::string panel = desktop.WaitForWindow(FrontPanel, 10s);
    if (panel.empty() || !desktop.Focus(panel) || !desktop.Click(panel, KeyboardBoxX, KeyboardBoxY) ||
        !desktop.Type(panel, random() % 2 ? "tu 5nn " : "qrz? "))
        faults.push_back("the CW keyboard could not be typed into");
    ++keyboardTexts;
}

// A text keyed through the cwdaemon port, with a request to hear when it has been keyed; the
// answers that came since are counted.
void TSoak::KeyThroughCwDaemon()
{
    HearCwDaemon();
    ++cwTexts;
    cwLogger->Send(std::string("\x1b") + "h" + std::to_string(cwTexts));
    cwLogger->Send(random() % 2 ? "tu ee" : "5nn");
}

void TSoak::HearCwDaemon()
{
    for (std::string heard = cwLogger->Receive(0ms); !heard.empty(); heard = cwLogger->Receive(0ms))
        cwTextsHeard += heard.rfind("h", 0) == 0;
}

// Connections, Connect Radio, COM1 and Return in the port dialog; true once the dialog has gone.
bool TSoak::PortDialogReturn()
{
    const std::string window = desktop.WaitForWindow(MainWindow);
    const std::string dialog = !window.empty() && desktop.Click(window, ConnectionsMenuX, MenuBarY) &&
                                       desktop.Click(window, ConnectionsMenuX + 20, ConnectRadioItemY)
                                   ? desktop.WaitForWindow(PortDialog, 10s)
                                   : "";
    return !dialog.empty() && desktop.Type(dialog, "COM1") && desktop.Keys(dialog, {"Return"}) &&
           WaitUntil([&] { return !desktop.WindowShown(PortDialog); }, 10s);
}

// SIGKILL at a random moment up to a second and a half after F7, then what must have survived,
// then Resume.
bool TSoak::KillAndResume()
{
    const std::string call = PressContact();
    std::this_thread::sleep_for(milliseconds(random() % 1500));
    corvaltCpuBefore += std::max(0.0, ReadProcessFigures(corvalt->Pid()).cpuSeconds);
    corvalt->Kill();
    ++kills;
    const std::vector<std::string> lines = FileLines(Log());
    size_t confirmed = logged.size();
    if (lines.size() != confirmed && lines.size() != confirmed + 1)
        faults.push_back("kill " + std::to_string(kills) + ": " + std::to_string(lines.size()) +
                         " contacts in the default log, " + std::to_string(confirmed) + " confirmed");
    if (FileText(station.Path + "Velmora_RESTART.txt").find("END_OF_RESTART_FILE=YES") == std::string::npos)
        faults.push_back("kill " + std::to_string(kills) + ": the restart file is partial or gone");
    if (FileText(station.Path + "Velmora_INI.txt").find("SHARE_RADIO_PORT=" + std::to_string(port)) ==
        std::string::npos)
        faults.push_back("kill " + std::to_string(kills) + ": the INI file is partial or gone");
    // The contact whose F7 came just before the kill is there whole, or not at all.
    if (lines.size() == confirmed + 1)
        logged.push_back(call);
    return StartCorvalt();
}

void TSoak::Sample(const std::string& when)
{
    char line[256];
    const auto figures = [&](const char* name, pid_t pid) {
        TProcessFigures f = ReadProcessFigures(pid);
        std::snprintf(line, sizeof line, "  %-8s %-8s rss %7ld kB  fds %4d  cpu %8.1f s\n", when.c_str(), name,
                      f.residentKb, f.descriptors, f.cpuSeconds);
        samples.push_back(line);
    };
    figures("k3sim", sim->Pid());
    figures("Corvalt", corvalt->Pid());
    figures("Hollisk", hollisk->Pid());
}

int TSoak::Run()
{
    if (!SetUpStation()) {
        std::fprintf(stderr, "the station did not come up\n");
        return 2;
    }
    for (int i = 0; i < 3; ++i)
        hamlibClients.push_back(std::make_unique<TProtocolPoller>(TProtocolPoller::Hamlib, port, i == 0));
    flrigClients.push_back(std::make_unique<TProtocolPoller>(TProtocolPoller::Flrig, flrigPort, true));
    cwLogger = std::make_unique<tarnwick::test::TUdpClient>(cwPort);
    started = steady_clock::now();
    const steady_clock::time_point end = started + Minutes(options.minutes);
    std::vector<steady_clock::time_point> killAt;
    for (int i = 0; i < options.kills; ++i)
        killAt.push_back(started + Minutes(options.minutes * (i + 0.5) / options.kills));
    steady_clock::time_point nextSample = started, nextContact = started;
    steady_clock::time_point nextCable = started + Minutes(options.cableMinutes);
    steady_clock::time_point nextKeyboard = started + Seconds(20), nextCwDaemon = started + Seconds(10);
    int turn = 0;
    while (steady_clock::now() < end) {
        const auto now = steady_clock::now();
        if (now >= nextSample) {
            Sample(std::to_string(static_cast<int>(duration<double, std::ratio<60>>(now - started).count())) + " min");
            nextSample += Minutes(options.sampleMinutes);
        }
        sim->Control(std::string("turn a ") + (turn++ % 2 ? "-" : "") + "20");
        if (now >= nextContact) {
            if (!LogContact()) {
                std::string shown;
                for (const std::string& caption : desktop.ShownCaptions())
                    shown += " [" + caption + "]";
                faults.push_back("contact " + std::to_string(contactsAsked) +
                                 ": F7 put nothing on the disk; windows:" + shown);
            }
            nextContact = steady_clock::now() + Seconds(options.contactSeconds);
        }
        if (now >= nextKeyboard) {
            TypeOnTheKeyboard();
            nextKeyboard = steady_clock::now() + Seconds(20 + random() % 40);
        }
        if (now >= nextCwDaemon) {
            KeyThroughCwDaemon();
            nextCwDaemon = steady_clock::now() + Seconds(15 + random() % 30);
        }
        if (options.cableMinutes > 0 && now >= nextCable) {
            PullTheCable();
            nextCable = steady_clock::now() + Minutes(options.cableMinutes);
        }
        if (!killAt.empty() && now >= killAt.front()) {
            killAt.erase(killAt.begin());
            if (!KillAndResume()) {
                faults.push_back("Corvalt did not come back after kill " + std::to_string(kills));
                break;
            }
        }
        simLog->NewLines();
        std::this_thread::sleep_for(1s);   // the knob's pace
    }
    Sample("end");
    for (auto* group : {&hamlibClients, &flrigClients})
        for (auto& client : *group)
            client->Stop();
    return Report();
}

int TSoak::Report()
{
    // The characters are counted at a moment the radio's buffer is empty after reading its log,
    // so every character asked for by then has been keyed or thrown away.
    const auto bufferEmpty = [&] { return sim->Control("get keyqueue") == "ok 0"; };
    const bool counted = WaitUntil([&] { return bufferEmpty() && (simLog->NewLines(), bufferEmpty()); }, Deadline);
    HearCwDaemon();
    // Hollisk gets the last contacts over a 9600-baud line: give them time to arrive.
    WaitUntil([&] { return FileLines(HolliskLog()).size() >= FileLines(Log()).size(); }, 30s);
    const std::vector<std::string> log = FileLines(Log()), received = FileLines(HolliskLog());
    std::vector<std::string> calls, records, receivedRecords;
    const auto recordKey = [](const std::string& record) {
        std::string key;
        for (const std::string& field : Fields(record))
            key += field + '\x1f';
        return key;
    };
    for (const std::string& record : log) {
        calls.push_back(Fields(record).size() > 5 ? Fields(record)[5] : "?");
        records.push_back(recordKey(record));
    }
    for (const std::string& record : received)
        receivedRecords.push_back(recordKey(record));
    std::vector<std::string> expected = logged;
    for (std::string& call : expected)
        for (char& c : call)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const TLogComparison inLog = CompareLogs(expected, calls);
    const TLogComparison inAdif = CompareLogs(calls, AdifCalls(FileText(UserLog())));
    const TLogComparison atHollisk = CompareLogs(records, receivedRecords);
    const std::pair<const char*, const TLogComparison&> comparisons[] = {
        {"the default log, against the contacts whose F7 returned", inLog},
        {"the ADIF user log, against the default log", inAdif},
        {"Hollisk's log, against the default log (whole records)", atHollisk}};
    for (const auto& [what, comparison] : comparisons)
        if (!comparison.Equal())
            faults.push_back(what + std::string(": ") + std::to_string(comparison.missing) + " missing, " +
                             std::to_string(comparison.extra) + " extra");

    const double hours = duration<double, std::ratio<3600>>(steady_clock::now() - started).count();
    std::printf("soak: %.1f minutes, %d kills of Corvalt\n", hours * 60, kills);
    std::printf("contacts: asked %d, logged (F7 returned) %zu, default log %zu, ADIF user log %zu, Hollisk %zu\n",
                contactsAsked, logged.size(), log.size(), inAdif.same + inAdif.extra, received.size());
    for (const auto& [what, comparison] : comparisons)
        std::printf("  %s: %zu in order, %zu missing, %zu extra\n", what, comparison.same, comparison.missing,
                    comparison.extra);
    const TKeyingCount& keying = simLog->Keying();
    const long cut = keying.keyed + keying.dropped - keying.asked;
    std::printf("CW characters: asked %ld, keyed %ld, dropped %ld (%ld of them cut on the air by %ld stops)\n",
                keying.asked, keying.keyed, keying.dropped, cut, keying.stops);
    if (!counted || cut < 0)
        faults.push_back("CW characters asked for were neither keyed nor dropped by the radio");
    if (cut > keying.stops)
        faults.push_back("the radio keyed or dropped more CW characters than were asked for");
    std::printf("memory, descriptors, CPU:\n");
    for (const std::string& sample : samples)
        std::printf("%s", sample.c_str());
    const auto perHour = [&](const char* name, double seconds) {
        std::printf("  %-8s %.1f CPU s per hour\n", name, hours > 0 ? seconds / hours : 0);
    };
    perHour("k3sim", ReadProcessFigures(sim->Pid()).cpuSeconds);
    perHour("Corvalt", corvaltCpuBefore + ReadProcessFigures(corvalt->Pid()).cpuSeconds);
    perHour("Hollisk", ReadProcessFigures(hollisk->Pid()).cpuSeconds);
    const auto clientFigures = [](const char* name, const std::vector<std::unique_ptr<TProtocolPoller>>& group) {
        std::vector<double> latencies;
        int requests = 0, errors = 0, reconnects = 0;
        for (auto& client : group) {
            std::vector<double> own = client->LatenciesMs();
            latencies.insert(latencies.end(), own.begin(), own.end());
            requests += client->Requests();
            errors += client->Errors();
            reconnects += client->Reconnects();
        }
        const TSpread spread = SpreadOf(latencies);
        std::printf("%s clients: %d requests, %d errors or timeouts, %d reconnects; latency median %.1f ms, "
                    "p99 %.1f ms, max %.1f ms\n",
                    name, requests, errors, reconnects, spread.median, spread.p99, spread.max);
    };
    clientFigures("Hamlib", hamlibClients);
    clientFigures("flrig", flrigClients);
    std::printf("cwdaemon texts: %d sent, %d heard back as keyed; CW keyboard texts typed: %d\n", cwTexts, cwTextsHeard,
                keyboardTexts);
    std::printf("pulled cables: %zu, back by itself after (s):", reconnectSeconds.size());
    for (double seconds : reconnectSeconds)
        std::printf(seconds < 0 ? " never" : " %.1f", seconds);
    std::printf("; connected by the operator after (s):");
    for (double seconds : operatorSeconds)
        std::printf(seconds < 0 ? " failed" : " %.1f", seconds);
    std::printf("\n");
    for (const std::string& fault : faults)
        std::printf("FAULT: %s\n", fault.c_str());
    std::printf("%s\n", faults.empty() ? "no faults" : "faults found");
    return faults.empty() ? 0 : 1;
}

}   // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: station_soak --minutes N [--kills K] [--sample-minutes M] "
                             "[--contact-seconds S] [--cable-minutes C]\n");
        return 2;
    }
    TSoak soak(options);
    const int result = soak.Run();
    std::fflush(stdout);
    return result;
}
