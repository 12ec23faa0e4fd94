/*
 * Holds the operator's name in one process-wide string, empty until a login sets it.
 */
#include "session.h"

namespace session {
namespace {
QString g_operator;
}

QString operatorName() { return g_operator; }
void setOperatorName(const QString& name) { g_operator = name; }
bool isSuperUser() { return g_operator == kSuperUser; }

}  // namespace session
