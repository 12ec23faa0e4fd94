#pragma once
// Comma-separated exchange files. A value holding a comma, a double quote or a
// line break is written in double quotes (inner quotes doubled); reading takes
// quoted and bare values alike, so files written bare read as they always did.
#include <QList>
#include <QString>
#include <QStringList>

namespace os {

// The value as a file holds it: quoted only where it would spread.
QString csvField(const QString& value);
// How a line's last value is written.
enum class CsvLast {
    // As every other value: files read by people and spreadsheets.
    Quoted,
    // Bare where only commas would need quotes: the imports take the rest of
    // the line as the last value, commas included.
    Rest,
};
// The values joined by commas, each as csvField writes it but the last one
// as `last` says.
QString csvLine(const QStringList& values, CsvLast last);

// The records of a file (GBK text): its lines, except that a line break
// inside a quoted value belongs to the value. An empty list when the file is
// missing.
QStringList readCsv(const QString& path);

// One value of a record and where it starts in the record.
struct CsvValue {
    QString text;
    qsizetype from = 0;
};
// The values of one record, unquoted. A value is quoted only when it starts
// with a double quote and its closing quote ends it; any other value is taken
// bare up to the next comma.
QList<CsvValue> csvValues(const QString& record);

}  // namespace os
