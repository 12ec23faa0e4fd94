#pragma once

namespace sales {

// The sales document windows, by rights key.
void registerDocumentWindows();

}  // namespace sales
