/*
 * Covers the message service. A recorder logs every text shown or asked and answers questions from
 * its queued script, then from defaults once the script runs out. A watch notes texts while
 * passing each call on to the service below it, and hands that service back when it ends. With no
 * recorder, questions, warnings included, get the cautious answers No and Cancel.
 */
#include <gtest/gtest.h>

#include <velmora/Messages.h>

using namespace platform;

TEST(Messages, RecorderKeepsTextsAndAnswersFromItsScript)
{
    TMessageRecorder recorder;
    // Script answers are used in order by the questions: Yes for "Continue?", Cancel for "Save?".
    // ShowMessage uses none.
    recorder.Answer(TMessageAnswer::Yes);
    recorder.Answer(TMessageAnswer::Cancel);
    ShowMessage("Error opening comm port.");
    EXPECT_TRUE(AskYesNo("Continue?"));
    EXPECT_EQ(AskYesNoCancel("Save?"), TMessageAnswer::Cancel);
    EXPECT_FALSE(AskYesNo("Again?"));   // script used up: the default answer
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"Error opening comm port.", "Continue?", "Save?", "Again?"}));
    // Index 1 is "Continue?", recorded with its kind.
    EXPECT_EQ(recorder.Messages()[1].kind, TMessageKind::YesNo);
}

TEST(Messages, WithoutWindowsAQuestionGetsTheSafeAnswer)
{
    // No recorder is installed here, so the defaults apply.
    EXPECT_FALSE(AskYesNo("Turn the radio off?"));
    EXPECT_EQ(AskYesNoCancel("Save?"), TMessageAnswer::Cancel);
}

TEST(Messages, WatchNotesWhatTheOperatorWasToldAndPassesItOn)
{
    TMessageRecorder recorder;
    recorder.Answer(TMessageAnswer::Yes);
    {
        TMessageWatch watch;
        ShowMessage("Error opening comm port. Port already in use?");
        EXPECT_TRUE(AskYesNo("Continue?"));   // the answer still comes from the service underneath
        EXPECT_TRUE(watch.Saw("Error opening comm port. Port already in use?"));
        // Saw matches the whole text, not a prefix of it.
        EXPECT_FALSE(watch.Saw("Error opening comm port."));
    }
    ShowMessage("after");   // the watch has handed the service back
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{"Error opening comm port. Port already in use?", "Continue?", "after"}));
}

TEST(Messages, WarningQuestionsAreQuestionsWithTheSameSafeAnswers)
{
    // These run before the recorder below is installed, so they get the defaults.
    EXPECT_FALSE(WarnYesNo("Ignore calls with missing names?", "Warning"));
    EXPECT_EQ(WarnYesNoCancel("Ignore unsaved data?", "Warning"), TMessageAnswer::Cancel);
    TMessageRecorder recorder;
    recorder.Answer(TMessageAnswer::Yes);
    recorder.Answer(TMessageAnswer::No);
    EXPECT_TRUE(WarnYesNo("Radio not connected - connect now?", "Warning no radio"));
    EXPECT_EQ(WarnYesNoCancel("Ignore message changes?", "Warning"), TMessageAnswer::No);
    EXPECT_EQ(recorder.Messages()[0].kind, TMessageKind::WarningYesNo);
    EXPECT_EQ(recorder.Messages()[1].kind, TMessageKind::WarningYesNoCancel);
}
