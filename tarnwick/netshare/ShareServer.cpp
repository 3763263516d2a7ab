#include "ShareServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnwick::netshare {

namespace {

constexpr const char* LoopbackAddress = "127.0.0.1";

TRigRequest ReceiveRequest()
{
    TRigRequest request;
    ParseRigLine("T 0", request);
    return request;
}

} // namespace

TShareServer::TShareServer(TRadioSource radioSource) : commands(std::move(radioSource)) {}

TShareServer::~TShareServer()
{
    Stop();
}

bool TShareServer::Start(const std::string& address, int port, TSharePeers allowedPeers)
{
    Stop();
    error.clear();
    peers = std::move(allowedPeers);
    std::string host = address.empty() || address == "localhost" ? LoopbackAddress : address;
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    if (port < 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &socketAddress.sin_addr) != 1) {
        error = "not an IPv4 address and port: " + host + ":" + std::to_string(port);
        return false;
    }
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    listenFd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    if (listenFd < 0 || setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        bind(listenFd, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
        listen(listenFd, MaxClients) != 0) {
        error = host + ":" + std::to_string(port) + ": " + std::strerror(errno);
        if (listenFd >= 0)
            close(listenFd);
        listenFd = -1;
        return false;
    }
    socklen_t length = sizeof socketAddress;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&socketAddress), &length);
    boundAddress = host;
    boundPort = ntohs(socketAddress.sin_port);
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    stopping = false;
    workerStopping = false;
    worker = std::thread([this] { Work(); });
    thread = std::thread([this] { Serve(); });
    return true;
}

void TShareServer::Stop()
{
    if (thread.joinable()) {
        stopping = true;
        Wake();
        thread.join();
    }
    for (TClient& client : clients)
        close(client.fd);
    clients.clear();
    clientCount = 0;
    if (worker.joinable()) {
        {
            std::lock_guard<std::mutex> guard(jobLock);
            jobs.clear();
            // The server going away must not leave the transmitter keyed.
            if (pttOwner != 0)
                jobs.push_back({0, ReceiveRequest(), {}});
            workerStopping = true;
        }
        jobReady.notify_all();
        worker.join();
    }
    pttOwner = 0;
    done.clear();
    if (listenFd >= 0)
        close(listenFd);
    if (wakeFd >= 0)
        close(wakeFd);
    listenFd = wakeFd = -1;
}

void TShareServer::Wake()
{
    uint64_t one = 1;
    if (wakeFd >= 0)
        (void)!write(wakeFd, &one, sizeof one);
}

void TShareServer::Serve()
{
    pthread_setname_np(pthread_self(), "rig-share");
    std::vector<pollfd> fds;
    while (!stopping) {
        CollectDone();
        fds.clear();
        fds.push_back({wakeFd, POLLIN, 0});
        fds.push_back({listenFd, POLLIN, 0});
        for (const TClient& client : clients) {
            short events = 0;
            if (!client.inputEnded && client.input.size() < InputCapacity)
                events |= POLLIN;
            if (!client.output.empty())
                events |= POLLOUT;
            fds.push_back({client.fd, events, 0});
        }
        if (poll(fds.data(), fds.size(), PollTimeout()) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            (void)!read(wakeFd, &count, sizeof count);
        }
        // Clients by position in fds: those accepted below come after and wait for the next round.
        size_t served = fds.size() - 2;
        for (size_t i = 0; i < served; ++i) {
            TClient& client = clients[i];
            short revents = fds[i + 2].revents;
            if (client.inputEnded && (revents & (POLLHUP | POLLERR)))
                client.dead = true;
            else if (revents & (POLLIN | POLLHUP | POLLERR))
                Read(client);
            if (!client.dead && (revents & POLLOUT))
                Write(client);
            bool finished = client.closing || (client.inputEnded && !client.busy &&
                                               client.input.find('\n') == std::string::npos);
            if (finished && client.output.empty())
                client.dead = true;
        }
        CloseIdle();
        for (size_t i = clients.size(); i-- > 0;)
            if (clients[i].dead)
                Drop(i);
        if (fds[1].revents & POLLIN)
            Accept();
    }
}

// Until the first silent client reaches the idle limit; a client whose command is with the
// radio waits for its answer, not for itself.
int TShareServer::PollTimeout() const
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

void TShareServer::CloseIdle()
{
    auto now = std::chrono::steady_clock::now();
    for (TClient& client : clients)
        if (!client.busy && now - client.lastHeard >= peers.idleLimit)
            client.dead = true;
}

