// Dates, the working folder and its files, the employee list of a
// department and the program's settings.
#include "grobals.h"
#include "grobals_sql.h"
#include "dm1.h"
#include "session.h"

#include "platform/os/files.h"
#include "platform/os/inputmethod.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QDir>
#include <QLocale>

// Sets the form's own format fields. datetostr2 reads shortDateFormat from here, so a later change
// to that field changes the text it returns.
void TgrobalsForm::SetSysDateFormat()
{
    shortDateFormat = QStringLiteral("yyyy-MM-dd");
    longDateFormat = QStringLiteral("yyyy-MM-dd");
    shortTimeFormat = QStringLiteral("hh:mm:ss");
    longTimeFormat = QStringLiteral("hh:mm:ss");
    dateSeparator = QLatin1Char('-');
    timeSeparator = QLatin1Char(':');
}

// Slashes in the short format become dashes: with "yyyy/MM/dd", 5 March 2024 gives "2024-03-05".
// The form's separator is reset on the way, so the call also changes state. An invalid date gives
// an empty text.
QString TgrobalsForm::datetostr2(const QDate& date)
{
    dateSeparator = QLatin1Char('-');
    QString format = shortDateFormat;
    format.replace(QLatin1Char('/'), dateSeparator);
    // Weekday and month names as the Chinese workstation writes them.
    const QString text = QLocale(QLocale::Chinese, QLocale::China).toString(date, format);
    // A format with a weekday gives, for example, "2024-03-05 星期二"; the part before the first
    // space is kept, leaving the bare date.
    if (text.contains(QStringLiteral("星期")))
        return text.section(QLatin1Char(' '), 0, 0);
    return text;
}

// A month outside 1 to 12 gives 0. Otherwise the length comes from the first of that month, so
// leap years are covered: 2024 and 2 give 29, 2023 and 2 give 28.
int TgrobalsForm::monthday(int year, int month) const
{
    if (month < 1 || month > 12)
        return 0;
    return QDate(year, month, 1).daysInMonth();
}

QString TgrobalsForm::getdir() const
{
    QString dir = os::workDir();
    // A root keeps its separator.
    if (dir.size() > 1 && dir.endsWith(QLatin1Char('/')) && dir != QDir::rootPath())
        dir.chop(1);
    return dir;
}

QString TgrobalsForm::get_Operator() const { return session::operatorName(); }

QString TgrobalsForm::lastLoginOperator() const
{
    return os::readFirstLine(os::workFile(QStringLiteral("name.txt"))).trimmed();
}

QString TgrobalsForm::imename() const { return os::readFirstLine(os::workFile(QStringLiteral("ime.txt"))); }

void TgrobalsForm::imefirst(QWidget* edit) const
{
    if (edit)
        os::setControlInputMethod(edit, imename());
}

// With nothing typed, the list holds the employees of the chosen department. With text typed, it
// holds the names containing that text, letter case included, from whatever department. A
// department must be chosen in both cases.
bool TgrobalsForm::get_department_name(QComboBox* department, QComboBox* names)
{
    if (!department || !names)
        return false;
    const QString dept = department->currentText();
    if (dept.isEmpty()) {
        ui::inform(QStringLiteral("请先选择部门"));
        return false;
    }
    db::Table* employees = dm1 ? dm1->nameADOTable : nullptr;
    if (!employees)
        return false;
    // Names are gathered here first, so a read that fails halfway returns false with the box still
    // as it was.
    QStringList found;
    const QString typed = names->currentText();
    try {
        grobals_sql::readAnew(*employees);
        for (int row = 0; row < employees->recordCount(); ++row) {
            const QString name = employees->valueAt(row, QStringLiteral("name")).asString();
            if (typed.isEmpty() ? employees->valueAt(row, QStringLiteral("department")).asString() == dept
                                : name.contains(typed))
                found << name;
        }
    } catch (const db::Error&) {
        return false;
    }
    // The box keeps what it shows; only its list changes.
    names->clear();
    names->addItems(found);
    names->setEditText(typed);
    // Adding items to an empty fixed list selects the first one. This puts the earlier choice
    // back, or selects nothing when findText gives -1.
    if (!names->isEditable())
        names->setCurrentIndex(names->findText(typed));
    return true;
}

void TgrobalsForm::notsystembottom() { systemKeysOff = true; }

void TgrobalsForm::yessystembottom() { systemKeysOff = false; }

void TgrobalsForm::screen_size() {}
