// The configuration dialog, the quick-memory pad, the about window and the SWR readout,
// offscreen, over the engine's settings files and lists.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <fstream>

#include <velmora/Files.h>
#include <velmora/Messages.h>

#include "DriverTestSupport.h"
#include "RadioPicture.h"
#include "TfmAbout.h"
#include "TfmNumPad.h"
#include "TfmSWR.h"
#include "TfmSetTabs.h"
#include "WindowTestSupport.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

template <typename T> T* Find(QWidget& window, const char* name)
{
    // EXPECT rather than ASSERT, so a missing name is reported and null is returned for the caller
    // to handle.
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QString Checked(QWidget& window, const char* groupName)
{
    // Returns the text of the first checked radio button inside the named group, or an empty
    // string when none is checked. That empty string is how a stored value without a matching
    // choice shows.
    for (QRadioButton* button : Find<QWidget>(window, groupName)->findChildren<QRadioButton*>())
        if (button->isChecked())
            return button->text();
    return {};
}

// Near the left edge, where a check box's or radio button's mark is.
void Click(QWidget& window, const char* name)
{
    QWidget* control = Find<QWidget>(window, name);
    // Clicking at mid-height keeps the click on the mark whatever the control's height.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
}

void Choose(QWidget& window, const char* comboName, const QString& item)
{
    auto* list = Find<QComboBox>(window, comboName);
    // findText gives -1 for an item the combo does not list, and that clears the selection rather
    // than failing.
    list->setCurrentIndex(list->findText(item));
}

int PrefPowerColumn(QTableWidget& grid, const QString& mode)
{
    // Row 0 holds the mode names from column 1 on; column 0 is skipped. The names are compared
    // exactly, so "CWR" found here means the dialog shows the file's "cwr" in capitals.
    for (int column = 1; column < grid.columnCount(); ++column)
        if (grid.item(0, column)->text() == mode)
            return column;
    return -1;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    // Gives the saved file as separate lines, so a test can look for exact whole lines.
    platform::ReadAllLines(path, lines);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    // Matches whole lines only; their order and any other lines do not matter.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Base for every window test: Qt is started once per suite, and each test gets its own message
// recorder and a temporary folder for settings files and pictures.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartQtApplication(); }
    platform::TMessageRecorder messages;
    TTempFolder folder;
};

// The settings file of a K3 radio folder, read as the engine reads it for the dialog.
class SetTabsDialog : public WindowTest {
protected:
    // Writes the lines as the folder's K3 restart file and loads the settings and lists from it.
    // The paths are kept so Run saves back to the same file.
    void Load(const std::vector<std::string>& lines)
    {
        std::ofstream out(File());
        for (const std::string& line : lines)
            out << line << "\n";
        out.close();
        paths = SettingsPaths(TSettingsModel::K3, folder.Path);
        ASSERT_TRUE(LoadSettings(paths, TSettingsModel::K3, true, settings, lists));
    }
    // The dialog shown modally as the engine shows it; apply stores and saves as the engine does.
    bool Run(const std::function<void(TfmSetTabs&)>& operatorActs)
    {
        TfmSetTabs fmSetTabs;
        fmSetTabs.Fill(settings, lists);
        // The operator's actions are set up before exec, because exec blocks until the dialog
        // closes; answer.found tells whether they reached the dialog.
        TModalAnswer<TfmSetTabs> answer(operatorActs);
        fmSetTabs.exec();
        EXPECT_TRUE(answer.found);
        // Cancel and Esc leave Applied false. Nothing is then stored or saved, which
        // CancelAndEscChangeNothing checks.
        if (!fmSetTabs.Applied())
            return false;
        // The settings and lists change only here, from the values the dialog hands back through
        // Result(), and are then written back to the file.
        ApplyConfigDialogResult(fmSetTabs.Result(), settings, lists);
        return SaveSettings(paths, TSettingsModel::K3, settings, lists);
    }
    std::string File() const { return folder.Path + "/K3_Restart.rst"; }
    TSettingsPaths paths;
    TDriverSettings settings;
    TRadioLists lists;
};

// One or more lines of each kind the dialog shows: flags, choices, tab stops (Power with order -1,
// i.e. not ticked), quick memories 3 and 7, and preferred powers, one with a lower-case mode.
const std::vector<std::string> StationFile = {
    "CWTUNE_ALWAYS_ON=NO",
    "MAINTAIN_MODE=YES",
    "PREF_POWER_ENABLED=YES",
    "HOLD=500",
    "RIT_INC_HZ=25",
    "PAGE_FREQ=10 KHz",
    "TUNE_WATTS=20",
    "TUNE_TIME=3",
    "TAB=ebK3AFGain,Main AF Gain,0",
    "TAB=ebK3RFGain,Main RF Gain,1",
    "TAB=ebK3Power,Power,-1",
    "TAB=ebK3KeySpeed,Key Speed,2",
    "QMEM=03,Conte,14025,14030,CW,2",
    "QMEM=07,Rtty,14080,14082,DATA-REV,1",
    "PREFPWR=2,cwr,15",
    "PREFPWR=1,LSB,100",
};

TEST_F(SetTabsDialog, ShowsWhatTheSettingsFileHolds)
{
    Load(StationFile);
    TfmSetTabs fm;
    fm.Fill(settings, lists);
    EXPECT_EQ(fm.windowTitle(), "Configure");
    EXPECT_EQ(Checked(fm, "rgHoldTime"), "500");
    EXPECT_EQ(Checked(fm, "rgRitIncrement"), "25");
    EXPECT_EQ(Find<QComboBox>(fm, "cbPage")->currentText(), "10 KHz");
    EXPECT_EQ(Find<QComboBox>(fm, "cbWatts")->currentText(), "20");
    EXPECT_EQ(Find<QComboBox>(fm, "cbTimeOut")->currentText(), "3");
    EXPECT_TRUE(Find<QCheckBox>(fm, "ckbMaintainMode")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(fm, "ckbCWTune")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(fm, "ckbEnablePrefPower")->isChecked());

    EXPECT_EQ(Find<QLineEdit>(fm, "ebQMemLabel3")->text(), "Conte");
    EXPECT_EQ(Find<QLineEdit>(fm, "ebQMemVfoA3")->text(), "14025");
    EXPECT_EQ(Find<QLineEdit>(fm, "ebQMemVfoB3")->text(), "14030");
    EXPECT_EQ(Find<QComboBox>(fm, "cbQMemAntenna3")->currentText(), "2");
    EXPECT_EQ(Find<QComboBox>(fm, "cbQMemMode7")->currentText(), "DATA-REV");
    EXPECT_EQ(Find<QLineEdit>(fm, "ebQMemLabel0")->text(), "") << "no memory 0 in the file";

    auto* grid = Find<QTableWidget>(fm, "sgPrefPower");
    // PREFPWR=2,cwr,15 fills row 2 under "CWR": the first field picks the row, and the mode
    // matches whatever its case.
    EXPECT_EQ(grid->item(2, PrefPowerColumn(*grid, "CWR"))->text(), "15") << "modes match without regard to case";
    EXPECT_EQ(grid->item(1, PrefPowerColumn(*grid, "LSB"))->text(), "100");
    EXPECT_EQ(grid->item(1, PrefPowerColumn(*grid, "CWR"))->text(), "");
    EXPECT_EQ(grid->toolTip(), "Blanks will be treated as zeros");

    auto* tabs = Find<QListWidget>(fm, "cklbTabs");
    // Four TAB lines give four list lines in tab order, so Power (-1) comes first and unticked,
    // followed by orders 0, 1 and 2, all ticked.
    ASSERT_EQ(tabs->count(), 4);
    const std::pair<QString, Qt::CheckState> expected[] = {{"Power", Qt::Unchecked},
                                                           {"Main AF Gain", Qt::Checked},
                                                           {"Main RF Gain", Qt::Checked},
                                                           {"Key Speed", Qt::Checked}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->item(i)->text(), expected[i].first) << "the list's order, by tab order";
        EXPECT_EQ(tabs->item(i)->checkState(), expected[i].second) << expected[i].first.toStdString();
    }
    fm.show();
    Screenshot(fm, "TfmSetTabs");
}

