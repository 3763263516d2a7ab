/*
 * Inhibits the desktop screen saver over the D-Bus session bus and releases it again, or does
 * nothing when built without D-Bus. A non-zero cookie marks a held inhibition. The destructor
 * releases any that is still held.
 */
#include "ScreenSaverBlock.h"

#ifdef VELMORA_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#endif

namespace {

#ifdef VELMORA_HAVE_DBUS
// A short wait: a desktop without the service must not hold up the window.
constexpr int CallTimeoutMs = 500;

QDBusMessage ScreenSaverCall(const char* method)
{
    return QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                          "org.freedesktop.ScreenSaver", method);
}
#endif

}   // namespace

TScreenSaverBlock::~TScreenSaverBlock()
{
    Block(false);
}

void TScreenSaverBlock::Block(bool on)
{
#ifdef VELMORA_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    // If a request to inhibit has failed, the cookie is still 0, so a later Block(true) tries
    // again.
    if (!bus.isConnected() || on == (cookie != 0))
        return;
    if (on) {
        QDBusMessage call = ScreenSaverCall("Inhibit");
        call << QString("Corvalt") << QString("Operating the radio");
        // The call waits at most CallTimeoutMs for the cookie; an invalid reply leaves the cookie
        // at 0.
        const QDBusReply<uint32_t> reply = bus.call(call, QDBus::Block, CallTimeoutMs);
        cookie = reply.isValid() ? reply.value() : 0;
    } else {
        QDBusMessage call = ScreenSaverCall("UnInhibit");
        call << cookie;
        // The release is sent without waiting for a reply, and the cookie is cleared whether or
        // not it succeeds.
        bus.call(call, QDBus::NoBlock);
        cookie = 0;
    }
#else
    (void)on;
#endif
}
