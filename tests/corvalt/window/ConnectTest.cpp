// Connecting the radio from the window and following it.
#include <QDir>
#include <QScreen>

#include <velmora/SerialDevice.h>

#include "MainWindowFixture.h"

namespace {

TEST_F(MainWindow, ConnectsInteractivelyAndFollowsTheRadio)
{
    Start();
    EXPECT_TRUE(fmMain->findChild<QWidget*>("imK3Panel")->isVisible());
    // Before any connect, the K3 panel picture is shown and the function keys are disabled.
    EXPECT_FALSE(fmMain->findChild<QWidget*>("pnKeys")->isEnabled());
    ConnectAndWaitForTheRadio();
    // The front panel opens a moment later beside the window; the log line keeps the keyboard.
    Serve([] { return false; }, 500ms);
    // The front panel must not take the focus from the main window.
    EXPECT_EQ(QApplication::activeWindow(), fmMain.get());
    EXPECT_FALSE(fmMain->findChild<QWidget*>("imK3Panel")->isVisible());
    EXPECT_TRUE(fmMain->findChild<QWidget*>("pnKeys")->isEnabled());
    for (const char* item :
         {"SetParameters1", "Keyboard1", "ShowMessageButtons1", "SetAutoCQDelay1", "AutoCQ1", "StopMessage1"})
        EXPECT_TRUE(fmMain->Item(item)->isEnabled()) << item;

    // The cells show the frequency in kHz: 7030000 Hz becomes "7030". USB mode shows as "PH", and
    // a power of 50 shows as "50".
    sim.Do("set vfoa 7030000");
    EXPECT_TRUE(Serve([&] { return Cell(1) == "7030"; })) << Cell(1);
    sim.Do("mode USB");
    EXPECT_TRUE(Serve([&] { return Cell(2) == "PH"; })) << Cell(2);
    sim.Do("set power 50");
    EXPECT_TRUE(Serve([&] { return Cell(3) == "50"; })) << Cell(3);
    // A connect made from the window stores its port in the settings.
    EXPECT_EQ(app->Settings.RadioComPort, RadioPort);
}

TEST_F(MainWindow, ResumesTheRadioAtTheFirstActivation)
{
    int asked = 0;
    platform::SetModalRunner([&](QDialog& dialog) {
        ++asked;
        dialog.findChild<QAbstractButton*>("bnResume")->click();
        return dialog.result();
    });
    // Start's argument is the restart file's key=value lines; a port present there is offered for
    // resuming.
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_AUTO_CQ=NO\n");
    // Exactly one dialog, the resume question, is shown before the connection comes up.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Panel("pnConnecting")->text(), "Connected");
    sim.Do("set vfoa 21025000");
    EXPECT_TRUE(Serve([&] { return Cell(1) == "21025"; })) << Cell(1);
    // The auto CQ item follows the connection: it is enabled even though the restart file says
    // WANTS_AUTO_CQ=NO.
    EXPECT_TRUE(fmMain->Item("AutoCQ1")->isEnabled());
}

// The shipped template signs as N0CALL: the operator's call is asked before the radio is
// resumed, so the messages the radio is handed carry it.
TEST_F(MainWindow, AFirstStartAsksTheOperatorsCallBeforeTheResumedRadioIsHandedTheMessages)
{
    sim.Do("set keyspeed 50");
    install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ DE N0CALL K\n");
    std::vector<std::string> asked;
    // The runner logs each dialog's name in order. It types a lowercase call into the call
    // question and presses OK, and it presses Resume in any other dialog.
    platform::SetModalRunner([&](QDialog& dialog) {
        asked.push_back(dialog.objectName().toStdString());
        if (dialog.objectName() == "fmOwnCall")
            dialog.findChild<QLineEdit*>("edOwnCall")->setText("k1vel");
        dialog.findChild<QAbstractButton*>(dialog.objectName() == "fmOwnCall" ? "bnOK" : "bnResume")->click();
        return dialog.result();
    });
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\n");
    EXPECT_EQ(asked, (std::vector<std::string>{"fmOwnCall", "fmResume"}));
    ASSERT_EQ(Panel("pnConnecting")->text(), "Connected");
    // The call is stored upper-cased and takes the place of N0CALL in the template.
    EXPECT_EQ(install.Read("Velmora_MSGTEMPLATE.txt"), "MSG=CQ,CQ DE K1VEL K\n");
    PressKey(Qt::Key_F1);
    // The wait allows up to 30 s, so the whole CQ can be keyed before the call is looked for.
    EXPECT_TRUE(Serve([&] { return sim.Keyed().find("K1VEL") != std::string::npos; }, 30000ms)) << sim.Keyed();
}

TEST_F(MainWindow, ACancelledCallQuestionLeavesTheTemplateAsItWas)
{
    const std::string shipped = "MSG=CQ,CQ DE N0CALL K\n";
    install.Write("Velmora_MSGTEMPLATE.txt", shipped);
    int asked = 0;
    platform::SetModalRunner([&](QDialog& dialog) {
        ++asked;
        dialog.findChild<QAbstractButton*>("bnCancel")->click();
        return dialog.result();
    });
    // Start without a restart file asks only the call question; Cancel leaves the template file,
    // the loaded message and the message boxes all untouched.
    Start();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(install.Read("Velmora_MSGTEMPLATE.txt"), shipped);
    EXPECT_EQ(app->Messages[0].Text, "CQ DE N0CALL K");
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST_F(MainWindow, AtAFirstStartTheFrontPanelOpensBesideTheWindowWithinTheScreen)
{
    AnswerResumeWith("bnResume");
    Start(std::string("RADIO_COM_PORT=") + RadioPort +
          "\nRADIO_BAUD=38400\nWANTS_KEYBOARD=YES\nWANTS_MSG_BUTTONS=YES\n");
    platform::SetModalRunner(nullptr);
    // The front panel opens after Start returns, so the test waits for it and then for its
    // keyboard bar.
    ASSERT_TRUE(Serve([] { return FrontPanel() != nullptr; }));
    // The keyboard bar and the message column have made the panel its full size.
    ASSERT_TRUE(Serve([] { return FrontPanel()->findChild<QWidget*>("pnKeyboard")->isVisible(); }));
    const QRect panel = FrontPanel()->frameGeometry();
    const QRect main = fmMain->frameGeometry();
    // On failure the message prints both frames, so the overlap can be seen.
    EXPECT_FALSE(panel.intersects(main)) << "panel " << panel.x() << "," << panel.y() << " " << panel.width() << "x"
                                         << panel.height() << " main " << main.x() << "," << main.y() << " "
                                         << main.width() << "x" << main.height();
    // The offscreen screen is narrower than the panel: only its corner can be on it.
    EXPECT_TRUE(fmMain->screen()->availableGeometry().contains(panel.topLeft()));
}

TEST_F(MainWindow, WhileAltF4IsDisabledTheWindowManagersCloseRequestAsksAndExitDoesNot)
{
    Start();
    fmMain->Item("DisableAltF41")->trigger();
    ASSERT_TRUE(app->Settings.DisableAltF4);
    // The recorder answers the next message box. No makes close() return false and keeps the
    // window open; Yes lets it close.
    recorder.Answer(platform::TMessageAnswer::No);
    EXPECT_FALSE(fmMain->close());
    EXPECT_TRUE(fmMain->isVisible()) << "No keeps the program running";
    recorder.Answer(platform::TMessageAnswer::Yes);
    EXPECT_TRUE(fmMain->close());
    // Each close request asks the same exit question.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{TfmCorvaltMain::ExitQuestion, TfmCorvaltMain::ExitQuestion}));

    recorder.Clear();
    fmMain->show();
    // File, Exit closes the window without asking, even while the option is ticked.
    fmMain->Item("Exit1")->trigger();
    EXPECT_FALSE(fmMain->isVisible());
    EXPECT_TRUE(recorder.Texts().empty()) << "File, Exit is the operator's own choice";

    fmMain->show();
    // Triggering the item a second time unticks it.
    fmMain->Item("DisableAltF41")->trigger();
    EXPECT_TRUE(fmMain->close());
    EXPECT_TRUE(recorder.Texts().empty()) << "unticked, a close request closes at once";
}

TEST_F(MainWindow, CancellingTheResumeDialogResumesNothing)
{
    AnswerResumeWith("bnCancel");
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_KEYBOARD=YES\n");
    // Cancel resumes nothing: no connect is tried, so the connection panel stays empty.
    EXPECT_EQ(Panel("pnConnecting")->text(), "");
    EXPECT_FALSE(app->Radios.IsConnected(1));
}

TEST_F(MainWindow, FirstStartWithoutARestartFileAsksNothing)
{
    int asked = 0;
    // The comma operator counts the call and answers 0; the count must stay at 0.
    platform::SetModalRunner([&](QDialog&) { return ++asked, 0; });
    Start();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Panel("pnConnecting")->text(), "");
    EXPECT_TRUE(fmMain->windowTitle().startsWith("Velmora de Dravic:  [Built: "));
}

}   // namespace