// The operator changes one control of every kind, and the expected lines show how each kind is
// written.
TEST_F(SetTabsDialog, ApplyStoresEveryKindOfControlInTheFile)
{
    Load(StationFile);
    ASSERT_TRUE(Run([](TfmSetTabs& fm) {
        Click(fm, "rgHoldTime_750");
        Click(fm, "rgRitIncrement_50");
        Choose(fm, "cbPage", "Next Band");
        Click(fm, "ckbMaintainMode");
        Click(fm, "ckbCWTune");
        Click(fm, "ckbEnablePrefPower");
        Choose(fm, "cbWatts", "40");
        Choose(fm, "cbTimeOut", "10");
        auto* grid = Find<QTableWidget>(fm, "sgPrefPower");
        // FM in row 1 becomes 50. LSB's 100 is blanked and saved as PREFPWR=1,LSB,0, because
        // blanks count as zeros.
        grid->item(1, PrefPowerColumn(*grid, "FM"))->setText("50");
        grid->item(1, PrefPowerColumn(*grid, "LSB"))->setText("");
        Find<QLineEdit>(fm, "ebQMemLabel5")->setText("40-CW");
        // The frequencies are typed key by key, so the box's digit filter applies as it would for
        // an operator.
        QTest::keyClicks(Find<QLineEdit>(fm, "ebQMemVfoA5"), "7025");
        QTest::keyClicks(Find<QLineEdit>(fm, "ebQMemVfoB5"), "7030");
        Choose(fm, "cbQMemMode5", "USB");
        Choose(fm, "cbQMemAntenna5", "2");
        // Clearing memory 3's label does not drop the memory: its line, with the id "03" as read,
        // is still in the saved file.
        Find<QLineEdit>(fm, "ebQMemLabel3")->clear();
        // Ticking Power, the top line, renumbers the ticked lines from top to bottom: Power 0,
        // Main AF Gain 1, Main RF Gain 2, Key Speed 3.
        Find<QListWidget>(fm, "cklbTabs")->item(0)->setCheckState(Qt::Checked);
        Click(fm, "bnApply");
    }));
    const std::vector<std::string> file = Lines(File());
    for (const char* line :
         {"HOLD=750", "RIT_INC_HZ=50", "PAGE_FREQ=Next Band", "MAINTAIN_MODE=NO", "CWTUNE_ALWAYS_ON=YES",
          "PREF_POWER_ENABLED=NO", "TUNE_WATTS=40", "TUNE_TIME=10", "PREFPWR=1,FM,50", "PREFPWR=1,LSB,0",
          "PREFPWR=2,cwr,15", "QMEM=5,40-CW,7025,7030,USB,2", "QMEM=03,Conte,14025,14030,CW,2", "TAB=ebK3Power,Power,0",
          "TAB=ebK3AFGain,Main AF Gain,1", "TAB=ebK3KeySpeed,Key Speed,3"})
        EXPECT_TRUE(Has(file, line)) << line;

    // What the engine reads back at its next start.
    TDriverSettings reread;
    TRadioLists relists;
    // Loading the file again shows that the engine's loader takes what was saved, not only that
    // the lines exist.
    ASSERT_TRUE(LoadSettings(paths, TSettingsModel::K3, true, reread, relists));
    EXPECT_EQ(reread.holdMs, 750);
    EXPECT_STREQ(reread.pageStep, "Next Band");
    EXPECT_EQ(reread.tuneSeconds, 10);
    TQuickMemory memory;
    ASSERT_TRUE(relists.FindQuickMemory("5", memory));
    EXPECT_EQ(memory.vfoAkHz, 7025);
}

