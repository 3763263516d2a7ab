// The main program as a test sees it on the screen: the captions of its windows, the points
// the operator clicks, and the fields of the log records it writes.
#pragma once
#include <sstream>
#include <string>
#include <vector>

inline const std::string MainWindow = "^Velmora de Dravic: ";
inline const std::string ResumeDialog = "^Resuming selected items from previous session$";
inline const std::string PortDialog = "^Setting Up the Radio Port$";
inline const std::string FrontPanel = "^Velmora by Dravic$";
inline const std::string ReceiverWindow = "^Serial I/O Demo Log$";
inline const std::string OwnCallDialog = "^Your Call Sign$";
inline const std::string HolliskContinue = "^Continue Serial I/O$";

// Points on the main window, counted from its top left corner: the front-panel picture, and
// the STN.WRKD cell of the log line (the sixth column of 70 pixels, below the menu and header).
constexpr int PictureX = 451, PictureY = 250;
// Connections in the menu bar, and its first item, Connect Radio, once the menu is open: the
// way to the port dialog after the picture has made room for the log.
constexpr int ConnectionsMenuX = 140, MenuBarY = 10, ConnectRadioItemY = 36;
// The other menus of the bar, by the middle of their titles.
constexpr int FileMenuX = 19, DisplayMenuX = 67, RadioMenuX = 209, MessagingMenuX = 272, LoggingMenuX = 342;
constexpr int CallCellX = 5 * 70 + 35, CallCellY = 47;
// The CW text box on the front panel's keyboard bar, below the 295 pixels of the panel.
constexpr int KeyboardBoxX = 60, KeyboardBoxY = 295 + 30;

// The twelve fields of a record, without the serial line's ":;" end.
inline std::vector<std::string> Fields(std::string record)
{
    if (record.size() >= 2 && record.compare(record.size() - 2, 2, ":;") == 0)
        record.resize(record.size() - 2);
    std::vector<std::string> fields;
    std::stringstream stream(record);
    for (std::string field; std::getline(stream, field, ':');)
        fields.push_back(field);
    return fields;
}
