// The one QApplication of a test program, made by the first fixture that needs it and left
// to the end of the process: Qt's own statics outlive any orderly teardown.
#pragma once
#include <errno.h>

#include <QApplication>

inline void StartTestApplication()
{
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}
