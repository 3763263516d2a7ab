// What the simulated radio shows, as the tests of the network ports read it, and the end of
// their suite's connection.
#pragma once
#include <string>
#include <vector>

#include <velmora/Files.h>

#include "../DriverTestSupport.h"
#include "DriverLibrary.h"
#include "Tarnwick.h"

namespace tarnwick::test {

// A field of the simulator, without the "ok ".
inline std::string SimField(TSimulatedRadio& sim, const std::string& field)
{
    std::string answer = sim.Control("get " + field);
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer;
}

// The characters the radio keyed after log line `from`, blanks left out.
inline std::string KeyedSince(TSimulatedRadio& sim, size_t from)
{
    std::string keyed;
    std::vector<velmora::test::TSimLogLine> log = sim.LogLines();
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].kind == "key")
            for (char c : log[i].text)
                if (c != ' ')
                    keyed += c;
    return keyed;
}

// Disconnects the slot's K3 and removes the settings file its disconnect wrote.
inline void DisconnectLeavingNoSettings(int32_t radioId)
{
    const std::string folder = TDriverLibrary::Instance().LibraryFolder();
    DISCONNECTRADIO(radioId);
    platform::RemoveFile(folder + "/K3_Restart.rst");
}

}   // namespace tarnwick::test
