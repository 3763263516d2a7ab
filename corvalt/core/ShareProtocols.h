// The protocols other programs reach the radio by, one row each: the menu item that switches
// it, the wish the restart file keeps, and the INI keys of its address and port. The right
// radio answers two ports above the left one.
#pragma once
#include <string>

#include "IniFile.h"
#include "RestartSettings.h"
#include "ShareRequest.h"

struct TShareProtocolRow {
    TShareProtocol Protocol;
    const char* MenuItem;
    bool TRestartSettings::*Wanted;
    std::string TAppPaths::*Address;
    std::string TAppPaths::*Port;
    const char* Transport;   // for the operator's message
};

inline constexpr TShareProtocolRow ShareProtocols[] = {
    {TShareProtocol::Hamlib, "ShareRadioOnNetworkPort1", &TRestartSettings::WantsRadioSharing,
     &TAppPaths::ShareRadioAddress, &TAppPaths::ShareRadioPort, "network port"},
    {TShareProtocol::Flrig, "ShareRadioAsFlrig1", &TRestartSettings::WantsFlrigSharing, &TAppPaths::FlrigXmlRpcAddress,
     &TAppPaths::FlrigXmlRpcPort, "flrig XML-RPC port"},
    {TShareProtocol::CwDaemon, "KeyCwForLoggers1", &TRestartSettings::WantsCwDaemonSharing, &TAppPaths::CwDaemonAddress,
     &TAppPaths::CwDaemonPort, "cwdaemon UDP port"},
};

inline const TShareProtocolRow& ShareProtocolRow(TShareProtocol protocol)
{
    return ShareProtocols[static_cast<int>(protocol)];
}
