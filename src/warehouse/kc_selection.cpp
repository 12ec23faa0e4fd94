/*
 * Decides whether a stock report may run and builds the SQL pieces for it. chosen() is the gate:
 * it tests for carried stock, then reads the warehouse box and turns the sort box's text into a
 * column name. The warehouse text it hands back is the choice stockRows() takes, and the column is
 * the one sortKey() takes. Both boxes get their lists when the user enters them, not in the
 * constructor.
 */
#include "kc_selection.h"

#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace warehouse {

bool carriedStock()
{
    try {
        return !db::Connection::main()->scalar(QStringLiteral("select 1 from kc_lastnum limit 1")).isNull();
    } catch (const db::Error&) {
        // A failed query counts as no carried stock, so chosen() goes on to its other checks.
        return false;
    }
}

Statement stockRows(const QString& choice, const QString& search, const QStringList& searched)
{
    Statement s;
    // The coalesce drops rows whose code is null as well as those whose code is empty.
    s.sql = QStringLiteral("select distinct k.code1,k.wz_name,k.wz_type,k.wz_unit,k.num,k.store from kc_name_all k "
                           "where coalesce(k.code1,'')<>''");
    if (choice != kAllSummary && choice != kAllDetail) {
        s.sql += QStringLiteral(" and k.store=?");
        s.values << choice;
    }
    if (!search.isEmpty() && !searched.isEmpty()) {
        QStringList any;
        // An expression that is a whole condition (it has its own
        // placeholder) takes the pattern as it is.
        for (const QString& e : searched) {
            any << (e.contains(QLatin1Char('?')) ? e : documents::ReportWindow::containsSql(e));
            // Values are bound by position: the warehouse first, then one pattern per expression,
            // so an expression may hold only one placeholder. One warehouse and two expressions
            // give three values.
            s.values << documents::ReportWindow::containsPattern(search);
        }
        s.sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return s;
}

QString sortColumn(const QString& choice)
{
    const int i = kSortChoices.indexOf(choice);
    // The positions follow kSortChoices, so reordering that list means changing this line too.
    // Text outside the list gives index -1 and an empty column, which chosen() refuses.
    return i == 0 ? QStringLiteral("code1") : i == 1 ? QStringLiteral("wz_name") : i == 2 ? QStringLiteral("num") : QString();
}

QString sortKey(const QString& alias, const QString& column)
{
    const QString qualified = alias + QLatin1Char('.') + column;
    // The stock quantity sorts as the plain column, while code and name go through textOrder().
    return column == QLatin1String("num") ? qualified : documents::ReportWindow::textOrder(qualified);
}

StockReportWindow::StockReportWindow(const Options& options, Order order, QWidget* parent)
    : ReportWindow(options, parent)
{
    QGridLayout* grid = inputs();
    nameEdit = new QLineEdit(this);
    storeBox = new ui::ComboBox(this);
    storeBox->setEditable(false);
    const int name = order == Order::NameFirst ? 0 : 2;
    // The two pairs swap places: NameFirst puts the name at columns 0 and 1 and the warehouse at 2
    // and 3, StoreFirst the reverse.
    const int store = 2 - name;
    grid->addWidget(new QLabel(QStringLiteral("查询商品"), this), 0, name);
    grid->addWidget(nameEdit, 0, name + 1);
    grid->addWidget(new QLabel(QStringLiteral("仓库名"), this), 0, store);
    grid->addWidget(storeBox, 0, store + 1);
    grid->addWidget(new QLabel(QStringLiteral("排序方式"), this), 0, 4);
    sortComboBox = new ui::ComboBox(this);
    sortComboBox->setEditable(false);
    grid->addWidget(sortComboBox, 0, 5);
    connect(storeBox, &ui::ComboBox::entered, this, &StockReportWindow::storeBoxEnter);
    connect(sortComboBox, &ui::ComboBox::entered, this, &StockReportWindow::sortComboBoxEnter);
}

void StockReportWindow::storeBoxEnter() { fillStores(storeBox, {kAllSummary, kAllDetail}); }

void StockReportWindow::sortComboBoxEnter()
{
    sortComboBox->setItems(kSortChoices);
    // Entering the box drops the earlier choice, so a sort order has to be picked again.
    sortComboBox->setCurrentIndex(-1);
}

void StockReportWindow::addNamesNote()
{
    totalsRow()->addWidget(new QLabel(QStringLiteral("注：如果有商品名称为空，请运行  统计管理-〉库存校验"), this));
}

bool StockReportWindow::chosen(QString& store, QString& sort)
{
    // Carried stock ends the check without a message.
    if (carriedStock())
        return false;
    store = storeBox->text();
    if (store.isEmpty()) {
        ui::inform(kStoreMissing);
        return false;
    }
    // The warehouse is already written when the sort check fails, so callers may use both results
    // only after true.
    sort = sortColumn(sortComboBox->text());
    if (sort.isEmpty()) {
        ui::inform(kSortMissing);
        return false;
    }
    return true;
}

}  // namespace warehouse