void TShareServer::Accept()
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // A machine not let in hears nothing; one too many is told why before it goes.
        if (!peers.allowed.Allows(peer)) {
            close(fd);
            continue;
        }
        if (static_cast<int>(clients.size()) >= MaxClients) {
            const std::string busy = "RPRT " + std::to_string(HamlibRejected) + "\n";
            (void)!send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
            close(fd);
            continue;
        }
        // Answers are small and a client waits for each one; what a client leaves unread is bounded.
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &SocketBufferBytes, sizeof SocketBufferBytes);
        TClient client;
        client.fd = fd;
        client.id = nextClientId++;
        client.lastHeard = std::chrono::steady_clock::now();
        clients.push_back(std::move(client));
        clientCount = static_cast<int>(clients.size());
    }
}

void TShareServer::Read(TClient& client)
{
    char buffer[1024];
    while (client.input.size() < InputCapacity) {
        size_t room = InputCapacity - client.input.size();
        ssize_t count = recv(client.fd, buffer, room < sizeof buffer ? room : sizeof buffer, 0);
        if (count > 0) {
            client.input.append(buffer, static_cast<size_t>(count));
            client.lastHeard = std::chrono::steady_clock::now();
            continue;
        }
        if (count == 0)
            client.inputEnded = true;
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            client.dead = true;
        break;
    }
    TakeLines(client);
}

void TShareServer::Write(TClient& client)
{
    while (!client.output.empty()) {
        ssize_t count = send(client.fd, client.output.data(), client.output.size(), MSG_NOSIGNAL);
        if (count > 0) {
            client.output.erase(0, static_cast<size_t>(count));
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            client.dead = true;
        return;
    }
}

void TShareServer::TakeLines(TClient& client)
{
    while (!client.busy && !client.closing && !client.dead) {
        size_t end = client.input.find('\n');
        if (end == std::string::npos) {
            // No end in sight: the line is longer than any command, the rest of it is skipped.
            if (client.input.size() > MaxLineLength) {
                client.input.clear();
                if (!client.discarding)
                    Answer(client, "RPRT " + std::to_string(HamlibInvalid) + "\n");
                client.discarding = true;
            }
            return;
        }
        std::string line = client.input.substr(0, end);
        client.input.erase(0, end + 1);
        if (client.discarding) {
            client.discarding = false;
            continue;
        }
        TRigRequest request;
        if (line.size() > MaxLineLength) {
            Answer(client, "RPRT " + std::to_string(HamlibInvalid) + "\n");
            continue;
        }
        if (!ParseRigLine(line, request))
            continue;
        if (request.command == TRigCommand::Quit) {
            Answer(client, FormatRigAnswer(request, TRigAnswer()));
            client.closing = true;
            return;
        }
        if (!request.spec || request.missingArguments) {
            Answer(client, FormatRigAnswer(request, commands.Execute(request, client.session)));
            continue;
        }
        client.busy = true;
        Queue({client.id, std::move(request), client.session});
    }
}

void TShareServer::Answer(TClient& client, const std::string& text)
{
    if (client.output.size() + text.size() > OutputCapacity) {
        client.dead = true;
        return;
    }
    client.output += text;
    Write(client);
}

void TShareServer::Drop(size_t index)
{
    if (pttOwner == clients[index].id) {
        Queue({0, ReceiveRequest(), {}});
        pttOwner = 0;
    }
    close(clients[index].fd);
    clients.erase(clients.begin() + static_cast<long>(index));
    clientCount = static_cast<int>(clients.size());
}

void TShareServer::Queue(TJob job)
{
    {
        std::lock_guard<std::mutex> guard(jobLock);
        jobs.push_back(std::move(job));
    }
    jobReady.notify_one();
}

void TShareServer::CollectDone()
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
        if (result.pttOn)
            pttOwner = result.clientId;
        else if (result.pttOff && result.clientId != 0)
            pttOwner = 0;
        if (!client) {
            // Keyed by a client that has gone meanwhile.
            if (result.pttOn && result.clientId != 0) {
                Queue({0, ReceiveRequest(), {}});
                pttOwner = 0;
            }
            continue;
        }
        client->session = result.session;
        client->busy = false;
        Answer(*client, result.text);
        TakeLines(*client);
    }
}

void TShareServer::Work()
{
    pthread_setname_np(pthread_self(), "rig-share-work");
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
        TRigSession session = job.session;
        TRigAnswer answer = commands.Execute(job.request, session);
        bool ptt = job.request.command == TRigCommand::SetPtt && answer.code == HamlibOk;
        bool keyed = ptt && std::strtod(job.request.arguments[0].c_str(), nullptr) != 0;
        TDone result{job.clientId, FormatRigAnswer(job.request, answer), session, keyed, ptt && !keyed};
        {
            std::lock_guard<std::mutex> guard(jobLock);
            done.push_back(std::move(result));
        }
        Wake();
    }
}

} // namespace tarnwick::netshare
