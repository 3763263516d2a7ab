// Which of a radio's panel windows is open, and what the operator or the host asked to be
// opened next. The entry points and the panels ask from any thread; the display manager
// serves the requests once a second on the user-interface thread and reports what it opened
// and closed. A K3 has the small panel or its front panel (large); a K2 has its own panel,
// which stands where a K3's front panel would.
#pragma once
#include <atomic>
#include <cstdint>

namespace tarnwick {

enum class TPanelShown : uint8_t { None, Small, Large, K2 };

class TPanelLifecycle {
public:
    explicit TPanelLifecycle(bool k2) : k2(k2) { }

    TPanelShown Shown() const { return shown; }
    // The K3's front panel or the K2 panel.
    bool LargeShown() const;
    bool SmallShown() const { return shown == TPanelShown::Small; }

    // A request for the panel already open is dropped; a K2 has no small panel.
    void RequestLarge();
    void RequestSmall();
    // The title-bar choice changed: the large panel is opened again to take it.
    void RequestReopenLarge();
    bool LargeRequested() const { return Pending(LargeRequest); }
    bool SmallRequested() const { return Pending(SmallRequest); }

    // The display manager takes a request as it serves it.
    bool TakeLargeRequest() { return Take(LargeRequest); }
    bool TakeSmallRequest() { return Take(SmallRequest); }
    bool TakeReopenRequest() { return Take(ReopenRequest); }

    // What the display manager opened, or the window or the engine closed.
    void LargeOpened();
    void SmallOpened();
    void LargeClosed();
    void SmallClosed();

private:
    enum TRequest : uint8_t { LargeRequest = 1, SmallRequest = 2, ReopenRequest = 4 };
    bool Pending(TRequest request) const { return (requests & request) != 0; }
    bool Take(TRequest request) { return (requests.fetch_and(static_cast<uint8_t>(~request)) & request) != 0; }
    // Clears the state only when it still says what closed.
    void Closed(TPanelShown panel);

    const bool k2;
    std::atomic<TPanelShown> shown{TPanelShown::None};
    std::atomic<uint8_t> requests{0};
};

}   // namespace tarnwick
