// The user guide's keying of messages and Auto CQ, by keys: F1 and Esc; the message editor,
// whose Enter saves and whose emptied message keys nothing and keeps its row; Auto CQ armed
// by its menu item and started by F1; Disable Alt-F4 asking where File, Exit does not.
#include "StationFixture.h"

namespace {

const std::string MessageEditor = "^Editting Messages$";

class GuideMessages : public Station {
protected:
    // What the radio keyed since the given count of key lines.
    std::string KeyedSince(size_t from) const { return Keyed().substr(from); }

    bool KeyStops() const
    {
        for (const velmora::test::TSimLogLine& line : sim->LogLines())
            if (line.kind == "key-stop")
                return true;
        return false;
    }

    // Messaging, Edit Current Template; the caret in the CQ row, then so many rows down,
    // where the keys go; Enter saves and closes.
    void EditMessage(int rowsDown, const std::vector<std::string>& keys, const std::string& text)
    {
        ChooseMenuItem(MessagingMenuX, 1);
        const std::string editor = desktop.WaitForWindow(MessageEditor);
        ASSERT_FALSE(editor.empty()) << "the message editor did not open";
        std::vector<std::string> moves(rowsDown, "Tab");
        moves.insert(moves.end(), keys.begin(), keys.end());
        ASSERT_TRUE(desktop.Keys(editor, moves));
        if (!text.empty()) {
            ASSERT_TRUE(desktop.Type(editor, text));
        }
        ASSERT_TRUE(desktop.Keys(editor, {"Return"}));
        ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown(MessageEditor); }, Deadline))
            << "Enter saves and closes";
    }
};

TEST_F(GuideMessages, KeysEditorAutoCqAndTheCloseBoxAsTheGuideTellsThem)
{
    ASSERT_TRUE(desktop.StartWindowManager()) << "a window manager is needed (Debian package openbox)";
    PowerUpTheRadio();
    sim->Do("set keyspeed 40");
    StartHollisk();
    StartCorvaltResumed();
    const std::string window = MainWindowId();

    // F1 keys CQ; Esc stops it at once.
    ASSERT_TRUE(desktop.Keys(window, {"F1"}));
    ASSERT_TRUE(WaitUntil([&] { return Keyed().find("CQ CQ") != std::string::npos; }, Deadline)) << Keyed();
    ASSERT_TRUE(desktop.Keys(window, {"Escape"}));
    ASSERT_TRUE(WaitUntil([&] { return KeyStops(); }, Deadline)) << "Esc did not stop the radio's keyer";
    EXPECT_EQ(Keyed().find(OwnCall + " K"), std::string::npos) << "the CQ went out whole: " << Keyed();

    // MSG1 emptied in the editor keys nothing from then on, with no reconnect.
    EditMessage(1, {"ctrl+a", "BackSpace"}, "");
    EXPECT_NE(station.Read("Velmora_MSGTEMPLATE.txt").find("MSG=MSG1"), std::string::npos)
        << "the emptied message keeps its row: " << station.Read("Velmora_MSGTEMPLATE.txt");
    size_t from = Keyed().size();
    ASSERT_TRUE(desktop.Keys(window, {"F2", "F6"}));
    ASSERT_TRUE(WaitUntil([&] { return KeyedSince(from).find("SK") != std::string::npos; }, Deadline))
        << "F6 keyed: " << KeyedSince(from);
    EXPECT_TRUE(KeyedSince(from).starts_with("TU")) << "F2 keyed something: " << KeyedSince(from);

    // Its row is still there: filled again, F2 keys the new text at once.
    EditMessage(1, {"ctrl+a", "BackSpace"}, "tnx fer call");
    from = Keyed().size();
    ASSERT_TRUE(desktop.Keys(window, {"F2"}));
    EXPECT_TRUE(WaitUntil([&] { return KeyedSince(from).find("TNX FER CALL") != std::string::npos; }, Deadline))
        << "F2 keyed: " << KeyedSince(from);

    // Auto CQ: armed by its item, started by F1, the CQ again after the delay.
    ChooseMenuItem(MessagingMenuX, 6);
    from = Keyed().size();
    ASSERT_TRUE(desktop.Keys(window, {"F1"}));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::string sent = KeyedSince(from);
            const size_t first = sent.find(OwnCall + " K");
            return first != std::string::npos && sent.find("CQ CQ", first) != std::string::npos;
        },
        Deadline))
        << "Auto CQ keyed: " << KeyedSince(from);
    ASSERT_TRUE(desktop.Keys(window, {"Escape"}));

    // Disable Alt-F4: the window manager's close asks (No keeps the program), File, Exit does not.
    ChooseMenuItem(DisplayMenuX, 3);
    ASSERT_TRUE(desktop.Keys(window, {"alt+F4"}));
    const std::string question = desktop.WaitForWindow("^Velmora de Dravic$");
    ASSERT_FALSE(question.empty()) << "Alt-F4 did not ask";
    ASSERT_TRUE(desktop.Keys(question, {"n"}));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowShown("^Velmora de Dravic$"); }, Deadline));
    EXPECT_TRUE(corvalt->Running());
    ASSERT_TRUE(desktop.Click(window, 19, MenuBarY));
    ASSERT_TRUE(desktop.Keys(window, {"Up", "Return"}));
    EXPECT_EQ(corvalt->WaitForExit(Deadline), 0) << "File, Exit ends the program without asking";
}

}   // namespace
