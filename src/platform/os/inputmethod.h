#pragma once
// Input methods for the login's box. The desktop, not the program, switches
// input methods here: the list offers what the platform reports and the
// per-control calls do nothing.
#include <QString>
#include <QStringList>

class QWidget;

namespace os {

// The input methods to offer, in the platform's order; never empty.
QStringList inputMethods();
// True when `name` is one of inputMethods() (exact text). Nothing is switched.
bool activateInputMethod(const QString& name);
// Gives a control the operator's input method: a no-op here.
void setControlInputMethod(QWidget* control, const QString& name);

}  // namespace os
