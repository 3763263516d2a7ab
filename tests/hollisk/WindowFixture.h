// The receiver's window offscreen in a fresh program folder, with a null-modem cable
// whose COM1 end it listens on and whose COM2 end the test writes into.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "ContinueDialog.h"
#include "HolliskApp.h"
#include "MainForm.h"
#include <velmora/ModalRunner.h>
#include "NullModem.h"
#include "QsoLogData.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "Serve.h"

inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

using namespace std::chrono_literals;

class HolliskWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartTestApplication();
        platform::InstallQtUiDispatcher();
    }

    void SetUp() override { ASSERT_TRUE(cable.Ready()); }

    void TearDown() override
    {
        if (fmMain)
            fmMain->close();
        fmMain.reset();
        platform::SetModalRunner(nullptr);
    }

    // Writes the restart file, loads the settings and asks the start-up question.
    void Start(const std::string& restartLines)
    {
        WriteText(folder.Path + "Hollisk_RESTART.txt", restartLines);
        app = std::make_unique<THolliskApp>(folder.Path);
        app->Load();
        fmMain = std::make_unique<TfmMain>(*app);
        TfmContinue fmContinue(*app, fmMain.get());
        fmContinue.Ask();
    }

    void ShowAndActivate()
    {
        fmMain->show();
        fmMain->activateWindow();
        ASSERT_TRUE(Serve([&] { return fmMain->isActiveWindow() && !app->FirstActivation; }));
    }

    // Listening on COM1 and the greeting carriage return read from the other end.
    void StartListeningOnCom1()
    {
        Start("SIO_LOG_COMPORT=COM1\nSIO_LOG_BAUDRATE=9600\nWANTS_SIO_LOG=NO\n");
        ShowAndActivate();
        ASSERT_TRUE(fmMain->LogData() && fmMain->LogData()->IsPortOpen());
        ASSERT_EQ(cable.ReadByte(5000), '\r');
    }

    // build/screenshots/NAME.png, for a person to look at.
    static void Screenshot(QWidget& window, const std::string& name)
    {
        QDir().mkpath(VELMORA_STAGE_DIR "/../screenshots");
        window.grab().save(QString::fromStdString(VELMORA_STAGE_DIR "/../screenshots/" + name + ".png"));
    }

    TTempFolder folder;
    TNullModem cable{folder.Path + "Ports/"};
    platform::TMessageRecorder messages;
    std::unique_ptr<THolliskApp> app;
    std::unique_ptr<TfmMain> fmMain;
};
