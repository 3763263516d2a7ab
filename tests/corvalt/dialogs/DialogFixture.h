// Corvalt's dialogs offscreen over a fresh program folder laid out from the shipped data.
// Every modal dialog goes through the platform's modal runner, every message box through
// the recorder: a test answers them, nothing ever waits for a person.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>

#include "CorvaltApp.h"
#include "TempFolder.h"
#include "TestApplication.h"

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartTestApplication(); }

    void SetUp() override
    {
        folder.CopyFrom(VELMORA_SOURCE_DIR "/data");
        app.ReadIniFile();
        app.ReadMessageTemplate();
        mainWindow.setGeometry(100, 80, 900, 400);
    }

    void TearDown() override { platform::SetModalRunner(nullptr); }

    // The runner answers each dialog in turn with the next step; a dialog beyond the steps fails the test.
    void Answer(std::vector<std::function<int(QDialog&)>> steps)
    {
        answers = std::move(steps);
        asked = 0;
        platform::SetModalRunner([this](QDialog& dialog) {
            if (asked >= answers.size()) {
                ADD_FAILURE() << "an unexpected dialog: " << dialog.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            return answers[asked++](dialog);
        });
    }

    // A file dialog answered with a chosen file.
    static std::function<int(QDialog&)> ChooseFile(const std::string& path)
    {
        return [path](QDialog& dialog) {
            auto& chooser = dynamic_cast<QFileDialog&>(dialog);
            chooser.selectFile(QString::fromStdString(path));
            return int(QDialog::Accepted);
        };
    }

    // Writes the window as the operator would see it, for a person to look at.
    static void Screenshot(QWidget& window, const std::string& name)
    {
        QDir().mkpath(VELMORA_STAGE_DIR "/../screenshots");
        window.show();
        QApplication::processEvents();
        window.grab().save(QString::fromStdString(VELMORA_STAGE_DIR "/../screenshots/" + name + ".png"));
    }

    std::vector<std::string> Texts() const { return messages.Texts(); }

    TTempFolder folder;
    platform::TMessageRecorder messages;
    TCorvaltApp app{folder.Path};
    QWidget mainWindow;
    std::vector<std::function<int(QDialog&)>> answers;
    size_t asked = 0;
};
