#pragma once
// Statements this program has sent to its engines: what a step costs in
// round trips, whatever the machine's speed.
#include <QtGlobal>

namespace db {

qint64 statementsRun();

}  // namespace db
