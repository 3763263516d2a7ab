// The radio shared with Hamlib programs, flrig's clients and cwdaemon's loggers from the
// "Connections" menu.
#include "../../tarnwick/netshare/NetClients.h"
#include "MainWindowFixture.h"

namespace {

TEST_F(MainWindow, ShareRadioOnNetworkPortFollowsTheResumedConnectAndTheMenu)
{
    const int port = tarnwick::test::FreePort();
    // The INI is overwritten, not appended, so only the share address and port are set.
    install.Write("Velmora_INI.txt", "SHARE_RADIO_ADDRESS=127.0.0.1\nSHARE_RADIO_PORT=" + std::to_string(port) + "\n");
    AnswerResumeWith("bnResume");
    // The restart file wants sharing. The resume offer answered with bnResume connects the radio,
    // and that connect opens the share.
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_RADIO_SHARING=YES\n");
    QAction* item = fmMain->Item("ShareRadioOnNetworkPort1");
    EXPECT_EQ(item->text(), "Share Radio on Network Port");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());

    // The simulator's VFO A is set in Hz. The shared port's "f" query must return that value
    // followed by a newline.
    sim.Do("set vfoa 7030000");
    tarnwick::test::TRawClient client(port);
    // No menu action has run yet, so an open port here was opened by the resumed connect.
    ASSERT_TRUE(client.connected) << "the resumed connect opened the port";
    EXPECT_TRUE(Serve([&] { return client.Ask("f") == "7030000\n"; }));

    // Unticking closes the share at once, including the client already connected.
    item->trigger();
    EXPECT_FALSE(app->Settings.WantsRadioSharing);
    EXPECT_TRUE(client.ClosedByServer());
    app->WriteRestartFile();
    EXPECT_NE(install.Read("Velmora_RESTART.txt").find("\nWANTS_RADIO_SHARING=NO\n"), std::string::npos);

    // Ticking again reopens the same port right away for a new client.
    item->trigger();
    tarnwick::test::TRawClient again(port);
    EXPECT_TRUE(again.connected);
    EXPECT_TRUE(Serve([&] { return again.Ask("f") == "7030000\n"; }));
}

// A port another program holds cannot be shared: the operator is told, and the item is not
// left ticked over a share that does not run.
TEST_F(MainWindow, AShareWhosePortIsTakenIsNotLeftTicked)
{
    const int port = tarnwick::test::FreePort();
    // A listening TCP socket on loopback holds the share port until after the item is triggered.
    const int taken = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    install.Write("Velmora_INI.txt", "SHARE_RADIO_ADDRESS=127.0.0.1\nSHARE_RADIO_PORT=" + std::to_string(port) + "\n");
    // Start has no restart content, so sharing begins unticked and only the trigger below tries to
    // open the taken port.
    Start();
    ConnectAndWaitForTheRadio();
    QAction* item = fmMain->Item("ShareRadioOnNetworkPort1");
    item->trigger();
    ::close(taken);
    ASSERT_FALSE(recorder.Texts().empty());
    // The last message is checked, since connecting the radio may have shown others before it.
    EXPECT_NE(recorder.Texts().back().find("Is another program using that port?"), std::string::npos);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(app->Settings.WantsRadioSharing);
}

// flrig's clients and cwdaemon's loggers: each menu item follows its own wish from the
// restart file, opens its port at the resumed connect and closes it alone.
TEST_F(MainWindow, FlrigAndCwDaemonItemsOpenTheirPortsAtTheResumedConnect)
{
    const int flrigPort = tarnwick::test::FreePort();
    // Only flrig's port is set. The restart file below wants flrig and says nothing of cwdaemon,
    // so only flrig should start ticked.
    install.Write("Velmora_INI.txt", "FLRIG_XMLRPC_PORT=" + std::to_string(flrigPort) + "\n");
    // Clicks bnResume in whatever dialog opens and returns the dialog's result, so the resume
    // offer connects the radio.
    platform::SetModalRunner([&](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("bnResume")->click();
        return dialog.result();
    });
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_FLRIG_XMLRPC=YES\n");
    QAction* flrig = fmMain->Item("ShareRadioAsFlrig1");
    QAction* cwdaemon = fmMain->Item("KeyCwForLoggers1");
    EXPECT_EQ(flrig->text(), "Share Radio as flrig (XML-RPC)");
    EXPECT_EQ(cwdaemon->text(), "Key CW for Loggers (cwdaemon)");
    EXPECT_TRUE(flrig->isChecked());
    EXPECT_FALSE(cwdaemon->isChecked());

    const std::string version = "<methodCall><methodName>main.get_version</methodName></methodCall>";
    // A hand-built HTTP POST whose Content-Length is the byte length of the XML-RPC body.
    const std::string post =
        "POST /RPC2 HTTP/1.1\r\nContent-Length: " + std::to_string(version.size()) + "\r\n\r\n" + version;
    tarnwick::test::TRawClient client(flrigPort);
    ASSERT_TRUE(client.connected) << "the resumed connect opened flrig's port";
    client.Send(post);
    // The first 8 lines of the reply must hold the version value.
    EXPECT_NE(client.ReadLines(8).find("<value>1.4.7</value>"), std::string::npos);

    cwdaemon->trigger();
    EXPECT_TRUE(app->Settings.WantsCwDaemonSharing);
    flrig->trigger();
    EXPECT_FALSE(app->Settings.WantsFlrigSharing);
    EXPECT_TRUE(client.ClosedByServer());
    app->WriteRestartFile();
    const std::string restart = install.Read("Velmora_RESTART.txt");
    // The two wishes are written next to each other, flrig's first, each with its own value.
    EXPECT_NE(restart.find("\nWANTS_FLRIG_XMLRPC=NO\nWANTS_CWDAEMON=YES\n"), std::string::npos);
}

}   // namespace
