#include "StreamServer.h"

#include <algorithm>

#include <velmora/Thread.h>

namespace tarnwick::netshare {

TStreamServer::TStreamServer(IStreamProtocol& protocol, TStreamLimits limits, const char* threadName)
    : protocol(protocol), limits(limits), threadName(threadName)
{
}

TStreamServer::~TStreamServer()
{
    Stop();
}

bool TStreamServer::Start(const std::string& address, int port, TSharePeers allowedPeers)
{
    Stop();
    error.clear();
    peers = std::move(allowedPeers);
    if (!platform::ListenTcp(address, port, limits.maxClients, bound, error))
        return false;
    workerStopping = false;
    // Both are ended and joined by Stop(): switching the port off, or the port going with its
    // slot (at the latest when the library goes at the end of the process).
    worker = std::thread([this] { Work(); });
    serving.Start([this] { Serve(); });
    return true;
}

void TStreamServer::Stop()
{
    serving.Stop();
    clients.clear();
    clientCount = 0;
    if (worker.joinable()) {
        {
            std::lock_guard<std::mutex> guard(jobLock);
            jobs.clear();
            // The server going away must not leave the transmitter keyed.
            if (pttOwner != 0)
                jobs.push_back(TJob::ReturnToReceive());
            workerStopping = true;
        }
        jobReady.notify_all();
        worker.join();
    }
    pttOwner = 0;
    done.clear();
    bound = {};
}

void TStreamServer::Serve()
{
    platform::NameThisThread(threadName);
    std::vector<platform::TWaitItem> items;
    while (!serving.Stopping()) {
        // Before waiting: a client whose answer overflowed just now would otherwise linger
        // until some other client stirs.
        CollectDone();
        DropDead();
        items.clear();
        items.push_back({serving.WakeHandle(), true, false});
        items.push_back({bound.socket.Handle(), true, false});
        for (const TClient& client : clients)
            items.push_back({client.socket.Handle(), !client.inputEnded && client.input.size() < limits.inputCapacity,
                             !client.output.empty()});
        if (!platform::WaitForSockets(items, WaitTimeout()))
            break;
        if (items[0].readable)
            serving.ClearWake();
        // Clients by position in items: those accepted below come after and wait for the next round.
        size_t served = items.size() - 2;
        for (size_t i = 0; i < served; ++i) {
            TClient& client = clients[i];
            const platform::TWaitItem& item = items[i + 2];
            if (client.inputEnded && item.hungUp)
                client.dead = true;
            else if (item.readable || item.hungUp)
                Read(client);
            if (!client.dead && item.writable)
                Write(client);
            // Reading took every whole request: what is left of an ended client is a part.
            bool finished = client.closing || (client.inputEnded && !client.busy);
            if (finished && client.output.empty())
                client.dead = true;
        }
        // Places freed by clients that left this round are free for those waiting to come in.
        DropDead();
        if (items[1].readable)
            Accept();
    }
}

// Until the first silent client reaches the idle limit; a client whose request is with the
// radio waits for its answer, not for itself.
int TStreamServer::WaitTimeout() const
{
    using namespace std::chrono;
    auto first = steady_clock::time_point::max();
    for (const TClient& client : clients)
        if (!client.busy && client.lastHeard < first)
            first = client.lastHeard;
    if (first == steady_clock::time_point::max())
        return -1;
    auto left = duration_cast<milliseconds>(first + peers.idleLimit - steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60'000));
}

void TStreamServer::DropDead()
{
    auto now = std::chrono::steady_clock::now();
    for (TClient& client : clients)
        if (!client.busy && now - client.lastHeard >= peers.idleLimit)
            client.dead = true;
    for (size_t i = clients.size(); i-- > 0;)
        if (clients[i].dead)
            Drop(i);
}

void TStreamServer::Accept()
{
    for (;;) {
        sockaddr_storage peer{};
        platform::TSocket socket = platform::AcceptTcp(bound.socket, peer, limits.socketBufferBytes);
        if (!socket.Valid())
            return;
        // A machine not let in hears nothing; one too many is told why before it goes.
        if (!peers.allowed.Allows(peer))
            continue;
        if (static_cast<int>(clients.size()) >= limits.maxClients) {
            size_t sent = 0;
            platform::Send(socket, protocol.Refusal(), sent);
            continue;
        }
        TClient client;
        client.socket = std::move(socket);
        client.id = nextClientId++;
        client.session = protocol.NewSession();
        client.lastHeard = std::chrono::steady_clock::now();
        clients.push_back(std::move(client));
        clientCount = static_cast<int>(clients.size());
    }
}

void TStreamServer::Read(TClient& client)
{
    char buffer[1024];
    while (client.input.size() < limits.inputCapacity) {
        size_t room = std::min(limits.inputCapacity - client.input.size(), sizeof buffer);
        size_t count = 0;
        platform::TIo io = platform::Receive(client.socket, buffer, room, count);
        if (io == platform::TIo::Done) {
            client.input.append(buffer, count);
            client.lastHeard = std::chrono::steady_clock::now();
            continue;
        }
        if (io == platform::TIo::Ended)
            client.inputEnded = true;
        else if (io == platform::TIo::Failed)
            client.dead = true;
        break;
    }
    TakeRequests(client);
}

void TStreamServer::Write(TClient& client)
{
    while (!client.output.empty()) {
        size_t count = 0;
        platform::TIo io = platform::Send(client.socket, client.output, count);
        if (io == platform::TIo::Done) {
            client.output.erase(0, count);
            continue;
        }
        if (io == platform::TIo::Failed)
            client.dead = true;
        return;
    }
}

void TStreamServer::TakeRequests(TClient& client)
{
    while (!client.busy && !client.closing && !client.dead) {
        TTaken taken = client.session->Take(client.input);
        switch (taken.kind) {
        case TTaken::NeedMore:
            // A protocol that can make nothing of a full buffer has lost the client.
            if (client.input.size() >= limits.inputCapacity)
                client.dead = true;
            return;
        case TTaken::Answer: Answer(client, taken.text); break;
        case TTaken::Close:
            Answer(client, taken.text);
            client.closing = true;
            return;
        case TTaken::Work:
            client.busy = true;
            Queue({client.id, client.session});
            return;
        }
    }
}

void TStreamServer::Answer(TClient& client, const std::string& text)
{
    if (client.output.size() + text.size() > limits.outputCapacity) {
        client.dead = true;
        return;
    }
    client.output += text;
    Write(client);
}

void TStreamServer::Drop(size_t index)
{
    if (pttOwner == clients[index].id && protocol.ConnectionHoldsPtt())
        QueueReturnToReceive();
    clients.erase(clients.begin() + static_cast<long>(index));
    clientCount = static_cast<int>(clients.size());
}

void TStreamServer::Queue(TJob job)
{
    {
        std::lock_guard<std::mutex> guard(jobLock);
        jobs.push_back(std::move(job));
    }
    jobReady.notify_one();
}

void TStreamServer::QueueReturnToReceive()
{
    Queue(TJob::ReturnToReceive());
    pttOwner = 0;
}

void TStreamServer::CollectDone()
{
    std::deque<TDone> finished;
    {
        std::lock_guard<std::mutex> guard(jobLock);
        finished.swap(done);
    }
    for (TDone& result : finished) {
        TClient* client = nullptr;
        for (TClient& c : clients)
            if (c.id == result.clientId)
                client = &c;
        const bool keyed = result.result.ptt == TPttChange::Keyed;
        if (keyed)
            pttOwner = result.clientId;
        else if (result.result.ptt == TPttChange::Released && result.clientId != 0)
            pttOwner = 0;
        if (!client) {
            // Keyed by a client that has gone meanwhile.
            if (keyed && result.clientId != 0 && protocol.ConnectionHoldsPtt())
                QueueReturnToReceive();
            continue;
        }
        client->busy = false;
        Answer(*client, result.result.text);
        client->closing = result.result.close;
        TakeRequests(*client);
    }
}

void TStreamServer::Work()
{
    platform::NameThisThread((std::string(threadName) + "-work").c_str());
    for (;;) {
        TJob job;
        {
            std::unique_lock<std::mutex> lock(jobLock);
            jobReady.wait(lock, [this] { return !jobs.empty() || workerStopping; });
            if (jobs.empty())
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        TDone result{job.clientId, {}};
        if (job.session)
            result.result = job.session->Work();
        else
            protocol.ReturnToReceive();
        {
            std::lock_guard<std::mutex> guard(jobLock);
            done.push_back(std::move(result));
        }
        serving.Wake();
    }
}

}   // namespace tarnwick::netshare
