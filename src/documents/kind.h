#pragma once
// What a two-table document kind is, as data: its tables, the header columns
// and where each comes from, the stock sign, the numbering, the checks with
// each kind's own messages, and its print layouts. A document window and the
// save pipeline read everything kind-specific from here.
#include "printlayout.h"

#include "platform/ui/window.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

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
    ChargedTotal,  // the document total less the number in the qt_money control
                   // plus the number in qt_add_money (other charges, surcharge)
    Control,     // the text of the control the window binds to the column
    Constant,    // the column's fixed value (a kind mark such as 销售)
};

struct HeaderColumn {
    QString column;
    Source source = Source::Control;
    QString value = QString();  // Constant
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

// When a check runs. The first-failure chain: a check in it runs only while
// no earlier check of the chain failed. Always: whatever the others gave.
// WhenClean: only when every check before it passed.
enum class Run { InChain, Always, WhenClean };

// One check of a document before its save, with its message. A kind lists
// its checks in the order its messages appear.
struct Check {
    enum class Test {
        Exists,         // the number is already stored
        Empty,          // the header value of `column` is empty
        ExplainLength,  // the remark has more than `limit` bytes
        NumberLength,   // the number has fewer than five bytes (or more than `limit`, when set)
        NumberDigits,   // the number's last four characters are no integer
        LineNames,      // a line's article has no name (no master row)
        Own,            // the kind's own test: `own` gives the messages (an empty text
                        // refuses without showing anything)
    };
    Test test;
    Run run;
    QString message;
    QString column = QString();
    int limit = 0;
    std::function<QStringList(db::Connection&, const Document&)> own = nullptr;
    // The check reads what other workstations write (the stock on hand, an
    // order's open quantity): made again inside the save unit, against the
    // rows the unit holds, and that result decides.
    bool inUnit = false;
};
using CheckList = QList<Check>;

Check exists(Run run, const QString& message);
Check required(Run run, const QString& column, const QString& message);
Check explainAtMost(Run run, int bytes, const QString& message);
Check numberLength(Run run, const QString& message, int maxBytes = 0);
Check numberDigits(Run run, const QString& message);
Check lineNames(Run run, const QString& message);
Check ownCheck(Run run, std::function<QStringList(db::Connection&, const Document&)> test);
// The same check, made again inside the save unit (see Check::inUnit).
Check heldInUnit(Check check);

// What a scanned or typed barcode puts on a new line.
enum class Scan {
    QuantityOne,  // the article, the document number and quantity 1
    ArticleOnly,  // the article alone: no number, no quantity
};

// What 删除本单 does to a stored document under the number box's number.
// No choice deletes it and leaves its stock behind: the running stock stays
// the sum of the stored documents.
enum class Deletion {
    GivesStockBack,  // deletes it and reverses its stock (if any) in the same unit
    // Never deletes a stored document (the maintenance tool does, logged and
    // with its stock): the work table and the header boxes are emptied, then
    DiscardsForNextNumber,  // the number after the date's highest stored one
                            // (the day's list again when none is stored at all)
    DiscardsForLastShown,   // the stored document shown last comes back
    DiscardsForOneBefore,   // the one stored before it (in table order) is shown
};

// What the window shows once 删除本单 has deleted.
enum class AfterDeletion {
    TheDay,          // the day's documents again
    TheRowInPlace,   // the header row now standing where the deleted one stood
                     // (stored order; the first row when the number had none),
                     // the day's documents when no row is left
};

// 导入数据 from a line exchange file.
struct Import {
    // Needs an article master, asks "确定要导入数据吗?" and reminds of the
    // stock verification before the file dialog.
    bool asks;
    // The closing message comes also after a cancelled file dialog or a
    // file without the title line.
    bool closesAlways;
    QString done;  // the closing message
    // The lines' article names: filled from the article master (a code the
    // master lacks is then refused at the save), or the file's as they are.
    enum class Names { FromMaster, AsInFile } names;
    // The lines take the window's number (else they carry none).
    bool numbered;
    // Amounts and totals are recomputed at the end; else the file's stand
    // until the next change or the save.
    bool recomputes;
    // A line of fewer fields than columns: its fields in column order, the
    // missing ones empty; or its last text to the last column (the remark),
    // the columns between left empty. A longer line's last column always
    // takes the rest of it, commas included.
    enum class ShortLine { InOrder, LastToLastColumn } shortLine;
};

// What closing a print preview of the window does.
enum class AfterPreview {
    Stays,       // the window stays as it was
    OpensAgain,  // the opening step runs again (today's documents)
};

// What choosing a department does to the number box.
enum class DepartmentChoice {
    FirstNumber,             // the department's first number of the day, over any typed number
    FirstNumberWhenEmpty,    // the same, only while the number box is empty
    NoNumber,                // the number box stays as it is
};

// What entering a person box (经手人, 业务员, 领料人 ...) lists.
enum class PersonList {
    // The department's employees, or with text typed every employee whose
    // name holds it; "请先选择部门" without a department.
    DepartmentOrTyped,
    // The same, but without a department nothing happens and nothing is shown.
    DepartmentOrTypedQuiet,
    // Without a department nothing happens; else the box is emptied, its
    // text as well, and lists the department's employees.
    DepartmentEmptied,
};

// What the window shows after a save by 存盘 with a number.
enum class AfterSave {
    // The day again, its last document, the department's next number
    // proposed; the total box then emptied, "0", or the totals of the
    // document shown as they are.
    TotalEmpty,
    TotalZero,
    TotalsOfShown,
    // Ready for the next document: the lines go, the header stays, the
    // number after the saved one, the total box emptied.
    NextNumberSameHeader,
};

// What 增加一张单 leaves in the total boxes, and in the number box when the
// department has no document on the date to follow.
struct NewDocument {
    enum class Totals { Zero, Kept } totals;
    enum class NoNext { Emptied, Kept } noNext;
};

// What the window shows for a day without documents of the kind.
enum class EmptyDay {
    BlankLine,  // one blank line holding the number box's text
    NoLines,    // no line at all
};

// The grid's own deletion of its current line (Ctrl+Del on a writable grid).
enum class GridDeletion {
    Asks,    // "确定要删除吗?" first; Cancel keeps the line
    Silent,  // no question of the window's own
    None,    // the grid deletes no line of its own; 删除商品 does
};

// Where the grid's cursor goes once a code typed into a line's 商品代码
// cell filled that line.
enum class TypedCode {
    SameLine,  // stays on the line, for its quantity
    NewRow,    // to a blank row appended for the next code
};

// What a day without documents of the kind, listed by a date change, 刷新
// or 第一张单, does to the edit state (the opening always starts on a new
// document).
enum class EmptyDayState {
    NewDocument,  // a new document, editable as the entry right allows
    AsItWas,      // the buttons and the grid keep the state they had
};

// Enter in the partner box (供货单位, 客户).
enum class PartnerEnter {
    Picks,    // shows the partner picker, as 选择 does
    MovesOn,  // moves the focus on, as in any box
};

// A button of the document window that may follow the operator's entry
// right: 存盘, 增加商品, 编辑商品, 删除商品, 删除本单, 增加一张单.
enum class EditButton { Save, AddLine, EditLine, DeleteLine, DeleteDocument, NewDocument };

// The number the blank line of 增加商品 carries.
enum class AddedLine {
    NoNumber,   // none
    TheNumber,  // the number box's text
};

// What the header reset (a day listed, a document loaded, 查找单号 without
// such a number) does to the boxes bound to header columns: it empties
// every one but these, which keep their text. A kept order box holds the
// order last chosen in the window, so loading leaves it too.
struct HeaderReset {
    QStringList keeps;  // header columns
};

// An article on more than one line (typed, or scanned, twice), the barcode
// box after a scan, and a number stored under another kind of the tables.
// An edit of a line's quantity, price or rate in the grid reaches every
// line of its article; what it writes there:
enum class ArticleUpdate {
    EditedValue,  // the edited value
    LineValues,   // the line's quantity, price and rates, with its amounts
};

// A scan of an article already on the document.
enum class ScanRepeat {
    AddsNothing,  // nothing is added, the quantity stays
    AddsLine,     // another line of the article, sharing its later updates
};

// The barcode box once a scan found its article (added or already on the
// document; the grid then stands on its last line). A text that finds no
// article stays in the box.
enum class ScanBox {
    Kept,     // keeps the text
    Cleared,  // emptied for the next scan
};

// Loading a number stored under another kind of the shared tables (kinds
// with a lineType): its header is never shown, the document stays editable
// and its save is refused (the number exists); its lines:
enum class OtherKindNumber {
    ItsLines,  // come into the work table
    NoLines,   // stay out: an empty document under the number
};

// The grid while a stored document of the kind is shown: on opening, after
// navigation, 查找单号 or a save.
enum class StoredGrid {
    ReadOnly,  // a stored document is never edited, not even in the work table
    Writable,  // edits reach the work table and a print, never the stored document
    ByStatus,  // the kind's window sets it from the document's status
};

// What 删除商品 takes from the work table; a line dialog replacing the line
// it was opened on takes that line away the same way.
enum class LineDeletion {
    // Every line holding the current line's article and quantity; with
    // quantity 0 every line of the article. A line without an article goes
    // alone.
    ArticleAndQuantity,
};

// When the total box takes typing; the next total computation makes it
// read-only again.
struct TypedTotal {
    bool afterReset;   // the header reset and 增加一张单 (the box then shows "0")
    bool afterImport;  // lines copied in from an order or another document
};

struct Kind {
    QString key;             // opener key, also the kind's table prefix
    QString rightsKey;       // the key whose rights govern editing; empty: key
    QString caption;         // window caption
    std::optional<ui::CaptionSuffix> captionSuffix;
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
    // The kind has no lineType yet shares its tables with kinds that mark
    // their documents (type1): its own are the unmarked ones, and 删除本单
    // never removes a marked one.
    bool unmarkedAmongMarked = false;
    Recompute recompute;
    // What differs between kinds and has no default: each kind states it.
    CheckList checks;  // in the order they run and show
    std::optional<Scan> scan;
    std::optional<Deletion> deletion;
    std::optional<AfterDeletion> afterDeletion;  // kinds whose 删除本单 deletes a stored document
    std::optional<Import> import;
    std::optional<AfterPreview> afterPreview;
    std::optional<AfterSave> afterSave;
    std::optional<NewDocument> newDocument;
    std::optional<EmptyDay> emptyDay;
    std::optional<AddedLine> addedLine;
    std::optional<HeaderReset> headerReset;

