/*
 * Serves cwdaemon requests on a UDP port from its own thread. Start binds the port and then starts
 * Serve. Serve waits on the socket and a wake handle, reads each allowed datagram into Handle,
 * sends replies once the rig has finished keying, and drops PTT after PttHoldLimit without an
 * allowed datagram. Handle keeps two per-peer lists: armed texts from ESC h waiting for the next
 * keyed text, and owed replies waiting for keying to end. Stop stops the thread before releasing
 * PTT and clearing that state, so the serving thread no longer touches it.
 */
#include "CwDaemonServer.h"

#include <algorithm>
#include <cstring>

#include <velmora/Thread.h>

#include "PanelControls.h"

namespace tarnwick::netshare {

namespace {

// Speeds sent by peers are clamped to the panel's own key-speed range.
constexpr int LowestKeyerSpeed = ControlRow(TPanelControl::KeySpeed).low;
constexpr int HighestKeyerSpeed = ControlRow(TPanelControl::KeySpeed).high;
// Replies owed stay bounded whatever a peer sends.
constexpr size_t MaxReplies = 32;

bool SamePeer(const sockaddr_storage& a, const sockaddr_storage& b)
{
    // The whole storage is compared byte for byte, so two addresses match only if the bytes past
    // the address are equal too; Receive zero-fills its peer.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}   // namespace

TCwDaemonServer::TCwDaemonServer(TRadioSource radioSource) : radioSource(std::move(radioSource)) { }

TCwDaemonServer::~TCwDaemonServer()
{
    Stop();
}

bool TCwDaemonServer::Start(const std::string& address, int port, const TPortOptions& options)
{
    // Any previous thread and binding go first, so restarting never leaves two serving threads.
    Stop();
    error.clear();
    peers = options.peers;
    if (platform::BindUdp(address, port, platform::TPortUse::Shared, bound, error) != platform::TBindResult::Bound)
        return false;
    // Ended and joined by Stop(): switching the port off, or the port going with its slot.
    serving.Start([this] { Serve(); });
    return true;
}

void TCwDaemonServer::Stop()
{
    serving.Stop();
    // The port going away must not leave the transmitter keyed.
    ReleasePtt();
    armed.clear();
    owed.clear();
    bound = {};
}

void TCwDaemonServer::Serve()
{
    platform::NameThisThread("cwdaemon");
    std::vector<platform::TWaitItem> items;
    while (!serving.Stopping()) {
        // The items are rebuilt each pass because the wait writes the readable flags into them.
        items = {{serving.WakeHandle(), true, false}, {bound.socket.Handle(), true, false}};
        // With replies owed, the wait wakes every KeyedCheckMs to check whether keying has ended;
        // with only PTT keyed, it wakes at the hold limit; otherwise it waits for a datagram or a
        // wake.
        int timeout = -1;
        if (!owed.empty())
            timeout = KeyedCheckMs;
        else if (pttKeyed)
            timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(PttHoldLimit).count());
        if (!platform::WaitForSockets(items, timeout))
            break;
        if (items[0].readable)
            serving.ClearWake();
        if (items[1].readable)
            Receive();
        // This runs on every pass, including timeouts, which is how owed replies go out after
        // keying ends.
        SendKeyedReplies();
        // Only allowed datagrams refresh lastHeard, so a silent or refused peer cannot hold the
        // transmitter on.
        if (pttKeyed && std::chrono::steady_clock::now() - lastHeard >= PttHoldLimit)
            ReleasePtt();
    }
}

void TCwDaemonServer::Receive()
{
    std::string datagram;
    sockaddr_storage peer{};
    // Every waiting datagram is drained before the loop waits again.
    while (platform::ReceiveFrom(bound.socket, datagram, CwDatagramCapacity, peer)) {
        if (!peers.allowed.Allows(peer))
            continue;
        lastHeard = std::chrono::steady_clock::now();
        Handle(ReadCwDatagram(datagram), peer);
    }
}

void TCwDaemonServer::Handle(const TCwRequest& request, const sockaddr_storage& peer)
{
    std::shared_ptr<IRigControl> rig = radioSource ? radioSource() : nullptr;
    const bool linked = rig && rig->LinkOpen();
    // Each peer has at most one armed reply, found by exact address.
    auto armedFor = std::find_if(armed.begin(), armed.end(), [&](const TReply& r) { return SamePeer(r.peer, peer); });
    switch (request.kind) {
    // Keying is skipped when the rig is not linked, but the replies are still owed.
    case TCwRequestKind::Text: {
        // "CQ TEST^" keys "CQ TEST" and sends it back once keyed.
        const size_t caret = request.text.find('^');
        const std::string text = request.text.substr(0, caret);
        if (linked)
            KeyText(*rig, text);
        // The bound is checked once before up to two replies are added.
        if (owed.size() < MaxReplies) {
            if (armedFor != armed.end())
                owed.push_back({peer, "h" + armedFor->text});
            if (caret != std::string::npos)
                owed.push_back({peer, text + "\r\n"});
        }
        if (armedFor != armed.end())
            armed.erase(armedFor);
        break;
    }
    case TCwRequestKind::ReplyWhenKeyed:
        // A second ESC h from the same peer replaces the armed text.
        if (armedFor != armed.end())
            armedFor->text = request.text;
        else if (armed.size() < MaxReplies)
            armed.push_back({peer, request.text});
        break;
    case TCwRequestKind::Speed:
        if (linked)
            rig->SetKeyerSpeed(std::clamp(request.value, LowestKeyerSpeed, HighestKeyerSpeed));
        break;
    case TCwRequestKind::Reset:
    case TCwRequestKind::Abort:
        if (linked)
            rig->StopCw();
        // Abort and Reset drop only this peer's owed replies; other peers' replies stay owed.
        owed.erase(std::remove_if(owed.begin(), owed.end(), [&](const TReply& r) { return SamePeer(r.peer, peer); }),
                   owed.end());
        // Reset alone also forgets the peer's armed reply and releases PTT.
        if (request.kind == TCwRequestKind::Reset) {
            if (armedFor != armed.end())
                armed.erase(armedFor);
            ReleasePtt();
        }
        break;
    case TCwRequestKind::Ptt:
        // The PTT state changes only when the command reached a linked rig, so ReleasePtt never
        // unkeys a transmitter this server did not key.
        if (linked) {
            rig->SetTransmit(request.value != 0);
            pttKeyed = request.value != 0;
        }
        break;
    default:
        // The sidetone, weighting, devices, band outputs and the daemon's own exit belong to
        // cwdaemon's hardware and process; the radio keeps its own.
        break;
    }
}

void TCwDaemonServer::SendKeyedReplies()
{
    if (owed.empty())
        return;
    std::shared_ptr<IRigControl> rig = radioSource ? radioSource() : nullptr;
    // Replies wait only while a linked rig reports CW still keying; with no rig or no link they go
    // out at once.
    if (rig && rig->LinkOpen() && rig->CwBusy())
        return;
    for (const TReply& reply : owed)
        platform::SendTo(bound.socket, reply.text, reply.peer);
    // All owed replies are sent in one pass and then forgotten, with no retry.
    owed.clear();
}

void TCwDaemonServer::ReleasePtt()
{
    if (!pttKeyed)
        return;
    // The flag clears even when the rig is gone, so a later Stop does not try to unkey again.
    pttKeyed = false;
    std::shared_ptr<IRigControl> rig = radioSource ? radioSource() : nullptr;
    if (rig && rig->LinkOpen())
        rig->SetTransmit(false);
}

}   // namespace tarnwick::netshare
