#pragma once
// The price history of one article: every line of a date range with its
// effective unit price, and the highest, lowest and average of them. The
// purchase and sales histories are this window driven by a PriceKind.
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QDate>
#include <QVariantList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace documents {

struct PriceKind {
    QString key;
    QString caption;
    QString resultTemplate;   // in_price, show_price
    QString lineTable;        // alias l
    QString headerTable;      // alias h
    // The unit price of a line before rounding to 0.001, over l.
    QString priceSql;
    QString partnerTable;
    QString partnerColumn;
    QString partnerLabel;
    QString partnerPrefix;    // gfmc: gfmcCheckBox, gfmcEdit
    QString partnerButton;
    QString partnerResult;    // result column of the partner's name
};

struct PriceFilters {
    QDate from, to;
    QString article;
    QString partnerName;  // a name no partner has filters nothing
    QString department;
    QString person;
};

// The value rounded half to even to `decimals` places, as SQL over an
// expression (the tie judged on the product as a double, as in C++).
QString halfEvenSql(const QString& expr, int decimals);

// The statement that fills the result table: one INSERT ... SELECT.
struct PriceSql {
    QString sql;
    QVariantList values;
};
PriceSql priceSql(db::Connection& conn, const PriceKind& kind, const QString& resultTable, const PriceFilters& f);

class PriceWindow : public ui::Window {
    Q_OBJECT
public:
    explicit PriceWindow(const PriceKind& kind, QWidget* parent = nullptr);

    const PriceKind& kind() const { return kind_; }
    QString resultTable() const { return resultTable_; }

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    QLineEdit* wzmcEdit;
    QPushButton* selewzdmBitBtn;
    QCheckBox* partnerCheckBox;
    QLineEdit* partnerEdit;
    QPushButton* partnerButton;
    QCheckBox* departmentCheckBox;
    ui::ComboBox* departmentBox;
    QCheckBox* nameCheckBox;
    ui::ComboBox* name1Box;
    QLineEdit* max_priceEdit;
    QLineEdit* min_priceEdit;
    QLineEdit* average_priceEdit;
    QPushButton* findBitBtn;
    QPushButton* quitBitBtn;
    ui::DataGrid* DBGrid1;
    db::Table* result;

    void findBitBtnClick();
    void selewzdmBitBtnClick();
    void selectPartner();
    void departmentBoxEnter();
    void name1BoxEnter();

protected:
    void activate() override;

private:
    const PriceKind& kind_;
    QString resultTable_;
};

}  // namespace documents
