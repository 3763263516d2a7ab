// The log export for scripts: turns a Corvalt log of colon records into an ADIF file.
//   CorvaltAdif LOGFILE ADIFFILE
// Prints how many contacts were written and how many lines were skipped. Exit codes:
// 0 done, 1 the log cannot be read, 2 the ADIF file cannot be written, 64 wrong usage.
#include <cstdio>
#include <string>

#include <DateHelpers.h>

#include "AdifLog.h"
#include "CorvaltApp.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LOGFILE ADIFFILE\n", argv[0]);
        return 64;
    }
    TCorvaltApp app;
    app.ReadIniFile();
    TAdifExport result;
    switch (ExportAdifFile(argv[1], argv[2], app.Paths.Version, UtcNow(), result)) {
    case TAdifExportResult::CannotRead: std::fprintf(stderr, "cannot read the log file %s\n", argv[1]); return 1;
    case TAdifExportResult::CannotWrite: std::fprintf(stderr, "cannot write the ADIF file %s\n", argv[2]); return 2;
    case TAdifExportResult::Done: break;
    }
    std::printf("%d contacts written to %s, %d lines skipped\n", result.Written, argv[2], result.Skipped);
    return 0;
}
