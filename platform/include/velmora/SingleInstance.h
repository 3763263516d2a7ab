// One running copy per user: a lock in the user's runtime folder, and a local socket
// beside it through which a second start asks the first copy to raise its window.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class TSingleInstance {
public:
    // name: the program's lock name, for example "Corvalt".
    explicit TSingleInstance(const std::string& name);
    ~TSingleInstance();
    // True when this is the first copy (it then holds the lock until destroyed).
    bool IsFirst() const;
    // In a second copy: asks the first one to raise its window. Returns whether it answered.
    bool RaiseFirst();
    // In the first copy: onRaise runs on the user-interface thread when a second copy starts.
    void ListenForRaise(std::function<void()> onRaise);
    // The folder that holds the lock (the user's runtime folder or a private one in the home folder).
    static std::string RuntimeFolder();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl;
};

}   // namespace platform