TEST_F(SetTabsDialog, CancelAndEscChangeNothing)
{
    Load(StationFile);
    const std::vector<std::string> before = Lines(File());
    // Both ways out run against the same loaded settings. After each one, the settings, the lists
    // and the file must equal what was loaded.
    for (bool escape : {false, true}) {
        EXPECT_FALSE(Run([escape](TfmSetTabs& fm) {
            Click(fm, "rgHoldTime_250");
            Find<QLineEdit>(fm, "ebQMemLabel1")->setText("New");
            if (escape)
                QTest::keyClick(&fm, Qt::Key_Escape);
            else
                Click(fm, "bnCancel");
        }));
        EXPECT_EQ(settings.holdMs, 500);
        TQuickMemory memory;
        // Memory 1 was never in the file, so finding it would mean the typed label had been
        // stored.
        EXPECT_FALSE(lists.FindQuickMemory("1", memory));
        EXPECT_EQ(Lines(File()), before);
    }
}

TEST_F(SetTabsDialog, AStoredValueNoChoiceShowsSurvivesApply)
{
    // None of these values (hold 600, increment 30, page 7 KHz, watts 25, time 0, mode PKT,
    // antenna 3) is offered by the dialog's choices.
    Load(
        {"HOLD=600", "RIT_INC_HZ=30", "PAGE_FREQ=7 KHz", "TUNE_WATTS=25", "TUNE_TIME=0", "QMEM=2,Odd,7010,7010,PKT,3"});
    ASSERT_TRUE(Run([](TfmSetTabs& fm) {
        // Nothing is checked and the combo index is -1, yet apply must write the stored values
        // back unchanged rather than blanks.
        EXPECT_EQ(Checked(fm, "rgHoldTime"), "");
        EXPECT_EQ(Find<QComboBox>(fm, "cbPage")->currentIndex(), -1);
        Click(fm, "bnApply");
    }));
    const std::vector<std::string> file = Lines(File());
    for (const char* line :
         {"HOLD=600", "RIT_INC_HZ=30", "PAGE_FREQ=7 KHz", "TUNE_WATTS=25", "TUNE_TIME=0", "QMEM=2,Odd,7010,7010,PKT,3"})
        EXPECT_TRUE(Has(file, line)) << line;
}

