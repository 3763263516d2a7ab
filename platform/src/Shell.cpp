#include <velmora/Shell.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace platform {

bool ShellOpen(const std::string& target)
{
    if (target.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString text = QString::fromStdString(target);
    const QUrl url(text);
    // Only real addresses go out as addresses; anything else is a document on disk.
    const bool address = url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto";
    return QDesktopServices::openUrl(address ? url : QUrl::fromLocalFile(text));
}

}   // namespace platform