    // Articles on two lines, scans, other kinds' numbers, 删除商品, the
    // grid's own deletion, the total box, an empty day's state and Enter in
    // the partner box: stated by
    // every kind a document window shows
    // (otherKindNumber: the kinds with a lineType).
    std::optional<ArticleUpdate> articleUpdate;
    std::optional<ScanRepeat> scanRepeat;
    std::optional<ScanBox> scanBox;
    std::optional<OtherKindNumber> otherKindNumber;
    std::optional<StoredGrid> storedGrid;
    std::optional<LineDeletion> lineDeletion;
    std::optional<TypedTotal> typedTotal;
    std::optional<EmptyDayState> emptyDayState;
    std::optional<GridDeletion> gridDeletion;
    std::optional<TypedCode> typedCode;
    std::optional<PartnerEnter> partnerEnter;

    // The buttons that follow the entry right: for an operator without it
    // they stay disabled whatever the document's state would give them; the
    // others follow the state alone.
    std::optional<QList<EditButton>> rightsButtons;
    // Runs inside the save unit after the stock step; a db::Error fails it.
    std::function<void(db::Connection&, const Document&)> afterStore;
    // Moves the stock of a stored document by sign x quantity where the
    // default (the lines at storeColumn) does not fit (a transfer); false
    // when it failed.
    std::function<bool(const QString& number, int sign)> moveStock;
    // Asked before a save through 存盘 once the checks passed.
    QString confirmSave;
    // A new line takes the article's purchase price and tax rate besides
    // its names.
    bool purchaseDefaults = true;
    // A code typed into the grid fills its line from the article master;
    // else the line holds the code alone.
    bool typedCodeFills = true;
    // Only a line chosen in the picker takes the article's tax rate; a
    // scanned or typed code leaves it as it is.
    bool taxRateFromPickerOnly = false;
    // No default: each kind spells its own.
    QString noData;      // a save without lines
    QString saveFailed;  // a save unit that failed (nothing of it stored)
    // The stock on hand, tested inside the save unit once the checks passed
    // (when it tests, see testsStock), against the stock rows the unit
    // holds: its messages refuse the save.
    std::function<QStringList(db::Connection&, const Document&)> stockCheck;
    // Rows of other tables that belong to the document: deleted with it (the
    // rows whose every named column holds the number) and written by
    // extraRows after the lines, in the same save unit.
    struct OwnRows {
        QString table;
        QStringList columns;
    };
    QList<OwnRows> ownRows;
    std::function<void(db::Connection&, const Document&, double total)> extraRows;
    // Runs in the deletion unit while the document's rows are still stored:
    // puts right what its save changed in other documents (an order it
    // received). A db::Error fails the deletion.
    std::function<void(db::Connection&, const QString& number)> beforeRemove;
    // The stored document on screen may be saved again under its number
    // (any other stored number is still refused).
    bool replaceLoaded = false;

