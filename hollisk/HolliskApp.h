// The receiver's settings: its folders and files, the serial port, the log format, the
// list's column widths and the start-up flags, kept in Hollisk_RESTART.txt.
#pragma once
#include <array>
#include <string>

#include "LogRecord.h"

class THolliskApp {
public:
    // programFolder ends in '/'. Creates the log folder, an empty restart file and an
    // empty default log file where they are missing.
    explicit THolliskApp(const std::string& programFolder);

    void Load();
    void Save() const;

    // The user-defined log file while it exists, otherwise the default log file.
    std::string LogFileInUse() const;
    // Stores the path and creates the file empty if it is missing.
    void SetUserDefinedLogFile(const std::string& path);
    // "ADIF", "ARRL" or "NONE".
    std::string FormatName() const;
    // The format's item in the setup dialog: 0 ADIF, 1 ARRL Log Book, -1 none.
    int FormatIndex() const;
    void SetFormatIndex(int index);

    std::string ProgramFolder;
    std::string LogFolder;
    std::string RestartFile;
    std::string DefaultLogFile;
    std::string UserDefinedLogFile;
    bool WantsSioLog{};
    std::string Port;
    std::string Baud;
    std::string StopBits;
    std::string DataBits;
    std::string Parity;
    bool AdifFormat{};
    bool ArrlFormat{};
    // Run-time only: show the serial setup at the first activation instead of listening.
    bool AskForPort = false;
    bool FirstActivation = true;
    // -1: the column sizes itself to its contents.
    std::array<int, LogFieldCount> ColumnWidths{};
    // Where the window was last left; a width of 0: no place yet (first start).
    int FormLeft = 0;
    int FormTop = 0;
    int FormWidth = 0;
    int FormHeight = 0;
};

// Creates the file empty when it does not exist.
void CreateEmptyFileIfMissing(const std::string& path);

// Keys of the column widths in the restart file, in the list's column order.
inline constexpr const char* ColumnWidthKeys[LogFieldCount] = {
    "DATE_COL_WIDTH",   "FREQ_COL_WIDTH",    "MODE_COL_WIDTH",    "POWR_COL_WIDTH",
    "UTCON_COL_WIDTH",  "STNWRKD_COL_WIDTH", "SENTRST_COL_WIDTH", "RCVDRST_COL_WIDTH",
    "UTCOFF_COL_WIDTH", "QTH_COL_WIDTH",     "NAME_COL_WIDTH",    "OTHER_COL_WIDTH",
};
