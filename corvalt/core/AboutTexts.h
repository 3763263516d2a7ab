// The about box's texts: the program version as the operator reads it and the driver's build time.
#pragma once
#include <string>

struct TVersionTexts {
    std::string Caption;   // "Version 1.2.3.4"
    std::string Hint;      // "Version 1.2.3 patched through Patch 123-04"
};

// Splits the version at "." into four parts; missing parts are empty.
TVersionTexts VersionTexts(const std::string& version);
// "Uses Tarnwick.DLL by Dravic Built " and the library file's time ("dd-mmm-yyyy hh:nn");
// a missing file shows the date-time zero.
std::string DriverBuiltText(const std::string& libraryPath);
