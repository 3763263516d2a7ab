// A message typed in the editor is what the simulated radio keys after F1.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

#include <velmora/Events.h>

#include <TextHelpers.h>

#include "DialogFixture.h"
#include "SimFixture.h"
#include "TfmCorvaltMsg.h"
#include "WaitUntil.h"

// The system's font library keeps its caches for the life of the process; the leak checker
// of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

class MessageRoundTripTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        install.CopyFrom(VELMORA_STAGE_DIR);
        ASSERT_TRUE(std::filesystem::exists(install.Path + "Devices/Tarnwick.dll"));
        ::setenv("VELMORA_PORTS", sim.PortsDir().c_str(), 1);
        radioEvent = PlatformCreateEvent(0);
    }
    void TearDown() override
    {
        if (station.Radios.IsConnected(1))
            station.Radios.DisconnectRadio(1);
        PlatformCloseEvent(radioEvent);
        ::unsetenv("VELMORA_PORTS");
        DialogTest::TearDown();
    }

    TTempFolder install;
    velmora::test::TSimFixture sim;
    TCorvaltApp station{install.Path};
    uintptr_t radioEvent = 0;
};

TEST_F(MessageRoundTripTest, NewCqFromTheEditorIsKeyedAfterF1)
{
    ASSERT_TRUE(station.LoadSettings());
    ASSERT_TRUE(station.ConnectRadio(1, "K3", "DEFAULT", radioEvent, sim.PortName(), "PRPD"));
    Answer({[&](QDialog& dialog) {
        auto& editor = dynamic_cast<TfmCorvaltMsg&>(dialog);
        editor.RowEdits[0]->setText("cq fd de n0call k");
        editor.bnSave->click();
        return editor.result();
    }});
    ASSERT_TRUE(TfmCorvaltMsg::EditTemplate(station, &mainWindow));
    EXPECT_NE(install.Read("Velmora_MSGTEMPLATE.txt").find("MSG=CQ,cq fd de n0call k\n"), std::string::npos);

    // What the main window does after an update while connected: the six messages to the driver, then F1.
    TRadio& radio = *station.Radios.LeftRadio;
    for (size_t slot = 0; slot < TCorvaltApp::MessageSlotCount; ++slot)
        radio.Call<TDriverEntry::SETMSGATINDEX>(UpperCase(station.Messages[slot].Text).c_str(),
                                                static_cast<int32_t>(slot));
    radio.Call<TDriverEntry::SENDMSGATINDEX>(0);
    // The radio's replies reach the driver through this thread: serve it while waiting.
    const auto keyedTheNewCq = [&] {
        for (const velmora::test::TSimLogLine& line : sim.LogLines())
            if (line.kind == "cmd" && line.text.starts_with("KY") &&
                line.text.find("CQ FD DE N0CALL K") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(keyedTheNewCq, std::chrono::seconds(15), [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    })) << "the radio never keyed the new CQ";
    EXPECT_TRUE(Texts().empty());
}
