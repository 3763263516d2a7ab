// The simulator seen from the program's side of its pseudo-terminal.

#include "PtyClient.h"
#include "SimFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>

using velmora::test::TPtyClient;
using velmora::test::TSimFixture;
using velmora::test::TSimLogLine;
using namespace std::chrono_literals;

namespace {

// The n-th log line of a kind with this text; seconds is negative when there is none.
TSimLogLine Find(const TSimFixture& sim, const std::string& kind, const std::string& text, int nth = 0)
{
  // nth counts down only on lines whose kind and text both match, because && stops before the
  // decrement otherwise. So nth = 1 returns the second match.
  for (const TSimLogLine& l : sim.LogLines())
    if (l.kind == kind && l.text == text && nth-- == 0)
      return l;
  // Tests read a negative time as "not in the log".
  return {-1, kind, text};
}

bool LinkExists(const std::string& path)
{
  struct stat st { };
  // lstat looks at the link itself, so a link whose target has gone still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

// A difference of two stamps, each rounded to a microsecond, can be off by about one microsecond;
// 1.5e-6 leaves a margin.
constexpr double kMicro = 1.5e-6;  // log times have microsecond resolution

// Two pseudo-terminals joined by socat: a null-modem cable between folder/radio and folder/program.
class TSocatCable {
 public:
  // Returns after both links appear or 10 s pass, whichever comes first. The tests check the link
  // themselves.
  TSocatCable()
  {
    char folderTemplate[] = "/tmp/k3sim-cable-XXXXXX";
    if (!mkdtemp(folderTemplate))
      throw std::runtime_error("mkdtemp failed");
    folder_ = folderTemplate;
    // raw and echo=0 pass bytes through unchanged and send nothing back to the writer.
    std::vector<std::string> args = {"socat", "pty,raw,echo=0,link=" + RadioEnd(),
                                     "pty,raw,echo=0,link=" + ProgramEnd()};
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawnp looks socat up on PATH.
    if (posix_spawnp(&pid_, "socat", nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start socat");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(LinkExists(RadioEnd()) && LinkExists(ProgramEnd())) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
  }
  // Stops socat and waits for it before removing the folder that holds the two links.
  ~TSocatCable()
  {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string RadioEnd() const { return folder_ + "/radio"; }
  std::string ProgramEnd() const { return folder_ + "/program"; }

 private:
  std::string folder_;
  pid_t pid_ = -1;
};

}  // namespace

TEST(SimLine, AnswersAndAppliesCommandsOnItsLine)
{
  TSimFixture sim;
  // The fixture's radio end appears as a link named after the port in the ports folder.
  EXPECT_TRUE(LinkExists(sim.PortPath()));
  TPtyClient line(sim.PortPath());

  EXPECT_EQ(line.Ask("FA;"), "FA00014060000;");
  EXPECT_EQ(line.Ask("IF;"), "IF00014060000     +000000 0003000001 ;");
  // The literal is split so that "\xB0" is not followed by hex digits, which would join the
  // escape.
  EXPECT_EQ(line.Ask("K31;DS;"), std::string("DS@14\xB0"
                                             "60\xB0"
                                             "0\x80\x90;"));
  // Two replies come back, from the two queries. The set commands answer nothing.
  EXPECT_EQ(line.Ask("KS030;PC040;KS;PC;", 2), "KS030;PC040;");
  // An unknown command is answered "?;".
  EXPECT_EQ(line.Ask("ZZ;"), "?;");
  EXPECT_EQ(sim.Control("get keyspeed"), "ok 30");

  // Bytes between commands are logged as they came; the reply comes a reply delay later.
  line.Send("\r\nAG;");
  EXPECT_EQ(line.ReadReplies(1), "AG150;");
  // The CR LF sent before AG stays in the same cmd entry, escaped as \x0D\x0A.
  const TSimLogLine cmd = Find(sim, "cmd", "\\x0D\\x0AAG;");
  const TSimLogLine rsp = Find(sim, "rsp", "AG150;");
  ASSERT_GE(cmd.seconds, 0);
  // Five milliseconds is the reply delay a fresh simulator uses.
  EXPECT_NEAR(rsp.seconds - cmd.seconds, 0.005, kMicro);

  // A band change keeps the radio busy, so the FA that follows waits for it.
  EXPECT_EQ(line.Ask("FA00007030000;FA;MD;", 2), "FA00007030000;MD1;");
  // nth = 1 because the first "FA;" command was sent at the start of this test.
  const double asked = Find(sim, "cmd", "FA;", 1).seconds;
  // The FA reply lags its query by at least 0.5 s more than the 5 ms reply delay measured above.
  EXPECT_GE(Find(sim, "rsp", "FA00007030000;").seconds - asked, 0.505 - kMicro);
  EXPECT_EQ(sim.Control("get band"), "ok 40");
}

TEST(SimLine, RepliesLeaveAtTheLineRateAfterTheReplyDelay)
{
  TSimFixture sim;
  // At 1200 baud a character of 10 bits takes 1/120 s.
  TPtyClient line(sim.PortPath(), B1200);  // 10 bits a character: 8333 us
  EXPECT_EQ(line.Ask("FA;FB;", 2), "FA00014060000;FB00014060000;");
  const double fa = Find(sim, "rsp", "FA00014060000;").seconds;
  const double fb = Find(sim, "rsp", "FB00014060000;").seconds;
  // FB's reply leaves only after FA's 14 characters: 14 × 8.333 ms ≈ 116.7 ms.
  EXPECT_NEAR(fb - fa, 14 * 0.008333, kMicro);

  // Sets the reply delay, so ID's reply follows its command by 200 ms instead of 5.
  sim.Do("delay 200");
  EXPECT_EQ(line.Ask("ID;"), "ID017;");
  EXPECT_NEAR(Find(sim, "rsp", "ID017;").seconds - Find(sim, "cmd", "ID;").seconds, 0.200, kMicro);
}

TEST(SimLine, KeyerSendsKyTextAtTheKeyerSpeed)
{
  TSimFixture sim;
  TPtyClient line(sim.PortPath());
  // At 50 WPM one Morse unit is 1.2 / 50 s = 24 ms. "PARIS PARIS" keys 11 characters, the space
  // included.
  EXPECT_EQ(line.Ask("KS050;KY PARIS PARIS;TB;"), "TB900;");
  EXPECT_TRUE(sim.WaitForCount("key", 11));
  const double first = Find(sim, "key", "P").seconds;
  // PARIS with its word gap is 50 units: 50 × 24 ms = 1.2 s between the two P's.
  EXPECT_NEAR(Find(sim, "key", "P", 1).seconds - first, 50 * 0.024, kMicro) << "PARIS is 50 units of 24 ms";
  // P (.--.) is 1+1+3+1+3+1+1 = 11 units plus a 3-unit letter gap, so A starts 14 units after P.
  EXPECT_NEAR(Find(sim, "key", "A").seconds - first, 14 * 0.024, kMicro);
  // Keying begins at the moment the KY command is logged.
  EXPECT_NEAR(first - Find(sim, "cmd", "KY PARIS PARIS;").seconds, 0, kMicro);

  std::string tb;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Polls every 50 ms, for at most 10 s, until TB answers TB000.
  while ((tb = line.Ask("TB;")) != "TB000;" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(tb, "TB000;");
  EXPECT_EQ(line.Ask("TQ;"), "TQ0;");

  // The wait form holds the next command until the text has gone out.
  EXPECT_EQ(line.Ask("KYWE#EE;ID;"), "ID017;");
  // nth = 2 selects the third E. No E was keyed earlier in this test.
  const double lastE = Find(sim, "key", "E", 2).seconds;
  // ID is answered only after the last E's dit and gap, at least 4 × 24 ms after it began.
  EXPECT_GE(Find(sim, "rsp", "ID017;").seconds - lastE, 4 * 0.024 - kMicro);
  EXPECT_EQ(Find(sim, "key", "#").seconds, -1) << "no Morse for #: nothing keyed";
}

TEST(SimLine, StopsKeyingAtOnceOnRxAndTheStopCharacter)
{
  TSimFixture sim;
  TPtyClient line(sim.PortPath());
  // 8 WPM keeps the text on the air long enough for TQ to answer 1.
  EXPECT_EQ(line.Ask("KS008;KY CQ CQ CQ;TQ;"), "TQ1;");
  // RX ends transmission within the same exchange: TQ0 and an empty buffer come back straight
  // away.
  EXPECT_EQ(line.Ask("RX;TQ;TB;", 2), "TQ0;TB000;");
  EXPECT_GE(Find(sim, "key-stop", "8").seconds, 0) << "C on the air and 7 waiting";
  // The test relies on "@" as the stop character: the queued TEST is gone by the time TB asks.
  EXPECT_EQ(line.Ask("KY TEST;KY @;TB;"), "TB000;");
}

TEST(SimLine, AutoInfoReportsWhatTheOperatorChanges)
{
  // Turns closer together than 800 ms count as one movement of the knob.
  TSimFixture sim({"--ai-delay", "800"});  // the knob counts as still after 800 ms
  TPtyClient line(sim.PortPath());

  // With AI0, the power-up setting, nothing arrives unasked, so the first reply read is ID's.
  sim.Do("turn a 100");
  EXPECT_EQ(line.Ask("ID;"), "ID017;") << "AI0 reports nothing";

  // Setting AI1 sends an IF at once, showing the earlier 100 Hz turn.
  EXPECT_EQ(line.Ask("AI1;"), "IF00014060100     +000000 0003000001 ;");
  sim.Do("turn a 50");
  sim.Do("turn a 50");
  // Two 50 Hz turns within 800 ms give a single IF at 14060200.
  EXPECT_EQ(line.ReadReplies(1), "IF00014060200     +000000 0003000001 ;") << "one IF once the knob stops";
  sim.Do("set power 50");
  EXPECT_EQ(line.Ask("ID;"), "ID017;") << "AI1 reports frequency and mode events only";

  EXPECT_EQ(line.Ask("AI2;AI;"), "AI2;");
  sim.Do("set power 40");
  // In AI2 a power change is sent unasked as a PC reply.
  EXPECT_EQ(line.ReadReplies(1), "PC040;");
  sim.Do("mode USB");
  // A mode change gives both MD and an IF whose mode digit has changed.
  EXPECT_EQ(line.ReadReplies(2), "MD2;IF00014060200     +000000 0002000001 ;");
  sim.Do("tap 24");
  EXPECT_EQ(line.ReadReplies(1), "PA1;");

  // From 14060000, BAND up lands on 18130000. The report is read as 12 replies.
  sim.Do("tap 10");  // BAND up: the whole band report once the band has changed
  const std::string report = line.ReadReplies(12);
  EXPECT_EQ(report.substr(0, 14), "IF00018130000 ");
  EXPECT_NE(report.find("FA00018130000;FB00018130000;FR0;FT0;PA1;RA00;AN1;GT004;FW0270;NB0;MD2;"), std::string::npos)
      << report;

  // A change the program made itself is not echoed in AI2, but its IF still comes.
  EXPECT_EQ(line.Ask("RT1;"), "IF00018130000     +000010 0002000001 ;");
}

TEST(SimLine, SilenceGarbageAndBrokenRepliesReachTheLine)
{
  TSimFixture sim;
  TPtyClient line(sim.PortPath());

  sim.Do("silent on");
  line.Send("FA;");
  // Waits until the FA has surely arrived before turning silence off.
  ASSERT_TRUE(sim.WaitForCommand("FA;"));
  sim.Do("silent off");
  // The first reply read is ID's, so the FA was not answered late either.
  EXPECT_EQ(line.Ask("ID;"), "ID017;") << "the FA was never answered";

  EXPECT_EQ(sim.Control("inject garbage 20"), "ok 20");
  // The garbage holds no ";", so it is read as raw bytes rather than as replies.
  const std::string garbage = line.ReadBytes(20);
  EXPECT_EQ(garbage.size(), 20u);
  EXPECT_EQ(garbage.find(';'), std::string::npos);
  // The line still answers normally after garbage.
  EXPECT_EQ(line.Ask("FA;"), "FA00014060000;");

  // Half of the 14-character FA reply is 7 bytes: "FA00014".
  EXPECT_EQ(sim.Control("inject half FA;"), "ok 7");
  EXPECT_EQ(line.ReadBytes(7), "FA00014");
  EXPECT_EQ(line.Ask("ID;"), "ID017;");

  EXPECT_EQ(sim.Control("inject long"), "ok 150");
  const std::string longReply = line.ReadReplies(1);
  EXPECT_EQ(longReply.size(), 150u);
  EXPECT_EQ(longReply.substr(0, 13), "IF00014060000");

  EXPECT_EQ(sim.Control("inject raw IF\\x00\\xff;"), "ok 5");
  // The length argument is needed because the reply holds a NUL byte.
  EXPECT_EQ(line.ReadReplies(1), std::string("IF\0\xff;", 5));
  EXPECT_EQ(sim.Control("inject raw \\q"), "error bad escape");
}

TEST(SimLine, DroppedLineHangsUpAndComesBack)
{
  TSimFixture sim;
  {
    // The inner scope closes this client before restore.
    TPtyClient line(sim.PortPath());
    EXPECT_EQ(line.Ask("ID;"), "ID017;");
    sim.Do("drop");
    EXPECT_TRUE(line.WaitForHangup());
    EXPECT_FALSE(LinkExists(sim.PortPath()));
    EXPECT_EQ(sim.Control("inject garbage"), "error the line is down");
  }
  const std::string restored = sim.Control("restore");
  // Restore answers with the path of the new device.
  ASSERT_EQ(restored.rfind("ok /dev/", 0), 0u) << restored;
  EXPECT_TRUE(LinkExists(sim.PortPath()));
  TPtyClient line(sim.PortPath());
  // The answer is the power-up VFO A, unchanged by the drop.
  EXPECT_EQ(line.Ask("FA;"), "FA00014060000;") << "the radio kept its state";
}

TEST(SimLine, PowerOffMakesTheRadioDeaf)
{
  TSimFixture sim;
  TPtyClient line(sim.PortPath());
  // FA follows PS0 in the same write; it is logged but never answered.
  line.Send("PS0;FA;");
  ASSERT_TRUE(sim.WaitForCommand("FA;"));
  sim.Do("power on");
  EXPECT_EQ(line.Ask("PS;"), "PS1;");
  // Even after power on, no FA reply was ever sent.
  EXPECT_EQ(Find(sim, "rsp", "FA00014060000;").seconds, -1);
}

TEST(SimLine, K2AnswersAsAK2)
{
  TSimFixture sim({"--model", "K2"});
  TPtyClient line(sim.PortPath());
  // A K2 answers the K3 command with "?;".
  EXPECT_EQ(line.Ask("ID;K3;", 2), "ID017;?;");
  // Character 30 of the IF reply reads 1 after SW09.
  EXPECT_EQ(line.Ask("SW09;IF;").substr(30, 1), "1") << "A/B selects VFO B";
  EXPECT_EQ(sim.Control("get model"), "ok K2");
}

TEST(SimLine, ControlComesFromStandardInputAndSocketsThatMayFollowTheLog)
{
  TSimFixture sim;
  // Standard input gets one control line and then ends.
  sim.EndInput("set keyspeed 33\n");
  EXPECT_TRUE(sim.WaitForLog([](const TSimLogLine& l) { return l.kind == "ctl" && l.text == "set keyspeed 33"; }));
  EXPECT_EQ(sim.Control("get keyspeed"), "ok 33") << "still serving after the end of standard input";

  struct stat st { };
  ASSERT_EQ(stat((sim.PortsDir() + "/control").c_str(), &st), 0);
  // Neither group nor others have any permission on the control socket.
  EXPECT_EQ(st.st_mode & 0077, 0u) << "nobody else may drive the radio";

  // A second client asks for the log and sees the commands as they arrive.
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  (sim.PortsDir() + "/control").copy(addr.sun_path, sizeof addr.sun_path - 1);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(send(client, "log on\n", 7, MSG_NOSIGNAL), 7);
  std::string received;
  // Each call keeps appending to the shared received buffer for up to 5 s, so text that arrived
  // during an earlier call also counts.
  auto readUntil = [&](const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (received.find(what) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{client, POLLIN, 0};
      char buf[1024];
      if (poll(&p, 1, 100) > 0) {
        const ssize_t n = read(client, buf, sizeof buf);
        if (n <= 0)
          break;
        received.append(buf, std::size_t(n));
      }
    }
    return received.find(what) != std::string::npos;
  };
  // "log on" is answered "ok" first; the log lines follow it on the same socket.
  EXPECT_TRUE(readUntil("ok\n"));
  TPtyClient line(sim.PortPath());
  line.Send("FA;");
  // The leading space matches the end of the timestamp that opens each log line.
  EXPECT_TRUE(readUntil(" cmd FA;\n")) << received;
  EXPECT_TRUE(readUntil(" rsp FA00014060000;\n")) << received;
  close(client);
}

TEST(SimLine, EndsWhenItsParentHasGone)
{
  char folderTemplate[] = "/tmp/k3sim-orphan-XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  const std::string link = folder + "/COM3";
  // The forked child plays the parent. When it exits, the radio it started is left orphaned.
  const pid_t parent = fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    // The parent starts the radio, sees it ready and leaves.
    std::string tool = std::string(VELMORA_TOOLS_DIR) + "/k3sim";
    std::vector<std::string> args = {tool, "--ports-dir", folder, "--port", "COM3", "--exit-with-parent"};
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Both ends point at /dev/null, so the radio has no pipe tied to this test.
    posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t radio = -1;
    if (posix_spawn(&radio, tool.c_str(), &quiet, nullptr, argv.data(), environ) != 0)
      _exit(1);
    // Waits up to 1000 × 10 ms = 10 s for the port link.
    for (int i = 0; i < 1000 && !LinkExists(link); ++i)
      usleep(10000);
    // _exit skips the forked copy's atexit handlers and the test framework's teardown.
    _exit(LinkExists(link) ? 0 : 1);
  }
  int status = 0;
  // Reaps the child, so from here on the radio's parent is gone.
  ASSERT_EQ(waitpid(parent, &status, 0), parent);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the radio never got ready";
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // The radio, started with --exit-with-parent, should end and remove its link within 10 s.
  while (LinkExists(link) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(LinkExists(link)) << "the orphaned radio ended and took its link away";
  std::filesystem::remove_all(folder);
}

TEST(SimLine, EndingRemovesTheLink)
{
  // Signal 0 makes Stop send "quit" over the control socket rather than a signal.
  for (int signal : {0, SIGTERM, SIGINT}) {
    TSimFixture sim;
    ASSERT_TRUE(LinkExists(sim.PortPath()));
    sim.Stop(signal);
    EXPECT_FALSE(LinkExists(sim.PortPath())) << "signal " << signal;
    EXPECT_FALSE(LinkExists(sim.PortsDir() + "/control")) << "signal " << signal;
  }
}

TEST(SimLine, ServesADeviceAtTheEndOfACable)
{
  TSocatCable cable;
  ASSERT_TRUE(LinkExists(cable.ProgramEnd()));
  // The radio serves socat's radio end at 4800 baud rather than a pty of its own.
  TSimFixture sim({"--device", cable.RadioEnd(), "--baud", "4800"});
  EXPECT_EQ(sim.DevicePath(), cable.RadioEnd());
  EXPECT_FALSE(LinkExists(sim.PortPath())) << "no ports-folder link for a device";
  TPtyClient line(cable.ProgramEnd());
  EXPECT_EQ(line.Ask("FA;FB;", 2), "FA00014060000;FB00014060000;");
  // Paced at the device's own 4800 baud: 14 characters of 10 bits.
  EXPECT_NEAR(Find(sim, "rsp", "FB00014060000;").seconds - Find(sim, "rsp", "FA00014060000;").seconds, 14 * 0.002083,
              kMicro);
}
