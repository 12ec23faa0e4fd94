#include "busy.h"

#include <QApplication>
#include <QCursor>

namespace ui {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    breathe();
}

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void BusyCursor::breathe() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace ui