namespace {

// The connection panel tells a pulled cable and the radio's return; after Disconnect the log
// row no longer shows the radio's last frequency, mode and power.
TEST_F(MainWindow, TheConnectionPanelFollowsTheLinkAndDisconnectClearsTheRadiosCells)
{
    Start();
    ConnectAndWaitForTheRadio();
    // "drop" stops the simulated radio from answering, as a pulled cable would.
    sim.Do("drop");
    EXPECT_TRUE(Serve([&] { return Panel("pnConnecting")->text() == "Radio not answering, retrying"; }))
        << Panel("pnConnecting")->text().toStdString();
    // Both status cells must fit their text on one line within the cell's width.
    for (const char* cell : {"pnConnecting", "pnSending"}) {
        TKeyPanel* panel = Panel(cell);
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
            << cell << " cuts off " << panel->text().toStdString();
    }
    QDir().mkpath(VELMORA_STAGE_DIR "/../screenshots");
    fmMain->grab().save(VELMORA_STAGE_DIR "/../screenshots/corvalt-main-not-answering.png");
    sim.Do("restore");
    EXPECT_TRUE(Serve([&] { return Panel("pnConnecting")->text() == "Connected"; }))
        << Panel("pnConnecting")->text().toStdString();

    // The port dialog is opened and Disconnect is clicked.
    ConnectInteractively("bnStop");
    EXPECT_EQ(Panel("pnConnecting")->text(), "Disconnected");
    for (int column : {1, 2, 3})
        EXPECT_EQ(Cell(column), "") << column;
    // The link timer stops once the radio is disconnected.
    EXPECT_FALSE(fmMain->findChild<QTimer*>("tmLink")->isActive()) << "no link to tell about";
}

TEST_F(MainWindow, ThePulledCableLeavesLoggingWorkingAndANewConnectWorks)
{
    Start();
    ConnectAndWaitForTheRadio();
    sim.Do("drop");
    // Column 5 takes the call. F7 logs the contact while the link is down, using the radio's last
    // known frequency, mode and power, which are 14060, CW and 100.
    Type(5, "N0CALL");
    PressKey(Qt::Key_F7);
    ASSERT_TRUE(Serve([&] { return !DefaultLog().empty(); }));
    EXPECT_NE(DefaultLog().find(":14060:CW:100:"), std::string::npos) << DefaultLog();
    EXPECT_EQ(Cell(1), "14060");

    sim.Do("restore");
    ConnectInteractively("bnStop");
    EXPECT_EQ(Panel("pnConnecting")->text(), "Disconnected");
    // Disconnecting leaves Stop Message enabled.
    EXPECT_TRUE(fmMain->Item("StopMessage1")->isEnabled());
    ConnectInteractively("bnStart");
    EXPECT_EQ(Panel("pnConnecting")->text(), "Connected");
    sim.Do("set vfoa 3525000");
    EXPECT_TRUE(Serve([&] { return Cell(1) == "3525"; })) << Cell(1);
}

// A radio resumed at start is as connected as one connected by hand: after a pulled cable the
// port dialog offers Disconnect, and then Connect brings the radio back.
TEST_F(MainWindow, AfterAResumedStartThePortDialogOffersDisconnectAndThenConnect)
{
    platform::SetModalRunner([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("bnResume")->click();
        return dialog.result();
    });
    Start(std::string("RADIO_COM_PORT=") + RadioPort + "\nRADIO_BAUD=38400\nWANTS_AUTO_CQ=YES\n");
    ASSERT_EQ(Panel("pnConnecting")->text(), "Connected");
    sim.Do("drop");
    // The cable is pulled and put back at once, before the port dialog is opened.
    sim.Do("restore");
    ConnectInteractively("bnStop");
    EXPECT_EQ(Panel("pnConnecting")->text(), "Disconnected");
    ConnectInteractively("bnStart");
    EXPECT_EQ(Panel("pnConnecting")->text(), "Connected");
    sim.Do("set vfoa 3525000");
    EXPECT_TRUE(Serve([&] { return Cell(1) == "3525"; })) << Cell(1);
}

}   // namespace

