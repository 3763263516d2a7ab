/*
 * Keeps one network port per radio slot and protocol, creating each when it is first switched on
 * and starting, restarting or dropping it as the host asks. ShareRadio checks the radio id and
 * hands over to the single TSharedSlots object, whose Share works under one mutex: it keeps a
 * running port that already matches, restarts a port whose address, port, CAT flag or peers
 * changed, and resets the port when it is switched off or fails to start. SetPeers only records
 * the allow list and idle limit and flags every slot, so each running port picks up the new peers
 * the next time it is switched on. A port reaches its radio through a source that asks the driver
 * library on every call.
 */
#include "RadioSharing.h"

#include <chrono>
#include <memory>
#include <mutex>

#include "CwDaemonServer.h"
#include "DriverLibrary.h"
#include "FlrigServer.h"
#include "ShareServer.h"

namespace tarnwick::netshare {

namespace {

// Second index of ports, taken from the TShareProtocol value: Hamlib 0, Flrig 1, CwDaemon 2.
constexpr int ProtocolCount = 3;
// Radio ids 1 and 2, stored at radioId - 1.
constexpr int SlotCount = 2;

std::unique_ptr<ISharePort> NewPort(TShareProtocol protocol, int radioId)
{
    // The radio is looked up on each call rather than held, so a port made before the radio
    // connects, or kept after it goes, reaches whatever the library holds at that moment.
    TRadioSource radio = [radioId]() -> std::shared_ptr<IRigControl> {
        return TDriverLibrary::Instance().Radio(radioId);
    };
    switch (protocol) {
    case TShareProtocol::Flrig: return std::make_unique<TFlrigServer>(radio);
    case TShareProtocol::CwDaemon: return std::make_unique<TCwDaemonServer>(radio);
    // Hamlib leaves the switch and gets the default rigctld server below.
    case TShareProtocol::Hamlib: break;
    }
    return std::make_unique<TShareServer>(radio);
}

class TSharedSlots {
public:
    // As the library's slots, never destroyed; the ports close when the process ends, before
    // the radios they reach.
    static TSharedSlots& Instance()
    {
        static TSharedSlots* slots = new TSharedSlots;
        static TAtProcessEnd closing([] { slots->CloseAll(); });
        return *slots;
    }

    void CloseAll()
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto& slot : ports)
            for (TSlotPort& port : slot)
                port.port.reset();
    }

    int Share(TShareProtocol protocol, int radioId, const TSharePort& wanted, std::string& error)
    {
        std::lock_guard<std::mutex> guard(lock);
        // The index relies on ShareRadio having checked the id with ValidRadioId first.
        TSlotPort& slot = ports[radioId - 1][static_cast<int>(protocol)];
        if (!wanted.on) {
            slot.port.reset();
            return 0;
        }
        const bool same = slot.port && slot.port->Running() && !slot.peersChanged &&
                          slot.port->Address() == (wanted.address.empty() ? "127.0.0.1" : wanted.address) &&
                          (wanted.port == 0 || slot.port->Port() == wanted.port) &&
                          slot.allowCatString == wanted.allowCatString;
        if (same)
            return slot.port->Port();
        // An existing port object is started again, which moves it; only a missing one is made.
        if (!slot.port)
            slot.port = NewPort(protocol, radioId);
        slot.peersChanged = false;
        slot.allowCatString = wanted.allowCatString;
        // Each start gets an allow list built anew from the stored text, together with the current
        // idle limit.
        if (!slot.port->Start(wanted.address, wanted.port,
                              {{platform::TPeerAllowList(allowList), idleLimit}, wanted.allowCatString})) {
            error = slot.port->Error();
            // Dropping the failed port makes the next Share build a new one.
            slot.port.reset();
            return 0;
        }
        return slot.port->Port();
    }

    void SetPeers(const std::string& allow, int idleMinutes)
    {
        std::lock_guard<std::mutex> guard(lock);
        // For example, 5 minutes gives 300 seconds; 0 or less takes TSharePeers' default.
        auto idle = idleMinutes > 0 ? std::chrono::seconds(idleMinutes * 60) : TSharePeers().idleLimit;
        // Unchanged settings leave the flags clear, so the next Share keeps the running ports.
        if (allow == allowList && idle == idleLimit)
            return;
        allowList = allow;
        idleLimit = idle;
        // Running ports keep their old peers until Share is called for them with on.
        for (auto& slot : ports)
            for (TSlotPort& port : slot)
                port.peersChanged = true;
    }

private:
    struct TSlotPort {
        std::unique_ptr<ISharePort> port;
        bool peersChanged = false;
        bool allowCatString = false;
    };
    // The library's slots are made first, so that its end comes after the ports'.
    TSharedSlots() { TDriverLibrary::Instance(); }
    std::mutex lock;
    TSlotPort ports[SlotCount][ProtocolCount];
    std::string allowList;
    std::chrono::seconds idleLimit = TSharePeers().idleLimit;
};

}   // namespace

int ShareRadio(TShareProtocol protocol, int radioId, const TSharePort& wanted, std::string& error)
{
    // An invalid id returns 0 and leaves error untouched.
    if (!TDriverLibrary::ValidRadioId(radioId))
        return 0;
    return TSharedSlots::Instance().Share(protocol, radioId, wanted, error);
}

void SetSharePeers(const std::string& allowList, int idleMinutes)
{
    TSharedSlots::Instance().SetPeers(allowList, idleMinutes);
}

}   // namespace tarnwick::netshare
