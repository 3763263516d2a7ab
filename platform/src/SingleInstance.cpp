/*
 * Lets one running copy of a program per name hold an exclusive lock file in a per-user runtime
 * folder, and lets later copies ask that copy to come forward. The constructor tries for the lock,
 * and IsFirst reports whether it got it. The first copy calls ListenForRaise to serve a local
 * socket named beside the lock, and a later copy calls RaiseFirst to connect and send one line.
 * Each accepted connection runs the callback once. The destructor shuts the server, then removes
 * the socket and drops the lock, the last two only for the copy that held the lock.
 */
#include <velmora/SingleInstance.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QLocalServer>
#include <QLocalSocket>

#include <velmora/Files.h>

namespace platform {

struct TSingleInstance::TImpl {
    std::string lockPath;
    std::string socketPath;
    int lockFd = -1;
    std::unique_ptr<QLocalServer> server;
};

std::string TSingleInstance::RuntimeFolder()
{
    // Only a folder that is ours alone: another user must not be able to take the lock.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && FolderExists(runtime))
        return std::string(runtime) + "/";
    const char* home = std::getenv("HOME");
    const std::string folder = std::string(home && *home ? home : "/tmp") + "/.velmora-run";
    ::mkdir(folder.c_str(), 0700);
    struct stat info;
    // lstat does not follow links, so a link, a non-folder or a folder owned by another user at
    // this path gives an empty result. The constructor then never opens a lock, and IsFirst stays
    // false.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::string();
    ::chmod(folder.c_str(), 0700);
    return folder + "/";
}

TSingleInstance::TSingleInstance(const std::string& name) : impl(std::make_unique<TImpl>())
{
    const std::string folder = RuntimeFolder();
    impl->lockPath = folder + "velmora-" + name + ".lock";
    impl->socketPath = folder + "velmora-" + name + ".raise";
    if (folder.empty())
        return;
    impl->lockFd = ::open(impl->lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The descriptor is
    // closed so that IsFirst reports false. The kernel drops a flock when its holder exits, so a
    // crashed first copy leaves no lock behind.
    if (impl->lockFd >= 0 && ::flock(impl->lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(impl->lockFd);
        impl->lockFd = -1;
    }
}

TSingleInstance::~TSingleInstance()
{
    impl->server.reset();
    if (impl->lockFd >= 0) {
        ::unlink(impl->socketPath.c_str());
        ::close(impl->lockFd);
    }
}

bool TSingleInstance::IsFirst() const
{
    return impl->lockFd >= 0;
}

bool TSingleInstance::RaiseFirst()
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(impl->socketPath));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("raise\n");
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void TSingleInstance::ListenForRaise(std::function<void()> onRaise)
{
    if (!IsFirst())
        return;
    impl->server = std::make_unique<QLocalServer>();
    impl->server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(QString::fromStdString(impl->socketPath));
    if (!impl->server->listen(QString::fromStdString(impl->socketPath)))
        return;
    QLocalServer* server = impl->server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onRaise] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            onRaise();
        }
    });
}

}   // namespace platform
