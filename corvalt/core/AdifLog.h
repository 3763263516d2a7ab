// Contacts in ADIF 3.1 (the .adi text form): what LoTW through TQSL, Club Log, QRZ and the
// operator's own logger import. One logged colon record becomes one ADIF record; both the
// user log and the export of a log file go through here.
#pragma once
#include <string>
#include <vector>

#include <velmora/DateTime.h>

inline constexpr char AdifVersion[] = "3.1.4";

// The file header: a line of text, the ADIF version, program, its version and the creation time.
std::string AdifHeader(const std::string& programVersion, platform::TDateTime utcNow);
// One record ending in "<EOR>" and a line end, or empty when the colon record cannot be read:
// not twelve fields, no call, a date that is no date, a time on that is not "hhnn".
std::string AdifRecord(const std::string& colonRecord);
// One field: "<NAME:length>value ", the length the bytes written; empty for an empty value.
std::string AdifField(const std::string& name, const std::string& value);
// True when the text holds an ADIF header end, as every file this module starts does.
bool LooksLikeAdif(const std::string& text);

struct TAdifExport {
    std::string Text;   // header and records
    int Written = 0;    // contacts converted
    int Skipped = 0;    // lines that were not a readable contact (empty lines are not counted)
};

// Converts every line of a colon-record log (Corvalt's own logs, or the receiver's with ":;").
TAdifExport ConvertColonLog(const std::vector<std::string>& lines, const std::string& programVersion,
                            platform::TDateTime utcNow);

enum class TAdifExportResult { Done, CannotRead, CannotWrite };

// The whole export of a colon-record log file into an ADIF file (replaced whole): the
// "Export Log as ADIF..." command and the command-line converter both run this.
TAdifExportResult ExportAdifFile(const std::string& logFile, const std::string& adifFile,
                                 const std::string& programVersion, platform::TDateTime utcNow, TAdifExport& result);

// Where an ADIF contact went: the file itself, or, when that file holds records of another
// format, an ADIF file beside it (Moved); Written false when nothing reached the disk.
struct TAdifAppend {
    std::string Path;
    bool Moved = false;
    bool Written = false;
};

// The file a contact for the ADIF log at path goes to (Path empty when there is none).
TAdifAppend AdifContactFile(const std::string& path);

// Appends one contact to an ADIF log, starting a new or empty file with the header; a file
// of other records is never touched.
TAdifAppend AppendAdifContact(const std::string& path, const std::string& colonRecord,
                              const std::string& programVersion, platform::TDateTime utcNow);
