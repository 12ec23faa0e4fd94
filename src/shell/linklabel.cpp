/*
 * Shows an address as a link: the text is styled by setHot() as the pointer enters and leaves, and
 * a left click passes the address to os::openAddress().
 */
#include "linklabel.h"

#include "platform/os/desktop.h"
#include "platform/os/files.h"

#include <QMouseEvent>
#include <QSettings>

namespace {

// A missing key or a value of blanks gives an empty string, and the constructor hides a label with
// such an address.
QString setting(const char* key)
{
    QSettings ini(os::workFile(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    return ini.value(QLatin1String(key)).toString().trimmed();
}

}  // namespace

LinkLabel::LinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent), address_(address)
{
    setCursor(Qt::PointingHandCursor);
    setHot(false);
    setVisible(!address.isEmpty());
}

QString LinkLabel::webAddress() { return setting("about/web"); }
QString LinkLabel::mailAddress() { return setting("about/mail"); }

void LinkLabel::setHot(bool hot)
{
    QFont f = font();
    f.setUnderline(hot);
    setFont(f);
    setStyleSheet(hot ? QStringLiteral("color: #c00000;") : QStringLiteral("color: #0033aa;"));
}

void LinkLabel::enterEvent(QEnterEvent* e)
{
    setHot(true);
    QLabel::enterEvent(e);
}

void LinkLabel::leaveEvent(QEvent* e)
{
    setHot(false);
    QLabel::leaveEvent(e);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && !address_.isEmpty())
        os::openAddress(address_);
    // The base class still gets the event, whatever the button was.
    QLabel::mouseReleaseEvent(e);
}
