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

}  // namespace db
