// The about box, the own call question, the power-off question, the radio port dialog and the resume dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "DialogFixture.h"
#include "TfmAbout.h"
#include "TfmOwnCall.h"
#include "TfmPowerOff.h"
#include "TfmRadioPort.h"
#include "TfmResume.h"

TEST_F(DialogTest, AboutBoxShowsVersionPatchAndDriverTime)
{
    // The file's content does not matter: only its name and its time are read. Stamping it with
    // the present time gives the driver line a real build time, which is why a label showing the
    // year 1899 is caught below.
    const std::string library = folder.Write("Devices/Tarnwick.dll", "not really a library");
    std::filesystem::last_write_time(library, std::filesystem::file_time_type::clock::now());
    std::string caption, hint, driver, title;
    // The dialog can be reached only inside this handler, so what the checks need is copied into
    // the outer strings and tested after ShowFor returns.
    Answer({[&](QDialog& dialog) {
        auto& box = dynamic_cast<TfmAbout&>(dialog);
        title = box.windowTitle().toStdString();
        caption = box.pnVersion->text().toStdString();
        hint = box.pnVersion->toolTip().toStdString();
        driver = box.Label1->text().toStdString();
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
        Screenshot(box, "TfmAbout");
        // The about box's result is never examined, so Rejected serves as the answer.
        return int(QDialog::Rejected);
    }});
    TfmAbout::ShowFor("1.2.3.4", library, &mainWindow);
    EXPECT_EQ(title, "About Velmora de Dravic");
    EXPECT_EQ(caption, "Version 1.2.3.4");
    EXPECT_EQ(hint, "Version 1.2.3 patched through Patch 123-04");
    EXPECT_TRUE(driver.starts_with("Uses Tarnwick.DLL by Dravic Built ")) << driver;
    EXPECT_EQ(driver.find("1899"), std::string::npos) << driver;
}

// Each case queues one handler and then calls Confirm once. Only the Yes button yields true; No,
// the close box and Escape all count as a refusal.
TEST_F(DialogTest, PowerOffAsksAndOnlyYesConfirms)
{
    struct TCase {
        const char* reason;
        std::function<void(TfmPowerOff&)> act;
        bool confirmed;
    };
    const TCase cases[] = {
        {"Yes", [](TfmPowerOff& d) { d.bnYes->click(); }, true},
        {"No", [](TfmPowerOff& d) { d.bnNo->click(); }, false},
        {"the close box", [](TfmPowerOff& d) { d.close(); }, false},
        {"Escape", [](TfmPowerOff& d) { d.reject(); }, false},
    };
    for (const TCase& c : cases) {
        Answer({[&](QDialog& dialog) {
            auto& question = dynamic_cast<TfmPowerOff&>(dialog);
            // The question is shown first, so that close() acts on a visible window the way the
            // close box would, and so that the screenshot has something to grab.
            question.show();
            EXPECT_EQ(question.windowTitle().toStdString(), "Power Off Warning");
            EXPECT_EQ(question.Label1->text().toStdString(), "Continue this action which will turn off the radio?.");
            // Only one picture is taken, during the Yes case, so the four cases do not overwrite
            // one another's screenshot.
            if (std::string(c.reason) == "Yes")
                Screenshot(question, "TfmPowerOff");
            c.act(question);
            // The handler hands back the dialog's own result, so Confirm sees exactly what the
            // button, close() or reject() left there.
            return question.result();
        }});
        EXPECT_EQ(TfmPowerOff::Confirm(&mainWindow), c.confirmed) << c.reason;
    }
}

TEST_F(DialogTest, OwnCallTakesACallSignAndSaysWhyNotOtherwise)
{
    struct TCase {
        const char* typed;
        std::string call;   // empty: the dialog stays and the operator cancels it
        const char* check;
    };
    // Typed text is upper-cased, so "w1aw/p" comes back as "W1AW/P". A rejected entry keeps the
    // dialog open and lbCheck gives the reason in upper case. An empty entry gets a prompt
    // instead.
    const TCase cases[] = {
        {"w1aw/p", "W1AW/P", ""},
        {"k1t67", "", "K1T67 is not a call sign"},
        {"", "", "Type your call sign, or Cancel"},
    };
    for (const TCase& c : cases) {
        std::string check;
        Answer({[&](QDialog& dialog) {
            auto& question = dynamic_cast<TfmOwnCall&>(dialog);
            question.show();
            EXPECT_EQ(question.windowTitle().toStdString(), "Your Call Sign");
            EXPECT_EQ(question.focusWidget(), question.edOwnCall) << "typing goes into the call at once";
            QTest::keyClicks(question.edOwnCall, c.typed);
            // Return submits the entry. An accepted call closes the dialog; any other entry leaves
            // it visible with a reason in lbCheck.
            QTest::keyClick(question.edOwnCall, Qt::Key_Return);
            check = question.lbCheck->text().toStdString();
            // A dialog that is still visible means the entry was refused, so Cancel is clicked and
            // Ask returns an empty call, as the case's call field expects.
            if (question.isVisible()) {
                Screenshot(question, "TfmOwnCall");
                question.bnCancel->click();
            }
            return question.result();
        }});
        EXPECT_EQ(TfmOwnCall::Ask(&mainWindow), c.call) << c.typed;
        EXPECT_EQ(check, c.check) << c.typed;
    }
}

