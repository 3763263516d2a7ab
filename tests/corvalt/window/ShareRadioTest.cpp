// The radio shared with Hamlib programs from the "Connections" menu.
#include "../../tarnwick/netshare/NetClients.h"
#include "MainWindowFixture.h"

namespace {

TEST_F(MainWindow, ShareRadioOnNetworkPortFollowsTheResumedConnectAndTheMenu)
{
    const int port = tarnwick::test::FreePort();
    install.Write("Velmora_INI.txt", "SHARE_RADIO_ADDRESS=127.0.0.1\nSHARE_RADIO_PORT=" + std::to_string(port) + "\n");
    AnswerResumeWith("bnResume");
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_RADIO_SHARING=YES\n");
    QAction* item = fmMain->Item("ShareRadioOnNetworkPort1");
    EXPECT_EQ(item->text(), "Share Radio on Network Port");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());

    sim.Do("set vfoa 7030000");
    tarnwick::test::TRawClient client(port);
    ASSERT_TRUE(client.connected) << "the resumed connect opened the port";
    EXPECT_TRUE(Serve([&] { return client.Ask("f") == "7030000\n"; }));

    item->trigger();
    EXPECT_FALSE(app->Settings.WantsRadioSharing);
    EXPECT_TRUE(client.ClosedByServer());
    app->WriteRestartFile();
    EXPECT_NE(install.Read("Velmora_RESTART.txt").find("\nWANTS_RADIO_SHARING=NO\n"), std::string::npos);

    item->trigger();
    tarnwick::test::TRawClient again(port);
    EXPECT_TRUE(again.connected);
    EXPECT_TRUE(Serve([&] { return again.Ask("f") == "7030000\n"; }));
}

} // namespace
