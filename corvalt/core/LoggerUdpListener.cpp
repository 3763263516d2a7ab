#include "LoggerUdpListener.h"

#include <condition_variable>
#include <mutex>

#include <netinet/in.h>

#include <velmora/Thread.h>
#include <velmora/UiThread.h>

#include <TextHelpers.h>

namespace {

constexpr const char* LoopbackAddress = "127.0.0.1";
// Room for a burst of a few thousand contacts while the disk is slow.
constexpr int ReceiveBufferBytes = 4 * 1024 * 1024;
constexpr size_t QueueCapacity = 10000;
constexpr size_t MaxDatagram = 65536;

bool ReadPort(const std::string& text, int& port)
{
    const std::string digits = Trim(text);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    return port <= 65535;
}

// Programs on this computer send from its loopback or from one of its interfaces.
std::string WithThisComputer(const std::string& allowedPeers)
{
    std::string text = allowedPeers + " 127.0.0.1 ::1";
    for (const std::string& local : platform::LocalAddresses())
        text += " " + local;
    return text;
}

TUdpPeer PeerOf(const sockaddr_storage& peer)
{
    const auto& from = reinterpret_cast<const sockaddr_in&>(peer);
    return {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
}

}   // namespace

struct TLoggerUdpListener::TInbox {
    TDeliver deliver;
    THear hear;
    std::mutex lock;
    std::condition_variable idle;
    std::vector<TOtherContact> contacts;
    std::vector<TWsjtxHeard> heard;
    TLoggerUdpCounts counts;
    bool open = true;
    bool posted = false;       // a hand-over is queued on the user-interface thread
    bool delivering = false;   // a hand-over is running there