// The ports are entries in a folder that VELMORA_PORTS names. Each is a symbolic link to
// /dev/null, so the list can be built without any real serial hardware.
class PortsFolderTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ports = folder.Path + "Ports/";
        std::filesystem::create_directories(ports);
        // The names are created out of order, so the listing check shows the dialog's own sorting
        // rather than the order of creation.
        for (const char* name : {"COM2", "COM10", "COM7"})
            std::filesystem::create_symlink("/dev/null", ports + name);
        ::setenv("VELMORA_PORTS", ports.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("VELMORA_PORTS");
        DialogTest::TearDown();
    }
    std::string ports;
};

TEST_F(PortsFolderTest, ListsThePortsFolderAndHandsBackTheChoice)
{
    // One dialog object serves both openings, so whether a connect was chosen carries over and
    // decides which buttons the second opening enables.
    TfmRadioPort fmRadioPort(&mainWindow);
    QStringList listed;
    Answer({[&](QDialog&) {
        for (int i = 0; i < fmRadioPort.cbPort->count(); ++i)
            listed << fmRadioPort.cbPort->itemText(i);
        EXPECT_EQ(fmRadioPort.cbPort->currentText().toStdString(), "COM7");
        EXPECT_EQ(fmRadioPort.cbBaud->currentText().toStdString(), "38400");
        Screenshot(fmRadioPort, "TfmRadioPort");
        // The rate is changed before Start; Ask then reports the combo boxes' current choices in
        // PortName and BaudRate.
        fmRadioPort.cbBaud->setCurrentText("4800");
        fmRadioPort.bnStart->click();
        return fmRadioPort.result();
    }});
    fmRadioPort.Ask("COM7", "38400", &mainWindow);
    // The order compares text, not numbers, so COM10 sorts before COM2.
    EXPECT_EQ(listed.join(",").toStdString(), "COM10,COM2,COM7") << "ascending, ignoring case";
    EXPECT_TRUE(fmRadioPort.ConnectChosen);
    EXPECT_FALSE(fmRadioPort.DisconnectChosen);
    EXPECT_EQ(fmRadioPort.PortName + " " + fmRadioPort.BaudRate, "COM7 4800");

    // The next opening offers Disconnect; a port made meanwhile shows up.
    std::filesystem::create_symlink("/dev/null", ports + "COM3");
    // After a connect, only Disconnect is offered. The folder is read again at each Ask, so COM3,
    // made since the first opening, appears in the list.
    Answer({[&](QDialog&) {
        EXPECT_FALSE(fmRadioPort.bnStart->isEnabled());
        EXPECT_TRUE(fmRadioPort.bnStop->isEnabled());
        EXPECT_NE(fmRadioPort.cbPort->findText("COM3"), -1);
        fmRadioPort.bnStop->click();
        return fmRadioPort.result();
    }});
    fmRadioPort.Ask("COM7", "4800", &mainWindow);
    EXPECT_TRUE(fmRadioPort.DisconnectChosen);
    EXPECT_FALSE(fmRadioPort.ConnectChosen);
    // Choosing Disconnect enables Start again for the next opening.
    EXPECT_TRUE(fmRadioPort.bnStart->isEnabled());
}

TEST_F(PortsFolderTest, AbsentPresetAndEscape)
{
    TfmRadioPort fmRadioPort(&mainWindow);
    Answer({[&](QDialog&) {
        // Neither preset is in its list, so both combo boxes start with nothing selected.
        EXPECT_EQ(fmRadioPort.cbPort->currentIndex(), -1) << "COM4 is not present";
        EXPECT_EQ(fmRadioPort.cbBaud->currentIndex(), -1) << "no such rate in the list";
        fmRadioPort.bnStart->click();
        return fmRadioPort.result();
    }});
    fmRadioPort.Ask("COM4", "300", &mainWindow);
    EXPECT_TRUE(fmRadioPort.ConnectChosen);
    // Start with nothing selected still counts as a connect, but the port name it reports is
    // empty.
    EXPECT_EQ(fmRadioPort.PortName, "");

    // Escape leaves both flags false, even though the previous opening had set ConnectChosen.
    Answer({[&](QDialog&) {
        fmRadioPort.reject();
        return fmRadioPort.result();
    }});
    fmRadioPort.Ask("COM2", "9600", &mainWindow);
    EXPECT_FALSE(fmRadioPort.ConnectChosen);
    EXPECT_FALSE(fmRadioPort.DisconnectChosen);
}

