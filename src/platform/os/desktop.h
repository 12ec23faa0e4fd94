#pragma once
// What the program asks of the desktop: the notification-area icon and
// opening web and mail addresses with the user's own programs.
#include <QIcon>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;
class QSystemTrayIcon;

namespace os {

// Shows an icon with a tip in the notification area, removed with `owner`.
// Clicks on it do nothing. nullptr where the desktop has no notification area.
QSystemTrayIcon* addTrayIcon(const QIcon& icon, const QString& tip, QObject* owner);

// The address as the desktop's handler gets it: "a@b.cn" becomes a mailto:
// address, "www.x.cn" an http one; addresses with a scheme stay as they are.
QUrl addressUrl(const QString& address);
// Hands the address to the desktop's browser or mail program; false when
// none took it.
bool openAddress(const QString& address);

// Tests replace the desktop's handler; returns the previous one. An empty
// handler restores the desktop.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace os