    bool Open()
    {
        std::lock_guard<std::mutex> guard(lock);
        return open;
    }
};

TLoggerUdpListener::TLoggerUdpListener(TDeliver deliver, THear hear)
    : deliver(std::move(deliver)), hear(std::move(hear))
{
}

TLoggerUdpListener::~TLoggerUdpListener()
{
    Stop();
}

bool TLoggerUdpListener::Start(const std::string& address, const std::string& port, const std::string& allowedPeers)
{
    Stop();
    error.clear();
    if (!Open(address, port, allowedPeers)) {
        bound = {};
        return false;
    }
    inbox = std::make_shared<TInbox>();
    inbox->deliver = deliver;
    inbox->hear = hear;
    // Ended and joined by Stop(): the operator switching the port off, or the listener going
    // with the main window.
    receiver.Start([this] { Receive(); });
    return true;
}

bool TLoggerUdpListener::Open(const std::string& address, const std::string& port, const std::string& allowedPeers)
{
    const std::string host =
        Trim(address).empty() || SameText(Trim(address), "localhost") ? LoopbackAddress : Trim(address);
    int portNumber = 0;
    const bool multicast = platform::IsMulticastAddress(host);
    std::string reason;
    // A multicast group is shared with the other listeners of the station (GridTracker, JTAlert).
    const platform::TBindResult result =
        ReadPort(port, portNumber)
            ? platform::BindUdp(host, portNumber,
                                multicast ? platform::TPortUse::Shared : platform::TPortUse::Exclusive, bound, reason)
            : platform::TBindResult::NotAnAddress;
    switch (result) {
    case platform::TBindResult::Bound: break;
    case platform::TBindResult::NotAnAddress:
        error = "Contacts from other programs cannot be received: " + host + " port " + Trim(port) +
                " is not an IPv4 address and port.";
        return false;
    case platform::TBindResult::InUse:
        error = "UDP port " + std::to_string(portNumber) + " on " + host +
                " is in use by another program, so contacts from other programs cannot be received. "
                "Choose another port, or a multicast address that programs can share.";
        return false;
    case platform::TBindResult::Failed:
        error = "Contacts from other programs cannot be received on " + reason;
        return false;
    }
    platform::SetReceiveBuffer(bound.socket, ReceiveBufferBytes);
    allowed = platform::TPeerAllowList(WithThisComputer(allowedPeers));
    if (multicast && !platform::JoinMulticast(bound.socket, host, reason)) {
        error = "Contacts from other programs cannot be received: the multicast group " + host +
                " could not be joined: " + reason;
        return false;
    }
    return true;
}

void TLoggerUdpListener::Stop()
{
    receiver.Stop();
    if (inbox) {
        std::unique_lock<std::mutex> guard(inbox->lock);
        inbox->open = false;
        inbox->contacts.clear();
        inbox->heard.clear();
        // Elsewhere than on the user-interface thread, a delivery running there ends first;
        // on it, this is that delivery's own call (or none runs).
        if (!platform::IsUiThread())
            inbox->idle.wait(guard, [this] { return !inbox->delivering; });
    }
    bound = {};
}

bool TLoggerUdpListener::Running() const
{
    return bound.socket.Valid();
}

int TLoggerUdpListener::BoundPort() const
{
    return bound.port;
}

const std::string& TLoggerUdpListener::Error() const
{
    return error;
}

TLoggerUdpCounts TLoggerUdpListener::Counts() const
{
    if (!inbox)
        return {};
    std::lock_guard<std::mutex> guard(inbox->lock);
    return inbox->counts;
}

void TLoggerUdpListener::Receive()
{
    platform::NameThisThread("logger-udp");
    std::string buffer;
    std::vector<platform::TWaitItem> items{{receiver.WakeHandle(), true}, {bound.socket.Handle(), true}};
    while (!receiver.Stopping()) {
        if (!platform::WaitForSockets(items, -1))
            return;
        if (items[1].readable)
            ReadDatagrams(buffer);
    }
}

void TLoggerUdpListener::ReadDatagrams(std::string& buffer)
{
    sockaddr_storage peer{};
    bool queued = false;
    while (platform::ReceiveFrom(bound.socket, buffer, MaxDatagram, peer)) {
        const bool fromAllowed = allowed.Allows(peer);
        TLoggerDatagram datagram;
        if (fromAllowed)
            datagram = ReadLoggerDatagram(reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size());
        std::lock_guard<std::mutex> guard(inbox->lock);
        TLoggerUdpCounts& counts = inbox->counts;
        ++counts.Datagrams;
        if (!fromAllowed) {
            ++counts.Refused;
            continue;
        }
        switch (datagram.Kind) {
        case TDatagramKind::Ignored: ++counts.Ignored; break;
        case TDatagramKind::Heard:
            ++counts.Heard;
            // Decodes come by the dozen every fifteen seconds; a full queue takes no more until
            // the user-interface thread has caught up.
            if (hear && inbox->heard.size() < QueueCapacity) {
                datagram.Heard.From = PeerOf(peer);
                inbox->heard.push_back(std::move(datagram.Heard));
                queued = true;
            }
            break;
        case TDatagramKind::Malformed: ++counts.Malformed; break;
        case TDatagramKind::Contacts:
            for (TOtherContact& contact : datagram.Contacts) {
                ++counts.Contacts;
                contact.From = PeerOf(peer);
                if (inbox->contacts.size() >= QueueCapacity) {
                    ++counts.Overflowed;
                    continue;
                }
                inbox->contacts.push_back(std::move(contact));
                queued = true;
            }
            break;
        }
    }
    std::lock_guard<std::mutex> guard(inbox->lock);
    // One hand-over at a time takes all that has come meanwhile.
    if (queued && !inbox->posted) {
        inbox->posted = true;
        platform::PostToUiThread([shared = inbox] { HandOver(shared); });
    }
}

void TLoggerUdpListener::HandOver(const std::shared_ptr<TInbox>& inbox)
{
    std::vector<TOtherContact> contacts;
    std::vector<TWsjtxHeard> heard;
    {
        std::lock_guard<std::mutex> guard(inbox->lock);
        inbox->posted = false;
        if (!inbox->open)
            return;
        contacts.swap(inbox->contacts);
        heard.swap(inbox->heard);
        inbox->delivering = true;
    }
    // Contacts first: a decode after a contact is answered with that contact filed. The port
    // may close while they are filed (a message box lets the operator untick it).
    if (!contacts.empty())
        inbox->deliver(contacts);
    if (!heard.empty() && inbox->Open())
        inbox->hear(heard);
    std::lock_guard<std::mutex> guard(inbox->lock);
    inbox->delivering = false;
    inbox->idle.notify_all();
}

bool TLoggerUdpListener::SendTo(const TUdpPeer& peer, const std::string& datagram) const
{
    sockaddr_storage to{};
    auto& address = reinterpret_cast<sockaddr_in&>(to);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(peer.Address);
    address.sin_port = htons(peer.Port);
    return bound.socket.Valid() && platform::SendTo(bound.socket, datagram, to);
}
