#pragma once
// The stored form of passwords (`secu` of `name` and `userunit`): a salted,
// iterated hash. A stored value not in that form is a plain password of older
// data and is compared exactly.
#include <QString>

namespace password {

// The stored form of a password: "pbkdf2-sha256$iterations$salt$hash".
QString hash(const QString& plain);
// Whether the typed text matches the stored value.
bool verify(const QString& typed, const QString& stored);
bool isHashed(const QString& stored);

}  // namespace password