TEST_F(SetTabsDialog, TickedLinesTakeTheTabOrderTopToBottom)
{
    Load({"TAB=ebK3AFGain,Main AF Gain,0", "TAB=ebK3RFGain,Main RF Gain,1", "TAB=ebK3KeySpeed,Key Speed,2",
          "TAB=ebK3Power,Power,3"});
    ASSERT_TRUE(Run([](TfmSetTabs& fm) {
        auto* tabs = Find<TTabStopList>(fm, "cklbTabs");
        for (int i = 0; i < tabs->count(); ++i)
            tabs->item(i)->setCheckState(i == 1 || i == 3 ? Qt::Checked : Qt::Unchecked);
        // Power from the bottom to the top, from the keyboard, check mark and all.
        tabs->setFocus();
        tabs->setCurrentRow(3);
        // Ctrl+Up three times moves the current line from row 3 to row 0 and carries its check
        // mark with it.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tabs, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(tabs->item(0)->text(), "Power");
        EXPECT_EQ(tabs->item(0)->checkState(), Qt::Checked);
        tabs->MoveLine(0, 9);   // past the end: stays
        EXPECT_EQ(tabs->item(0)->text(), "Power");
        Click(fm, "bnApply");
    }));
    std::vector<std::string> orders;
    for (const TTabStop& tab : lists.TabStops())
        orders.push_back(std::string(tab.caption) + "=" + std::to_string(tab.order));
    // Unticked lines get -1, and ticked ones count from 0 in list order: Power in row 0 gets 0,
    // and Main RF Gain, the next ticked line, gets 1.
    EXPECT_EQ(orders, (std::vector<std::string>{"Main AF Gain=-1", "Key Speed=-1", "Power=0", "Main RF Gain=1"}));
}

