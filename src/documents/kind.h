#pragma once
// What a two-table document kind is, as data: its tables, the header columns
// and where each comes from, the stock sign, the numbering, the checks with
// each kind's own messages, and its print layouts. A document window and the
// save pipeline read everything kind-specific from here.
#include "printlayout.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
}

namespace documents {

struct Document;

// Where the save takes a header column from.
enum class Source {
    Number,      // the number box
    Date,        // the document date
    InputDate,   // the entry date
    Operator,    // the operator who saves
    Partner,     // the code of the partner whose full name is in the partner box
    Total,       // the document total
    Control,     // the text of the control the window binds to the column
    Constant,    // the column's fixed value (a kind mark such as 销售)
};

struct HeaderColumn {
    QString column;
    Source source = Source::Control;
    QString value = QString();  // Constant
};

// A header value that may not be empty, and the message when it is.
struct Required {
    QString column;
    QString message;
};

// The lines' columns that the save copies from the work table; the number,
// date and warehouse are set from the header.
struct LineColumn {
    QString target;  // column of the line table
    QString source;  // column of the work table; empty: from the header column of that name
};

// A document's lines and amounts, recomputed from quantity, price and rates:
// writes each line's money columns (by row identity) and returns the total.
using Recompute = std::function<double(db::Connection&, const QString& workTable)>;

struct Kind {
    QString key;             // opener key, also the kind's table prefix
    QString rightsKey;       // the key whose rights govern editing; empty: key
    QString caption;         // window caption
    QString headerTable;     // kind + _name
    QString lineTable;       // kind + _all
    QString templateTable;   // kind + 1
    QList<HeaderColumn> header;  // in the order of the header insert
    QList<LineColumn> lines;     // in the order of the line insert
    QString partnerTable;        // gfdm or xfdm
    QString partnerColumn;       // header column holding the partner code
    QString storeColumn = QStringLiteral("store");
    int stockSign = 0;           // +1 adds to the warehouse, -1 takes, 0 moves none
    QString lineType;            // stock moves only for lines of this type1 (kinds sharing tables);
                                 // the day list and loaded headers take only this type1 too
    Recompute recompute;
    // Checks of the kind's own (the stock on hand of an issuing kind), run
    // after the shared ones; their messages. An empty text refuses the save
    // without showing anything.
    std::function<QStringList(db::Connection&, const Document&)> extraChecks;
    bool extraChecksOnlyWhenPassed = false;  // skipped when a shared check failed
    // Runs inside the save unit after the stock step; a db::Error fails it.
    std::function<void(db::Connection&, const Document&)> afterStore;
    // Deleting a document gives back its stock in the same unit.
    bool deleteRestoresStock = false;
    // Moves the stock of a stored document by sign x quantity where the
    // default (the lines at storeColumn) does not fit (a transfer); false
    // when it failed.
    std::function<bool(const QString& number, int sign)> moveStock;
    // Asked before a save through 存盘 once the checks passed.
    QString confirmSave;
    // 增加商品 and 编辑商品 follow the entry right as well.
    bool lineButtonsNeedRights = false;
    // A new line takes the article's purchase price and tax rate besides
    // its names.
    bool purchaseDefaults = true;
    // Only a line chosen in the picker takes the article's tax rate; a
    // scanned or typed code leaves it as it is.
    bool taxRateFromPickerOnly = false;
    QString noData = QStringLiteral("没有数据, 不能存盘");
    // The stock on hand, tested once the checks passed (printing: the save
    // that a print makes). It shows its own message; false refuses the save.
    std::function<bool(const Document&, bool printing)> stockCheck;
    // Rows of other tables that belong to the document: deleted with it (the
    // rows whose every named column holds the number) and written by
    // extraRows after the lines, in the same save unit.
    struct OwnRows {
        QString table;
        QStringList columns;
    };
    QList<OwnRows> ownRows;
    std::function<void(db::Connection&, const Document&, double total)> extraRows;
    // The stored document on screen may be saved again under its number
    // (any other stored number is still refused).
    bool replaceLoaded = false;
    // A print goes ahead with the document as it stands when its save is refused.
    bool printAfterRefusal = false;
    // The opening step runs again when a print preview of the window closes
    // (the window then shows today's documents, as on opening).
    bool reactivateAfterPreview = false;

    // Messages, copied as each kind spells them.
    QString emptyNumber;     // the day's first document has no number
    QString numberPrefix;    // before the day's first number (xk, xfdm)
    QString emptyDepartment; // shown when the department box is emptied; empty: nothing
    bool departmentNumbers = true;  // choosing a department proposes its first number
    QString noDocuments;     // 下一张单 / 最后一张单 on an empty day
    QString notFound;        // 查找单号 without such a number
    QString exists;          // the number is already saved
    QList<Required> required;  // in the order they are checked
    int explainLimit = 80;     // bytes of the remark
    bool explainInChain = true;  // false: tested even when a required box failed
    QString explainTooLong;
    QString numberTooShort;    // fewer than five bytes (or more than numberMax)
    int numberMax = 0;         // bytes a number may have; 0: no bound
    QString numberNoDigits;    // the last four characters are no integer
    QString emptyName = QStringLiteral("商品名称不能为空");  // empty: names are not checked

    // Line exchange files: the titles line, and the work-table columns of
    // each field in order (the last field takes the rest of the line).
    QString csvTitles;
    QStringList csvColumns;
    QString csvKeyTitle = QStringLiteral("商品名称");
    // The import asks first, needs an article master and reminds of the
    // stock verification before the file dialog.
    bool csvAsks = true;
    QString csvDone = QStringLiteral("数据导入完毕，请运行 系统维护-〉库存校验");

    // Line exchange files ... see above. Importing from an order of the
    // kind's partner: the order tables, the status that closes an order and
    // the columns copied into the work table.
    QString orderHeaderTable;   // empty: the kind imports no orders
    QString orderLineTable;
    QString orderClosed;
    QString orderColumn;        // header column holding the order number
    QStringList orderLineColumns;
    QStringList orderLineSources;  // the order line's columns for them; empty: the same names

    // Columns set to 0 in a blank line (增加商品, an empty day).
    QStringList blankZeros{QStringLiteral("tax_rate")};
    // Columns of a stored line copied back into the work table on loading.
    QStringList loadColumns;
    // The bill-of-materials price the lines take.
    QString bomPriceColumn = QStringLiteral("in_price");
    bool bomFullRate = false;  // a line from the bill of materials takes the rate 100

    // Captions of the header boxes.
    QString dateLabel, numberLabel, departmentLabel, personLabel, storeLabel, partnerLabel, orderLabel,
        explainLabel, totalLabel = QStringLiteral("合计金额");  // empty: no such box

    // Grid columns (work-table column, caption), in order.
    QList<QPair<QString, QString>> gridColumns;

    QList<PrintLayout> prints;  // a single layout prints without a menu
    QString noPrintData = QStringLiteral("没有数据，不能打印");
};

// A document as the save takes it: the header values and the name of the
// work table holding its lines.
struct Document {
    QString number;
    QDate date;
    QDate inputDate;
    QString operatorName;
    QString partnerName;                  // full name in the partner box
    QHash<QString, QString> controls;     // header column -> text of its control
    QString loaded;                       // number of the stored document on screen
    QString workTable;
    bool printing = false;  // stored by a print rather than by 存盘
    bool requireNew = true; // false: the number may already be stored (a print
                            // storing the order it loaded again)
};

struct SaveResult {
    bool saved = false;
    QStringList messages;  // shown in this order
    double total = 0;
};

}  // namespace documents
