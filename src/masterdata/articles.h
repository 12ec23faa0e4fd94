#pragma once
// What the article windows (master, search, quick add) share: numbers as the
// boxes hold them, the category rule and the reference check.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;
class QLineEdit;

namespace masterdata::articles {

// The box holds a number (the helper library's test).
bool isNumber(const QString& text);
// The box holds a number or nothing (a stored article's empty column).
bool isNumberOrEmpty(const QString& text);
// The number, or 0 for a text that is no number.
double number(const QString& text);
// To four decimals, ties to even.
double round4(double value);

// The article code occurs in the stock-in or sales lines.
bool used(const QString& code);

// A category chosen by name: an empty unit and short code take the
// category's, and `code` (when given) the next code of the category. For a
// name that is no category: the message and the category window. True when
// the category exists.
bool chooseCategory(const QString& name, QComboBox* units, QLineEdit* shortCode, QLineEdit* code);

// The numeric boxes that have no check of their own elsewhere: a text
// that is no number gives its message (an empty box stores 0).
enum OtherNumber { Upper, Factor, SalesTax, Wholesale };
QStringList otherNumberChecks(const QList<std::pair<QLineEdit*, OtherNumber>>& boxes);

// Blank-form texts of the numeric boxes.
QString blankNumber(const QString& column);

}  // namespace masterdata::articles
