#pragma once
// What the stock reports on the running stock share: the warehouse choices,
// the carried-stock test and the selection of stock rows.
#include <QString>
#include <QStringList>
#include <QVariantList>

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
inline const QStringList kSortChoices{QStringLiteral("按商品代码排序"), QStringLiteral("按商品名称排序"),
                                      QStringLiteral("按库存量排序")};

}  // namespace warehouse
