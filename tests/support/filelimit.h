#pragma once
// A full disk, as the program meets it: a child process whose files cannot
// grow past a number of bytes (SIGXFSZ ignored, so the write that would pass
// it fails with EFBIG instead of ending the process).
#include <QStringList>
#include <functional>
#include <optional>

namespace testing_support {

// Runs `before` and then `act` in a child process; only `act` runs under
// the limit (none when `limit` is negative). Returns the texts of the
// messages the child showed (every box answered OK), or nothing when the
// child did not end normally.
std::optional<QStringList> underFileLimit(long long limit, const std::function<void()>& act,
                                          const std::function<void()>& before = {});

}  // namespace testing_support
