/*
 * Puts an icon in the notification area and turns typed addresses into URLs for the desktop.
 * openAddress sends the text through addressUrl, then gives a valid result to the opener kept in a
 * function-local static, or to QDesktopServices while that opener is empty.
 */
#include "desktop.h"

#include <QDesktopServices>
#include <QSystemTrayIcon>

namespace os {
namespace {

UrlOpener& opener()
{
    static UrlOpener o;
    return o;
}

}  // namespace

QSystemTrayIcon* addTrayIcon(const QIcon& icon, const QString& tip, QObject* owner)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    auto* tray = new QSystemTrayIcon(icon, owner);
    tray->setToolTip(tip);
    tray->show();
    return tray;
}

QUrl addressUrl(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return {};
    if (a.contains(QStringLiteral("://")) || a.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return QUrl(a);
    if (a.contains(QLatin1Char('@')) && !a.contains(QLatin1Char('/')))
        return QUrl(QStringLiteral("mailto:") + a);
    return QUrl::fromUserInput(a);
}

bool openAddress(const QString& address)
{
    const QUrl url = addressUrl(address);
    if (!url.isValid())
        return false;
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener o)
{
    UrlOpener old = std::move(opener());
    opener() = std::move(o);
    return old;
}

}  // namespace os