TEST_F(SetTabsDialog, TypedRubbishNeverMakesAnUnreadableFile)
{
    Load({"QMEM=0,?,0,0,CW,1"});
    ASSERT_TRUE(Run([](TfmSetTabs& fm) {
        auto* vfoA = Find<QLineEdit>(fm, "ebQMemVfoA0");
        vfoA->clear();
        // The letter, comma and equals sign are refused as they are typed, which leaves "702".
        QTest::keyClicks(vfoA, "7a0,=2");
        EXPECT_EQ(vfoA->text(), "702") << "only digits go into a frequency";
        // The label is set directly rather than typed. The reread caption must still hold neither
        // a comma nor an equals sign.
        Find<QLineEdit>(fm, "ebQMemLabel0")->setText("a,b=c");
        auto* grid = Find<QTableWidget>(fm, "sgPrefPower");
        // A power that is not a number is read back as 0.
        grid->item(2, PrefPowerColumn(*grid, "AM"))->setText("lots");
        Click(fm, "bnApply");
    }));
    TDriverSettings reread;
    TRadioLists relists;
    ASSERT_TRUE(LoadSettings(paths, TSettingsModel::K3, true, reread, relists));
    TQuickMemory memory;
    ASSERT_TRUE(relists.FindQuickMemory("0", memory));
    EXPECT_EQ(memory.vfoAkHz, 702);
    EXPECT_EQ(std::string(memory.caption).find_first_of(",="), std::string::npos);
    // Starts at -1 so that a lookup which writes nothing cannot pass as 0.
    int32_t watts = -1;
    EXPECT_TRUE(relists.PreferredPowerWatts(2, "AM", watts));
    EXPECT_EQ(watts, 0);
}

// ---- quick-memory pad ----

std::vector<TQuickMemory> MemoriesOnlyIn1And5()
{
    // Ten memories with zero frequencies, then real ones in 1 and 5; the pad shows only the keys
    // whose memory holds a frequency.
    std::vector<TQuickMemory> memories;
    for (int i = 0; i < 10; ++i)
        memories.push_back(
            TQuickMemory::FromLine("QMEM=" + std::to_string(i) + ",M" + std::to_string(i) + ",0,0,CW,1"));
    memories[1] = TQuickMemory::FromLine("QMEM=1,40-CW,7025,7025,CW,1");
    memories[5] = TQuickMemory::FromLine("QMEM=5,20ssb,14200,14250,USB,2");
    return memories;
}

using NumPad = WindowTest;

TEST_F(NumPad, ShowsOnlyTheKeysWhoseMemoriesHoldFrequencies)
{
    TfmNumPad fmNumPad;
    fmNumPad.Fill(MemoriesOnlyIn1And5());
    fmNumPad.show();
    for (int digit = 0; digit < 10; ++digit) {
        auto* key = Find<QWidget>(fmNumPad, QString("pbNum0%1").arg(digit).toLatin1().constData());
        EXPECT_EQ(key->isVisible(), digit == 1 || digit == 5) << digit;
    }
    // A key's tooltip gives the label, VFO A, VFO B, mode, and "Ant" with the antenna.
    EXPECT_EQ(Find<QWidget>(fmNumPad, "pbNum01")->toolTip(), "40-CW 7025 7025 CW Ant 1");
    EXPECT_EQ(Find<QWidget>(fmNumPad, "pbNum05")->toolTip(), "20ssb 14200 14250 USB Ant 2");
    EXPECT_EQ(fmNumPad.windowTitle(), "Quick Memory Access");
    EXPECT_EQ(fmNumPad.size(), QSize(TfmNumPad::PadWidth, TfmNumPad::PadHeight));
    // The pad has a fixed size, and its width must still be at least twice the title's text width.
    EXPECT_GE(fmNumPad.width(), 2 * fmNumPad.fontMetrics().horizontalAdvance(fmNumPad.windowTitle()))
        << "room for the title and the window manager's buttons";
    Screenshot(fmNumPad, "TfmNumPad");
}