namespace {

TEST_F(MainWindow, ARadioThatNeverAnswersIsAFailedConnectThatSaysWhy)
{
    Start();
    // "silent on" makes the simulated radio stop replying, so the connect fails.
    sim.Do("silent on");
    ConnectInteractively();
    EXPECT_EQ(Panel("pnConnecting")->text(), "Connect failed");
    // The reason goes to the panel's tooltip, and the sending cell repeats it after "Connect
    // failed: ".
    EXPECT_EQ(Panel("pnConnecting")->toolTip().toStdString(), "no answer from the radio");
    EXPECT_EQ(Panel("pnSending")->text(), "Connect failed: no answer from the radio") << "the reason is shown";
    QDir().mkpath(VELMORA_STAGE_DIR "/../screenshots");
    fmMain->grab().save(VELMORA_STAGE_DIR "/../screenshots/corvalt-main-connect-failed.png");
    EXPECT_FALSE(app->Radios.IsConnected(1));

    // The operator switches the radio's voice back on and tries again.
    sim.Do("silent off");
    ConnectInteractively();
    EXPECT_EQ(Panel("pnConnecting")->text(), "Connected");
    // A good connect clears both the tooltip and the sending cell.
    EXPECT_EQ(Panel("pnConnecting")->toolTip().toStdString(), "");
    EXPECT_EQ(Panel("pnSending")->text(), "");
    EXPECT_TRUE(app->Radios.IsConnected(1));
}

}   // namespace

