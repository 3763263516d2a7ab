// The operator's call in place of the shipped template's N0CALL.
#include <gtest/gtest.h>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "OwnCall.h"
#include "TempFolder.h"

namespace {

// Lower case is raised and outer blanks are trimmed. K1T67, an empty text, an eleven-character
// call and ABCD are each expected to give an empty call.
TEST(OwnCall, TakesOnlyWhatPassesTheLogLinesCallSignCheck)
{
    const std::pair<const char*, const char*> cases[] = {
        {"k1abc", "K1ABC"}, {" w1aw/p ", "W1AW/P"}, {"K1T67", ""}, {"", ""}, {"K1ABCDEFGHI", ""}, {"ABCD", ""},
    };
    for (const auto& [typed, call] : cases)
        EXPECT_EQ(OwnCallFromText(typed), call) << typed;
}

// Only N0CALL as a whole word, alone or before /P, inside a MSG= value is replaced. N0CALLS stays,
// and the REM= line and other keys are untouched. A template counts as needing the call only while
// a MSG value holds such a word, so both the signed copy and a template whose only match is
// N0CALLS fail the check.
TEST(OwnCall, ReplacesThePlaceholderWhereItIsAWordOfAMessage)
{
    const std::vector<std::string> shipped = {"MSG=CQ,CQ CQ CQ DE N0CALL N0CALL N0CALL K", "MSG=MSG1,@ DE N0CALL/P KN",
                                              "MSG=MSG2,N0CALLS", "AUTOCQ_DELAY=5", "REM=N0CALL"};
    EXPECT_TRUE(TemplateSignsAsPlaceholder(shipped));
    const std::vector<std::string> signed_ = TemplateWithOwnCall(shipped, "W1AW");
    EXPECT_EQ(signed_, (std::vector<std::string>{"MSG=CQ,CQ CQ CQ DE W1AW W1AW W1AW K", "MSG=MSG1,@ DE W1AW/P KN",
                                                 "MSG=MSG2,N0CALLS", "AUTOCQ_DELAY=5", "REM=N0CALL"}));
    EXPECT_FALSE(TemplateSignsAsPlaceholder(signed_));
    EXPECT_FALSE(TemplateSignsAsPlaceholder({"MSG=CQ,CQ DE N0CALLS", "REM=N0CALL"}));
}

TEST(OwnCall, TheTemplateOnTheDiskAndTheKeysTakeTheCall)
{
    TTempFolder folder;
    platform::TMessageRecorder recorder;
    folder.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ DE N0CALL K\nMSG=MSG1,TU\nAUTOCQ_DELAY=7\n");
    TCorvaltApp app(folder.Path);
    // The INI and the template are read first, so the template file is found and Messages is
    // filled before the check and the replacement.
    app.ReadIniFile();
    app.ReadMessageTemplate();
    ASSERT_TRUE(app.TemplateWantsOwnCall());
    ASSERT_TRUE(app.PutOwnCallIntoTemplate("K1ABC"));
    EXPECT_EQ(folder.Read("Velmora_MSGTEMPLATE.txt"), "MSG=CQ,CQ DE K1ABC K\nMSG=MSG1,TU\nAUTOCQ_DELAY=7\n");
    EXPECT_EQ(app.Messages[0].Text, "CQ DE K1ABC K") << "the keys carry it without a restart";
    EXPECT_FALSE(app.TemplateWantsOwnCall()) << "asked once: the next start finds the call";
    EXPECT_TRUE(recorder.Texts().empty());
}

}   // namespace
