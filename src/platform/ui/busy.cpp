/*
 * Holds Qt's application-wide wait cursor for the lifetime of an object. Override cursors stack,
 * so each constructor's push needs the destructor's pop.
 */
#include "busy.h"

#include <QApplication>
#include <QCursor>

namespace ui {

BusyCursor::BusyCursor(bool repaint)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (repaint)
        breathe();
}

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void BusyCursor::breathe() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace ui
