// The protocols other programs reach the radio by, one row each: the wish the restart file
// keeps, and the INI keys of its address and port. The right radio answers two ports above
// the left one.
#pragma once
#include <string>

#include "IniFile.h"
#include "RestartSettings.h"
#include "ShareRequest.h"

struct TShareProtocolRow {
    TShareProtocol Protocol;
    bool TRestartSettings::*Wanted;
    std::string TAppPaths::*Address;
    std::string TAppPaths::*Port;
    const char* Transport;   // for the operator's message
};

inline constexpr TShareProtocolRow ShareProtocols[] = {
    {TShareProtocol::Hamlib, &TRestartSettings::WantsRadioSharing, &TAppPaths::ShareRadioAddress,
     &TAppPaths::ShareRadioPort, "network port"},
    {TShareProtocol::Flrig, &TRestartSettings::WantsFlrigSharing, &TAppPaths::FlrigXmlRpcAddress,
     &TAppPaths::FlrigXmlRpcPort, "flrig XML-RPC port"},
    {TShareProtocol::CwDaemon, &TRestartSettings::WantsCwDaemonSharing, &TAppPaths::CwDaemonAddress,
     &TAppPaths::CwDaemonPort, "cwdaemon UDP port"},
};

constexpr const TShareProtocolRow& ShareProtocolRow(TShareProtocol protocol)
{
    return ShareProtocols[static_cast<int>(protocol)];
}
