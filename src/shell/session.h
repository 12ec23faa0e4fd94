#pragma once
// Who is logged in: kept in memory by the program. The working-folder file
// name.txt is written for the programs that read it, but grants nothing.
#include <QString>

namespace session {

// The super user's name: passes every rights check.
inline const QString kSuperUser = QStringLiteral("超级用户");

QString operatorName();
void setOperatorName(const QString& name);
bool isSuperUser();

}  // namespace session
