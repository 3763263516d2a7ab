#include <gtest/gtest.h>

#include <velmora/Messages.h>

using namespace platform;

TEST(Messages, RecorderKeepsTextsAndAnswersFromItsScript)
{
    TMessageRecorder recorder;
    recorder.Answer(TMessageAnswer::Yes);
    recorder.Answer(TMessageAnswer::Cancel);
    ShowMessage("Error opening comm port.");
    EXPECT_TRUE(AskYesNo("Continue?"));
    EXPECT_EQ(AskYesNoCancel("Save?"), TMessageAnswer::Cancel);
    EXPECT_FALSE(AskYesNo("Again?"));   // script used up: the default answer
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"Error opening comm port.", "Continue?", "Save?", "Again?"}));
    EXPECT_EQ(recorder.Messages()[1].kind, TMessageKind::YesNo);
}

TEST(Messages, WithoutWindowsAQuestionGetsTheSafeAnswer)
{
    EXPECT_FALSE(AskYesNo("Turn the radio off?"));
    EXPECT_EQ(AskYesNoCancel("Save?"), TMessageAnswer::Cancel);
}