    // Messages, copied as each kind spells them.
    QString emptyNumber;     // the day's first document has no number
    QString numberPrefix;    // before the day's first number (xk, xfdm)
    QString emptyDepartment; // shown when the department box is emptied; empty: nothing
    // The department box and the person boxes: no default, each kind states them.
    std::optional<DepartmentChoice> departmentChoice;
    std::optional<PersonList> personList;
    QString noDocuments;     // 下一张单 / 最后一张单 on an empty day
    QString notFound;        // 查找单号 without such a number

    // Line exchange files: the titles line, and the work-table columns of
    // each field in order (the last field takes the rest of the line).
    QString csvTitles;
    QStringList csvColumns;
    QString csvKeyTitle = QStringLiteral("商品名称");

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
    // Columns a line from the bill of materials is given beside its price.
    QHash<QString, QVariant> bomLineValues;

    // Captions of the header boxes.
    QString dateLabel, numberLabel, departmentLabel, personLabel, storeLabel, partnerLabel, orderLabel,
        explainLabel, totalLabel = QStringLiteral("合计金额");  // empty: no such box

    // Grid columns (work-table column, caption), in order.
    QList<QPair<QString, QString>> gridColumns;

    QList<PrintLayout> prints;  // a single layout prints without a menu
};

// A stored document as a window read it: the identities and values of its
// header rows and the identities of its lines. A save deletes a document's
// rows and inserts them anew, and no identity is ever given twice, so an
// equal mark is the same stored document, unchanged.
struct StoredMark {
    bool stored = false;  // a header row stands under the number
    QByteArray digest;
    bool operator==(const StoredMark&) const = default;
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
    StoredMark loadedMark;                // that document as it was read
    QString workTable;
    bool printing = false;  // stored by a print rather than by 存盘
    // The stock test of the print entry storing it; 存盘 follows the kind.
    std::optional<StockTest> printStock;
    bool requireNew = true; // false: the number may already be stored (a print
                            // storing the order it loaded again)
};

// Stops the program when a kind leaves one of its own choices unstated.
void requireStated(const Kind& kind);
// Whether an operator with or without the entry right may have the button
// enabled: with it always, without it only when the kind leaves the button
// out of its rightsButtons.
bool mayUse(const Kind& kind, EditButton button, bool entryRight);
// The message of the kind's existence check (a save that finds the number
// taken inside its unit shows it).
QString existsMessage(const Kind& kind);

struct SaveResult {
    bool saved = false;
    // A statement failed (before or inside the save unit): nothing was
    // stored. Otherwise an unsaved document was refused by a check.
    bool failed = false;
    QStringList messages;  // shown in this order
    double total = 0;
    StoredMark mark;       // the document as the save stored it
};

// Whether a print goes on after the save its entry made: always once
// stored, after a refusal as the entry says, never after a failure (the
// typed document stays on screen for the next 存盘).
bool printsAfter(const SaveResult& result, const PrintSave& route);

}  // namespace documents
