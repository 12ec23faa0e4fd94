/*
 * Writes comma-separated lines and reads them back in two steps. readCsv cuts a GBK file into
 * records with their quotes still in place, and csvValues splits one record into values. Both
 * steps use quotedEnd to recognise a quoted value, so they agree on which commas and line breaks
 * belong to the text.
 */
#include "csv.h"

#include "files.h"
#include "gbk.h"

#include <QFile>

namespace os {
namespace {

// A value ends at a comma or the end; in a file's text also at a line end.
bool endsValue(const QString& s, qsizetype at, bool lineEnds)
{
    // The end is tested first, since callers may pass the position just past the last character. A
    // lone carriage return does not end a value.
    if (at == s.size() || s[at] == QLatin1Char(','))
        return true;
    return lineEnds && (s[at] == QLatin1Char('\n') ||
                        (s[at] == QLatin1Char('\r') && at + 1 < s.size() && s[at + 1] == QLatin1Char('\n')));
}

// Where the quoted value opening at `at` ends (past its closing quote), or -1
// when it is no well-formed quoted value and so is read bare.
qsizetype quotedEnd(const QString& s, qsizetype at, bool lineEnds, QString* text)
{
    QString out;
    for (qsizetype i = at + 1; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('"')) {
            out += s[i];
            continue;
        }
        // A doubled quote is one quote in the text: "a""b",c opened at 0 gives a"b and returns 6.
        // In "a"b the closing quote is followed by b, so the result is -1 and text is not set.
        if (i + 1 < s.size() && s[i + 1] == QLatin1Char('"')) {
            out += QLatin1Char('"');
            ++i;
            continue;
        }
        if (!endsValue(s, i + 1, lineEnds))
            return -1;
        if (text)
            *text = out;
        return i + 1;
    }
    return -1;
}

}  // namespace

QString csvField(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& values, CsvLast last)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& v : values)
        fields << csvField(v);
    if (last == CsvLast::Rest && !values.isEmpty()) {
        const QString& v = values.last();
        // The last value may keep its commas bare: a and b,c give a,b,c instead of a,"b,c". Quotes
        // and line breaks still force quoting.
        if (!v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\n')) && !v.contains(QLatin1Char('\r')))
            fields.last() = v;
    }
    return fields.join(QLatin1Char(','));
}

QStringList readCsv(const QString& path)
{
    QFile f(path);
    // A file that can't be opened gives the same empty list as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString s = fromGbk(f.readAll());
    QStringList records;
    qsizetype start = 0;
    bool valueStart = true;
    auto close = [&](qsizetype end) {
        QString record = s.mid(start, end - start);
        if (record.endsWith(QLatin1Char('\r')))
            record.chop(1);
        records << record;
    };
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (valueStart && c == QLatin1Char('"')) {
            const qsizetype end = quotedEnd(s, i, true, nullptr);
            valueStart = false;
            if (end >= 0) {
                // Jumps over the whole quoted value, so line breaks inside it don't end the
                // record.
                i = end;
                continue;
            }
        }
        valueStart = false;
        if (c == QLatin1Char(',')) {
            valueStart = true;
        } else if (c == QLatin1Char('\n')) {
            close(i);
            start = i + 1;
            valueStart = true;
        }
        ++i;
    }
    // Text after the last line break is a record too, while a final line break adds no empty one.
    if (start < s.size())
        close(s.size());
    return records;
}

QList<CsvValue> csvValues(const QString& record)
{
    QList<CsvValue> values;
    qsizetype i = 0;
    for (;;) {
        CsvValue v;
        v.from = i;
        qsizetype end = -1;
        if (i < record.size() && record[i] == QLatin1Char('"'))
            end = quotedEnd(record, i, false, &v.text);
        if (end < 0) {
            end = record.indexOf(QLatin1Char(','), i);
            if (end < 0)
                end = record.size();
            v.text = record.mid(i, end - i);
        }
        values << v;
        // Tested after the value is added, so an empty record gives one empty value and "a," gives
        // two, the second empty.
        if (end >= record.size())
            return values;
        i = end + 1;  // past the comma
    }
}

}  // namespace os
