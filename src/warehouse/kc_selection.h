#pragma once
// What the stock reports on the running stock share: the warehouse choices,
// the carried-stock test and the selection of stock rows.
#include "documents/reportwindow.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class QLineEdit;

namespace warehouse {

inline const QString kAllSummary = QStringLiteral("全部仓库汇总");
inline const QString kAllDetail = QStringLiteral("全部仓库明细");
inline const QString kSortMissing = QStringLiteral("请选择排序方式");
inline const QString kStoreMissing = QStringLiteral("仓库名不能为空");
inline const QString kTallied = QStringLiteral("统计完毕");

// The stock reports compute only while kc_lastnum holds no rows.
bool carriedStock();

struct Statement {
    QString sql;
    QVariantList values;
};

// The distinct rows of kc_name_all (alias k) with an article code, of one
// warehouse or of all (either all-warehouse choice), whose searched
// expressions contain the search text in any case.
Statement stockRows(const QString& choice, const QString& search, const QStringList& searched);

// The sort column of a sort choice; empty for none.
QString sortColumn(const QString& choice);
// The ORDER BY key of that column of the rows under `alias`.
QString sortKey(const QString& alias, const QString& column);
inline const QStringList kSortChoices{QStringLiteral("按商品代码排序"), QStringLiteral("按商品名称排序"),
                                      QStringLiteral("按库存量排序")};

// The stock quantity and stock value windows: a search text, a warehouse
// choice and a sort choice over the running stock, checked in that order
// before anything is computed.
class StockReportWindow : public documents::ReportWindow {
    Q_OBJECT
public:
    QLineEdit* nameEdit;
    ui::ComboBox* storeBox;
    ui::ComboBox* sortComboBox;

    void storeBoxEnter();
    void sortComboBoxEnter();

protected:
    enum class Order { NameFirst, StoreFirst };
    StockReportWindow(const Options& options, Order order, QWidget* parent);

    // The warehouse choice and sort column, when stock is not carried and
    // both are chosen; false after saying what is missing.
    bool chosen(QString& store, QString& sort);
    // After the window's own totals: empty names want the stock verification.
    void addNamesNote();
};

}  // namespace warehouse