TEST_F(NumPad, AKeyOrItsDigitPicksTheMemoryAndClosesThePad)
{
    // Each case is run against a modal pad: how it is pressed, and the memory id expected
    // afterwards, which is empty when the pad closes without a choice.
    struct Case {
        const char* what;
        std::function<void(TfmNumPad&)> press;
        std::string chosen;
    };
    const Case cases[] = {
        {"mouse on key 5", [](TfmNumPad& fm) { QTest::mousePress(Find<QWidget>(fm, "pbNum05"), Qt::RightButton); },
         "5"},
        {"typed 1", [](TfmNumPad& fm) { QTest::keyClick(&fm, Qt::Key_1); }, "1"},
        {"typed 3, a hidden key, then Esc",
         [](TfmNumPad& fm) {
             // Memory 3 holds no frequency, so typing 3 neither picks it nor closes the pad.
             QTest::keyClick(&fm, Qt::Key_3);
             EXPECT_TRUE(fm.isVisible());
             QTest::keyClick(&fm, Qt::Key_Escape);
         },
         ""},
    };
    for (const Case& c : cases) {
        TfmNumPad fmNumPad;
        fmNumPad.Fill(MemoriesOnlyIn1And5());
        TModalAnswer<TfmNumPad> answer(c.press);
        fmNumPad.exec();
        EXPECT_TRUE(answer.found) << c.what;
        // exec has returned by now because the pad closed; ChosenId says which memory was picked.
        EXPECT_EQ(fmNumPad.ChosenId(), c.chosen) << c.what;
    }
}

// ---- about and SWR readout ----

class TUrlCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // Registered as the URL handler in SetUp, so each open arrives here in order instead of
    // launching anything. setUrlHandler finds this method by name, so it must stay a slot called
    // Open.
    void Open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

