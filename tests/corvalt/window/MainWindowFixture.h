// The operator's window offscreen on a fresh copy of the program folder, the real driver
// talking to the simulated K3 on COM4, and a null-modem cable whose COM1 end the serial
// I/O log writes into and whose COM2 end the test reads as the receiver would.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>
#include <velmora/UiThread.h>

#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "NullModem.h"
#include "RecordFramer.h"
#include "SimFixture.h"
#include "Serve.h"
#include "SignedTemplate.h"
#include "TempFolder.h"
#include "TestApplication.h"

using namespace std::chrono_literals;

class MainWindow : public ::testing::Test {
protected:
    static constexpr const char* RadioPort = "COM4";

    static void SetUpTestSuite()
    {
        StartTestApplication();
        platform::InstallQtUiDispatcher();
    }

    void SetUp() override
    {
        install.CopyFrom(VELMORA_STAGE_DIR);
        std::filesystem::remove(install.Path + "Velmora_RESTART.txt");
        std::filesystem::remove_all(install.Path + "Logs");
        SignTemplate(install);
        ASSERT_TRUE(cable.Ready());
    }

    void TearDown() override
    {
        platform::SetModalRunner(nullptr);
        if (fmMain)
            fmMain->close();
        fmMain.reset();
        if (app && app->Radios.IsConnected(1))
            app->Radios.DisconnectRadio(1);
        app.reset();
        ::unsetenv("VELMORA_PORTS");
    }

    // Loads the program folder (with the restart text when given) and shows the window.
    void Start(const std::string& restartText = "")
    {
        if (!restartText.empty())
            install.Write("Velmora_RESTART.txt", restartText + "END_OF_RESTART_FILE=YES\n");
        app = std::make_unique<TCorvaltApp>(install.Path);
        ASSERT_TRUE(app->LoadSettings());
        fmMain = std::make_unique<TfmCorvaltMain>(*app);
        fmMain->show();
        fmMain->activateWindow();
        ASSERT_TRUE(Serve([&] { return !app->FirstActivation; }));
    }

    // Answers the resume dialog of the first activation with one of its buttons.
    static void AnswerResumeWith(const char* button)
    {
        platform::SetModalRunner([button](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>(button)->click();
            return dialog.result();
        });
    }

    // Answers the radio port dialog with the simulated radio's port.
    void ConnectInteractively(const char* button = "bnStart")
    {
        platform::SetModalRunner([&, button](QDialog& dialog) {
            dialog.findChild<QComboBox*>("cbPort")->setCurrentText(RadioPort);
            dialog.findChild<QComboBox*>("cbBaud")->setCurrentText("38400");
            auto* chosen = dialog.findChild<QAbstractButton*>(button);
            EXPECT_TRUE(chosen->isEnabled()) << button << " is not offered";
            chosen->click();
            return dialog.result();
        });
        fmMain->Item("ConnectRadio1")->trigger();
        platform::SetModalRunner(nullptr);
    }

    // The driver's front panel, once it has opened beside the window.
    static QWidget* FrontPanel()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "fmMoreK3" && window->isVisible())
                return window;
        return nullptr;
    }

    void ConnectAndWaitForTheRadio()
    {
        ConnectInteractively();
        ASSERT_EQ(Panel("pnConnecting")->text(), "Connected");
        ASSERT_TRUE(Serve([] { return FrontPanel() != nullptr; }));
        // The simulated K3 starts on 14.060 MHz CW at 100 W.
        ASSERT_TRUE(Serve([&] { return Cell(1) == "14060" && Cell(2) == "CW" && Cell(3) == "100"; }));
    }

    TLogGrid* Grid() const { return fmMain->findChild<TLogGrid*>("sgLog"); }
    std::string Cell(int column) const { return Grid()->CellText(column); }
    TKeyPanel* Panel(const char* name) const { return fmMain->findChild<TKeyPanel*>(name); }

    // Types into a cell as the operator does: the cell opens, the characters go in one by one.
    void Type(int column, const QString& text)
    {
        Grid()->setFocus();
        Grid()->setCurrentCell(0, column);
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            Grid()->editItem(Grid()->item(0, column));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, text);
    }

    void PressKey(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Grid();
        QTest::keyClick(target, key);
    }

    std::string DefaultLog() const { return install.Read("Logs/Velmora_DEFAULTLOG.txt"); }

    // What the receiver's end of the cable got: bytes until a ";" or the deadline.
    std::string ReceiveRecord(int ms = 10000)
    {
        TRecordFramer framer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < deadline) {
            const int byte = cable.ReadByte(100);
            if (byte >= 0 && framer.Feed(static_cast<uint8_t>(byte)))
                return framer.Record();
            QCoreApplication::processEvents();
        }
        return "";
    }

    void StartSerialIoLog(const char* port = "COM1")
    {
        platform::SetModalRunner([&, port](QDialog& dialog) {
            dialog.findChild<QComboBox*>("cbPort")->setCurrentText(port);
            dialog.findChild<QAbstractButton*>("bnStart")->click();
            return dialog.result();
        });
        fmMain->Item("PerformSerialIOLogging1")->trigger();
        platform::SetModalRunner(nullptr);
    }

    TTempFolder install;
    velmora::test::TSimFixture sim{std::initializer_list<std::string>{}, RadioPort};
    TNullModem cable{sim.PortsDir() + "/"};
    platform::TMessageRecorder recorder;
    std::unique_ptr<TCorvaltApp> app;
    std::unique_ptr<TfmCorvaltMain> fmMain;
};
