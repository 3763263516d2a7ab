#include "RadioSharing.h"

#include <chrono>
#include <memory>
#include <mutex>

#include "DriverLibrary.h"
#include "ShareServer.h"

namespace tarnwick::netshare {

namespace {

class TSharedSlots {
public:
    static TSharedSlots& Instance()
    {
        static TSharedSlots slots;
        return slots;
    }

    int Share(int radioId, bool on, const std::string& address, int port, std::string& error)
    {
        std::lock_guard<std::mutex> guard(lock);
        std::unique_ptr<TShareServer>& server = servers[radioId - 1];
        if (!on) {
            server.reset();
            return 0;
        }
        if (server && server->Running() && !peersChanged[radioId - 1] &&
            server->Address() == (address.empty() ? "127.0.0.1" : address) && (port == 0 || server->Port() == port))
            return server->Port();
        if (!server)
            server = std::make_unique<TShareServer>([radioId] { return TDriverLibrary::Instance().Radio(radioId); });
        peersChanged[radioId - 1] = false;
        TSharePeers peers{TPeerAllowList(allowList), idleLimit};
        if (!server->Start(address, port, std::move(peers))) {
            error = server->Error();
            server.reset();
            return 0;
        }
        return server->Port();
    }

    void SetPeers(const std::string& allow, int idleMinutes)
    {
        std::lock_guard<std::mutex> guard(lock);
        auto idle = idleMinutes > 0 ? std::chrono::seconds(idleMinutes * 60) : TSharePeers().idleLimit;
        if (allow == allowList && idle == idleLimit)
            return;
        allowList = allow;
        idleLimit = idle;
        peersChanged[0] = peersChanged[1] = true;
    }

private:
    // The library's slots are made first so that they are still there while the ports close.
    TSharedSlots() { TDriverLibrary::Instance(); }
    std::mutex lock;
    std::unique_ptr<TShareServer> servers[2];
    std::string allowList;
    std::chrono::seconds idleLimit = TSharePeers().idleLimit;
    bool peersChanged[2] = {false, false};
};

} // namespace

int ShareRadio(int radioId, bool on, const std::string& address, int port, std::string& error)
{
    if (!TDriverLibrary::ValidRadioId(radioId))
        return 0;
    return TSharedSlots::Instance().Share(radioId, on, address, port, error);
}

void SetSharePeers(const std::string& allowList, int idleMinutes)
{
    TSharedSlots::Instance().SetPeers(allowList, idleMinutes);
}

} // namespace tarnwick::netshare
