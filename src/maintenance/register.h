#pragma once
// The maintenance windows in the openers registry.
namespace maintenance {

void registerWindows();

}  // namespace maintenance