namespace {

TEST_F(MainWindow, APortThatIsGoneOrHeldIsAFailedConnectThatSaysWhy)
{
    AnswerResumeWith("bnResume");
    // A stored port that is gone is not offered for resuming: nothing is tried.
    Start("RADIO_COM_PORT=COM9\nRADIO_BAUD=38400\nWANTS_AUTO_CQ=YES\n");
    EXPECT_EQ(Panel("pnConnecting")->text(), "");
    EXPECT_FALSE(fmMain->Item("AutoCQ1")->isEnabled());
    EXPECT_FALSE(app->Radios.IsConnected(1));

    platform::TSerialHandle held = nullptr;   // another program holds the radio's port
    // Opening the simulated port first makes the program's own open fail as "port in use".
    ASSERT_EQ(platform::OpenSerialDevice(sim.PortName(), held), 0);
    recorder.Clear();
    ConnectInteractively();
    // The port is held only for the connect attempt, then released.
    platform::CloseSerialDevice(held);
    EXPECT_EQ(Panel("pnConnecting")->text(), "Connect failed");
    EXPECT_EQ(Panel("pnConnecting")->toolTip().toStdString(), "port in use");
    EXPECT_EQ(Panel("pnSending")->text(), "Connect failed: port in use");
    // Exactly one message box is shown, and it has this text.
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
    EXPECT_FALSE(fmMain->findChild<QWidget*>("pnKeys")->isEnabled());
}

}   // namespace

namespace {

// Where a status cell's text is drawn, and whether all of it lies inside the cell and the window.
bool ShownWhole(const QWidget& window, const TKeyPanel& panel)
{
    // The text's bounding box is measured with word wrap inside the contents rectangle, so text
    // that wraps onto a second line still counts as fitting.
    const QRect inside = panel.contentsRect();
    const QRect needed = panel.fontMetrics().boundingRect(inside, Qt::TextWordWrap | panel.alignment(), panel.text());
    // The panel's top-left corner is mapped into window coordinates, so its whole rectangle can be
    // tested against the window's.
    const QRect inWindow(panel.mapTo(&window, QPoint(0, 0)), panel.size());
    return inside.contains(needed) && window.rect().contains(inWindow);
}

// The longest things the key row tells are read whole at the window's usual size: a long
// status takes a second line rather than running past the window's right edge.
TEST_F(MainWindow, EveryStatusIsShownWholeAtTheWindowsUsualSize)
{
    Start();
    ConnectAndWaitForTheRadio();
    // The window's usual width is that of the K3 panel picture, and a connect must not widen it.
    const int usualWidth = fmMain->width();
    EXPECT_EQ(usualWidth, fmMain->findChild<QWidget*>("imK3Panel")->width()) << "as wide as before the connect";
    // The height with one line is kept, so the test can check that the row shrinks back
    // afterwards.
    const int oneLine = Panel("pnSending")->height();
    for (const char* text : {"Logged VE3ABC/P FT8 from WSJT-X", "MSG4 not sent: radio not answering",
                             "VE3ABC/P is not a call sign: not logged", "Auto CQ: next CQ at 23:59:59 UTC",
                             "Connect failed: radio not in the devices file"}) {
        // The text is set directly, and Serve waits for the layout to settle before the text is
        // measured.
        Panel("pnSending")->setText(text);
        EXPECT_TRUE(Serve([&] { return ShownWhole(*fmMain, *Panel("pnSending")); })) << text;
        EXPECT_EQ(fmMain->width(), usualWidth) << text;
        // The keys must be at least as tall as the status cell, so they grow with it when it
        // wraps.
        EXPECT_GE(Panel("pnF1")->height(), Panel("pnSending")->height()) << "the keys share the row's height";
    }
    QDir().mkpath(VELMORA_STAGE_DIR "/../screenshots");
    fmMain->grab().save(VELMORA_STAGE_DIR "/../screenshots/corvalt-main-long-status.png");
    Panel("pnSending")->setText("");
    EXPECT_TRUE(Serve([&] { return Panel("pnSending")->height() == oneLine; })) << "the row shrinks back";
    Panel("pnConnecting")->setText("Radio not answering, retrying");
    EXPECT_TRUE(Serve([&] { return ShownWhole(*fmMain, *Panel("pnConnecting")); }));
    EXPECT_EQ(fmMain->width(), usualWidth);
}

}   // namespace