class AboutWindow : public WindowTest {
protected:
    TAboutInfo K2Info(const std::string& picture)
    {
        // The fields in this order fill the read-only boxes checked below. The manual is a bare
        // file name, which resolves inside the folder the window is given.
        TAboutInfo info{"K2", "Tarnwick.dll", "05-Mar-2026 14:07:09", "4800",   "8",
                        "2",  "NONE",         "https://elecraft.com", "K2.pdf", picture,
                        ""};
        return info;
    }
    void SetUp() override
    {
        // Both schemes are caught, so web and local-file opens are recorded. TearDown removes the
        // handlers again so they do not outlast the test.
        for (const char* scheme : {"https", "file"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
    }
    void TearDown() override
    {
        for (const char* scheme : {"https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    TUrlCatcher catcher;
};

TEST_F(AboutWindow, ShowsTheRadioAndOpensTheWebSiteAndManual)
{
    const std::string picture = folder.Path + "/K2.bmp";
    // A generated picture saved as BMP gives a known size to check the layout against.
    const QImage image = DrawRadioPicture(false);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));

    TfmAbout fmAbout(K2Info(picture), folder.Path);
    EXPECT_EQ(fmAbout.windowTitle(), "About the Radio");
    const std::pair<const char*, QString> boxes[] = {{"ebRadioModel", "K2"},
                                                     {"ebBaudRate", "4800"},
                                                     {"ebData", "8"},
                                                     {"ebStop", "2"},
                                                     {"ebParity", "NONE"},
                                                     {"ebDLLFile", "Tarnwick.dll"},
                                                     {"ebDLLDate", "05-Mar-2026 14:07:09"},
                                                     {"ebWebSite", "https://elecraft.com"},
                                                     {"ebManual", "K2.pdf"}};
    for (const auto& [name, text] : boxes) {
        EXPECT_EQ(Find<QLineEdit>(fmAbout, name)->text(), text) << name;
        EXPECT_TRUE(Find<QLineEdit>(fmAbout, name)->isReadOnly()) << name;
    }
    auto* scroll = Find<QScrollArea>(fmAbout, "sbAboutRadio");
    // Worked case: an image of W×H gives a scroll area of (W+4)×(H+4) at x = (ClientWidth − W −
    // 4)/2. The window's height is the area's bottom row plus 1 plus a 20-pixel margin.
    const QSize framed = image.size() + QSize(4, 4);
    EXPECT_EQ(scroll->size(), framed) << "the picture with a 2-pixel frame";
    EXPECT_EQ(scroll->x(), (TfmAbout::ClientWidth - framed.width()) / 2) << "centred";
    EXPECT_EQ(fmAbout.height(), scroll->geometry().bottom() + 1 + 20);
    EXPECT_TRUE(messages.Texts().empty());

    fmAbout.show();
    Screenshot(fmAbout, "TfmAbout");
    // The four opens arrive in this order: web button, manual button, double-click on the manual
    // box, double-click on the web box.
    Click(fmAbout, "bnViewWeb");
    Click(fmAbout, "bnViewMan");
    QTest::mouseDClick(Find<QWidget>(fmAbout, "ebManual"), Qt::LeftButton);
    QTest::mouseDClick(Find<QWidget>(fmAbout, "ebWebSite"), Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 4u);
    EXPECT_EQ(catcher.urls[0], QUrl("https://elecraft.com"));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile(QString::fromStdString(folder.Path + "/K2.pdf")));
    EXPECT_EQ(catcher.urls[2], catcher.urls[1]) << "the manual's name opens the manual";
    EXPECT_EQ(catcher.urls[3], catcher.urls[0]);
}

TEST_F(AboutWindow, APictureThatCannotBeReadIsReportedOnce)
{
    const std::string broken = folder.Path + "/K2.bmp";
    // A file that exists but is not an image gives exactly one message naming it, raised while the
    // window is built.
    std::ofstream(broken) << "not a picture";
    {
        TfmAbout fmAbout(K2Info(broken), folder.Path);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{broken + " radio bitmap file not available"});
    }
    messages.Clear();
    // A missing file was already told when the window was asked for; the window opens without it.
    TfmAbout fmAbout(K2Info(folder.Path + "/none.bmp"), folder.Path);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(Find<QLabel>(fmAbout, "imAboutRadio")->pixmap().isNull());
}

using SwrReadout = WindowTest;

TEST_F(SwrReadout, EscapeEndsTheCheckAndShiftEscapeAlsoAsksForAnAtuTune)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        TSwrReadoutClose expected;
    };
    // Esc and Shift+Esc are each tried on a fresh modal readout; ShowReading returns how it was
    // closed.
    for (const Case& c :
         {Case{Qt::NoModifier, TSwrReadoutClose::Normal}, Case{Qt::ShiftModifier, TSwrReadoutClose::AskAtuTune}}) {
        TfmSWR fmSWR;
        TModalAnswer<TfmSWR> answer([&](TfmSWR& fm) {
            EXPECT_EQ(Find<QLabel>(fm, "lblSWR")->text(), "SWR=1.3-1");
            EXPECT_EQ(fm.windowTitle(), "SWR Readout");
            Screenshot(fm, "TfmSWR");
            QTest::keyPress(&fm, Qt::Key_Escape, c.modifiers);
            // Pressing alone does not close the readout; it acts on release, which comes next with
            // the same modifiers.
            EXPECT_TRUE(fm.isVisible()) << "Esc acts when let go";
            QTest::keyRelease(&fm, Qt::Key_Escape, c.modifiers);
        });
        // ShowReading shows the text and blocks until the readout closes, then returns the kind of
        // close.
        EXPECT_EQ(fmSWR.ShowReading("SWR=1.3-1"), c.expected);
        EXPECT_TRUE(answer.found);
    }
}

}   // namespace

#include "DialogsTest.moc"
