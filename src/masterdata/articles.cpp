/*
 * Shared rules of the article windows for reading numeric boxes, choosing a category and finding
 * references to an article. The number functions build on isNumber, which asks grobalsForm, so
 * that form must exist before they are called.
 */
#include "articles.h"

#include "common.h"
#include "wzdml.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "shell/grobals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <cmath>

namespace masterdata::articles {

bool isNumber(const QString& text) { return grobalsForm->isfloat(text); }

bool isNumberOrEmpty(const QString& text) { return text.trimmed().isEmpty() || isNumber(text); }

double number(const QString& text) { return isNumber(text) ? text.trimmed().toDouble() : 0.0; }

// Scales, rounds to a whole number and scales back: 1.23456 becomes 12345.6, then 12346, then
// 1.2346. A tie such as 0.03125 becomes 312.5, then 312, then 0.0312 under the default rounding
// mode.
double round4(double value) { return std::nearbyint(value * 10000.0) / 10000.0; }

bool used(const QString& code)
{
    return taken(QStringLiteral("in_all"), QStringLiteral("wz_code"), code) ||
           taken(QStringLiteral("show_all"), QStringLiteral("wz_code"), code);
}

// Any of the three box pointers may be null and is then skipped. A failed query leaves found false
// and takes the same path as an unknown name.
bool chooseCategory(const QString& name, QComboBox* units, QLineEdit* shortCode, QLineEdit* code)
{
    QString unit, categoryShort;
    bool found = false;
    try {
        QSqlQuery q = db::Connection::main()->run(QStringLiteral("select unit, short from wzdml where name = ?"), {name});
        if (q.next()) {
            found = true;
            unit = q.value(0).toString();
            categoryShort = q.value(1).toString();
        }
    } catch (const db::Error&) {
    }
    if (!found) {
        ui::inform(QStringLiteral("请先在在商品类别菜单里中，该类别中输入简称"));
        TwzdmlForm categories;
        // The global points at the local window while it is shown and is cleared before that
        // window is destroyed.
        wzdmlForm = &categories;
        ui::showModal(categories);
        wzdmlForm = nullptr;
        return false;
    }
    if (units && units->currentText().isEmpty())
        units->setEditText(unit);
    if (shortCode && shortCode->text().isEmpty())
        shortCode->setText(categoryShort);
    // Unlike the unit and short code, this box is overwritten even when it holds text.
    if (code) {
        QString next;
        if (grobalsForm->codenext_wzdm(nullptr, QStringLiteral("wzdm"), name, next))
            code->setText(next);
    }
    return true;
}

// Messages come back in the order of the boxes, one for each text that is neither empty nor a
// number.
QStringList otherNumberChecks(const QList<std::pair<QLineEdit*, OtherNumber>>& boxes)
{
    QStringList failures;
    for (const auto& [box, kind] : boxes) {
        const QString text = box->text();
        if (isNumberOrEmpty(text))
            continue;
        switch (kind) {
        case Upper:
            failures << QStringLiteral("请输入正确的库存上限告警点");
            break;
        case Factor:
            failures << QStringLiteral("请输入正确的单位换算");
            break;
        case SalesTax:
            failures << QStringLiteral("请输入正确的销售税率");
            break;
        case Wholesale:
            failures << QStringLiteral("请输入正确的参考批发价");
            break;
        }
    }
    return failures;
}

// The column name is compared in lower case. Of the named columns num2 stays blank; a column not
// listed gets 0.
QString blankNumber(const QString& column)
{
    const QString c = column.toLower();
    if (c == QLatin1String("rate_show"))
        return QStringLiteral("100");
    if (c == QLatin1String("alarm_point_hight"))
        return QStringLiteral("10000");
    if (c == QLatin1String("num2"))
        return QString();
    return QStringLiteral("0");
}

}  // namespace masterdata::articles