TEST_F(PortsFolderTest, ResumeOffersWhatCanBeResumedAndHandsBackTheTicks)
{
    // The serial port list holds only COM2, COM7 and COM10 from the fixture. So COM9, the serial
    // log port, and later COM4 are missing from it, and their rows are hidden.
    app.BuildSerialPortList();
    app.Settings.RadioComPort = "COM2";
    app.Settings.SioLogComPort = "COM9";
    app.Settings.WantsMsgButtons = true;
    app.Settings.AutoCqDelay = 5;
    app.Settings.UserDefinedLogFile = folder.Write("Logs/mine.txt", "");
    // Each offer is built from the settings as they stand at construction. The second dialog,
    // built after the port became COM4, therefore lacks the radio row.
    TfmResume withPort(BuildResumeOffer(app), &mainWindow);
    app.Settings.RadioComPort = "COM4";
    TfmResume withoutPort(BuildResumeOffer(app), &mainWindow);

    EXPECT_EQ(withPort.windowTitle().toStdString(), "Resuming selected items from previous session");
    EXPECT_EQ(withPort.ckbResumeRadioPort->text().toStdString(), "Interface to K3 CAT using COM2");
    EXPECT_EQ(withPort.ckbResumeAutoCQ->text().toStdString(), "Resume Auto CQ with Delay of 5 seconds");
    EXPECT_TRUE(withPort.pnResumeSioLog->isHidden()) << "COM9 is not on this system";
    EXPECT_FALSE(withPort.pnResumeRadioPort->isHidden());
    EXPECT_TRUE(withoutPort.pnResumeRadioPort->isHidden());
    // Hiding the radio port row makes the dialog 39 pixels shorter, while the width stays at 458.
    EXPECT_EQ(withPort.height() - withoutPort.height(), 39);
    EXPECT_EQ(withPort.width(), 458);
    EXPECT_EQ(withPort.ebLocalFile->text().toStdString(), app.Settings.UserDefinedLogFile);

    Answer({[&](QDialog&) {
        Screenshot(withPort, "TfmResume");
        withPort.ckbShowKeyboard->setChecked(true);
        withPort.bnResume->click();
        return withPort.result();
    }});
    EXPECT_TRUE(withPort.Ask(&mainWindow));
    const TResumeChoices choices = withPort.Choices();
    // The offered items come back ticked, along with the keyboard box that the handler ticked. The
    // auto CQ item is offered but comes back unticked, and the serial log item stays unticked
    // because its row is hidden.
    EXPECT_TRUE(choices.RadioPort && choices.MsgButtons && choices.Keyboard && choices.UserLog);
    EXPECT_FALSE(choices.SioLog || choices.AutoCq || choices.TitleBars);

    Answer({[&](QDialog&) {
        withoutPort.bnCancel->click();
        return withoutPort.result();
    }});
    // Cancel makes Ask return false, whatever boxes are ticked.
    EXPECT_FALSE(withoutPort.Ask(&mainWindow)) << "Cancel resumes nothing, ticked boxes or not";
}

// The simulated station's first start, as the user guide pictures it: the radio on COM1 and
// the serial I/O log to the receiver on COM2 are offered, both ticked.
TEST_F(PortsFolderTest, TheSimulatedStationOffersItsRadioAndItsSerialLog)
{
    // COM1 and COM3 join the fixture's ports, so the seeded station's radio and receiver ports are
    // both present.
    for (const char* name : {"COM1", "COM3"})
        std::filesystem::create_symlink("/dev/null", ports + name);
    // The seed script gets the fixture folder as both of its arguments and must exit with status
    // 0.
    const std::string seed = VELMORA_SOURCE_DIR "/scripts/seed-simulated-station " + folder.Path + " " + folder.Path;
    ASSERT_EQ(std::system(seed.c_str()), 0);
    // The ports list is built after the restart file is read; a port missing from that list would
    // hide its row.
    ASSERT_TRUE(app.ReadRestartFile());
    app.BuildSerialPortList();
    TfmResume fmResume(BuildResumeOffer(app), &mainWindow);
    EXPECT_EQ(fmResume.ckbResumeRadioPort->text().toStdString(), "Interface to K3 CAT using COM1");
    EXPECT_EQ(fmResume.ckbResumeSioLog->text().toStdString(), "Perform serial I/O logging using COM2 and ARRL format.");
    EXPECT_TRUE(fmResume.ckbResumeRadioPort->isChecked() && fmResume.ckbResumeSioLog->isChecked());
    EXPECT_FALSE(fmResume.pnResumeSioLog->isHidden());
    // The seeded station has no user log file, so that row stays hidden.
    EXPECT_TRUE(fmResume.pnResumeUserLog->isHidden()) << "no user log yet";
    Screenshot(fmResume, "guide-resume");
}
