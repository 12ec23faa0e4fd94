/*
 * Turns a field's variant into the type the caller asks for. The conversions shown here don't
 * throw: null gives empty text, zero, false or an invalid date, and text that can't be read as a
 * number or date does likewise. Numbers in text form go through asDouble, also on the way to an
 * integer.
 */
#include "value.h"

#include <cmath>

namespace db {

QString floatText(double v)
{
    // Also catches negative zero, which would otherwise print as "-0".
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Keep plain digits where a person would expect them.
        const double a = std::fabs(v);
        // General format switches to an exponent below 1e-4. 0.00001234 first gives 1.234e-05,
        // then 0.000012340000000, and trimmed 0.00001234. 1.5e15 keeps its exponent.
        if (a >= 1e-5 && a < 1e15) {
            s = QString::number(v, 'f', 15);
            if (s.contains(QLatin1Char('.'))) {
                while (s.endsWith(QLatin1Char('0')))
                    s.chop(1);
                if (s.endsWith(QLatin1Char('.')))
                    s.chop(1);
            }
        }
    }
    return s;
}

QString FieldValue::asString() const
{
    if (isNull())
        return {};
    switch (v_.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatText(v_.toDouble());
    case QMetaType::QDate:
        return v_.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v_.toDateTime();
        // Midnight prints as a bare date, so a time of exactly 00:00:00 does not show in the text.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Bool:
        return v_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v_.toString();
    }
}

double FieldValue::asDouble() const
{
    if (isNull())
        return 0;
    if (v_.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v_.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return v_.toDouble();
}

int FieldValue::asInt() const { return int(asInt64()); }

qint64 FieldValue::asInt64() const
{
    if (isNull())
        return 0;
    if (v_.typeId() == QMetaType::Double || v_.typeId() == QMetaType::QString)
        return qint64(std::llround(asDouble()));
    return v_.toLongLong();
}

bool FieldValue::asBool() const
{
    if (isNull())
        return false;
    if (v_.typeId() == QMetaType::QString) {
        const QString s = v_.toString().trimmed().toLower();
        // Text is matched against these three words after trimming, whatever its case; "yes" or
        // "2" is false.
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
    }
    return v_.toBool();
}

QDate FieldValue::asDate() const
{
    if (isNull())
        return {};
    if (v_.typeId() == QMetaType::QDate)
        return v_.toDate();
    if (v_.typeId() == QMetaType::QDateTime)
        return v_.toDateTime().date();
    const QString s = v_.toString().trimmed();
    // The first ten characters are enough, so "2024-03-05 14:00:00" gives its date.
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime FieldValue::asDateTime() const
{
    if (isNull())
        return {};
    if (v_.typeId() == QMetaType::QDateTime)
        return v_.toDateTime();
    if (v_.typeId() == QMetaType::QDate)
        return v_.toDate().startOfDay();
    const QString s = v_.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    // Last resort: a readable date followed by an unreadable time becomes the start of that day.
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

}  // namespace db
