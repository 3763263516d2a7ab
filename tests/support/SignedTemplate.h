// The operator's call in a station's message template where the shipped one signs as N0CALL,
// as the first start's question leaves it: a template still signing as N0CALL asks again.
#pragma once
#include <string>

#include "TempFolder.h"

inline const std::string OwnCall = "K0VELM";

inline void SignTemplate(const TTempFolder& station, const std::string& call = OwnCall)
{
    std::string text = station.Read("Velmora_MSGTEMPLATE.txt");
    for (size_t at = text.find("N0CALL"); at != std::string::npos; at = text.find("N0CALL", at))
        text.replace(at, 6, call);
    station.Write("Velmora_MSGTEMPLATE.txt", text);
}
