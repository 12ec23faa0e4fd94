#include "register.h"

#include "in.h"

#include "shell/openers.h"

namespace purchasing {

void registerWindows() { openers::registerWindow(QStringLiteral("in"), inForm); }

}  // namespace purchasing
