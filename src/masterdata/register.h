#pragma once
// Fills the openers registry with the master-data windows.
namespace masterdata {

void registerWindows();

}  // namespace masterdata
