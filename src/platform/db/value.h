#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// One field's value as read from a row. NULL reads as empty text or 0.
class FieldValue {
public:
    FieldValue() = default;
    explicit FieldValue(QVariant v) : v_(std::move(v)) {}

    bool isNull() const { return v_.isNull() || !v_.isValid(); }
    const QVariant& variant() const { return v_; }
    QString asString() const;
    double asDouble() const;
    int asInt() const;
    qint64 asInt64() const;
    bool asBool() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const { return v_.toByteArray(); }

private:
    QVariant v_;
};

// A double as the original server turned it into text: general format,
// up to 15 significant digits, '.' as separator, no grouping.
QString floatText(double v);

}  // namespace db
