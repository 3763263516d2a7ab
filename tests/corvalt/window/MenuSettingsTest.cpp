// The menu items that carry a setting or need the radio, as one table drives them.
#include <stdexcept>

#include "MainWindowFixture.h"
#include "RadioMenuItems.h"

namespace {

TEST_F(MainWindow, EveryRowOfTheMenuTableIsAnItemThatFollowsItsSettingAndTheRadio)
{
    AnswerResumeWith("bnCancel");
    Start("DISABLE_ALTF4=YES\nSHOW_FOC_MEMBERS=YES\nWANT_CENTERED_FORMS=YES\nWANTS_KEYBOARD=YES\n");
    platform::SetModalRunner(nullptr);
    EXPECT_THROW(fmMain->Item("NoSuchItem1"), std::out_of_range);
    for (const TMenuSettingRow& row : MenuSettingRows) {
        QAction* item = fmMain->Item(row.Item);
        EXPECT_EQ(item->isCheckable(), row.Setting != nullptr) << row.Item;
        EXPECT_EQ(item->isEnabled(), !row.NeedsRadio) << row.Item;
        if (row.Setting && !row.NeedsRadio) {
            EXPECT_EQ(item->isChecked(), app->Settings.*row.Setting) << row.Item;
        }
    }
    EXPECT_TRUE(fmMain->Item("DisableAltF41")->isChecked());
    EXPECT_TRUE(fmMain->Item("IdentifyFOCMembers1")->isChecked());

    ConnectAndWaitForTheRadio();
    EXPECT_TRUE(fmMain->Item("Keyboard1")->isChecked());
    for (const TMenuSettingRow& row : MenuSettingRows) {
        QAction* item = fmMain->Item(row.Item);
        EXPECT_TRUE(item->isEnabled()) << row.Item;
        if (row.Setting) {
            EXPECT_EQ(item->isChecked(), app->Settings.*row.Setting) << row.Item;
        }
    }
    // Unticking a plain switch changes its setting.
    fmMain->Item("IdentifyFOCMembers1")->trigger();
    EXPECT_FALSE(app->Settings.ShowFocMembers);
}

} // namespace
