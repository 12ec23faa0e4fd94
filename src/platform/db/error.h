#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed statement or a refused operation of the data layer.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// What the operator is told when the row a window holds was deleted
// meanwhile (another window, another workstation).
inline const QString kRowGone = QStringLiteral("该记录已被删除");

// A save or deletion of a row that is gone: nothing was written.
class RowGone : public Error {
public:
    RowGone() : Error(kRowGone) {}
};

}  // namespace db
