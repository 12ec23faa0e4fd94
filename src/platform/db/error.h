#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed statement or a refused operation of the data layer.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, bool lostRace = false)
        : std::runtime_error(message.toStdString()), text_(message), lostRace_(lostRace)
    {
    }
    const QString& text() const { return text_; }
    // Another workstation held what the statement needed (a deadlock, a
    // serialization failure, a lock not available): the same work may
    // succeed when run again.
    bool lostRace() const { return lostRace_; }

private:
    QString text_;
    bool lostRace_ = false;
};

// A unit that lost its race with other workstations every time it ran:
// nothing of it was stored.
inline const QString kBusy = QStringLiteral("其它工作站正在修改相同的数据,本次操作没有执行,请稍后再试");

// What the operator is told when the row a window holds was deleted
// meanwhile (another window, another workstation).
inline const QString kRowGone = QStringLiteral("该记录已被删除");

// A save or deletion of a row that is gone: nothing was written.
class RowGone : public Error {
public:
    RowGone() : Error(kRowGone) {}
};

}  // namespace db
