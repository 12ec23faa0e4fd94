/*
 * Edits the component lists of products. Saved bills live in bom, and the bill on screen lives in
 * a work table named by workName_: loadBill copies it in, the grid, picker and import change it
 * there, and saveAs copies it back under the original or a new product code. Several methods write
 * the work table by SQL behind the grid, so they must reopen it afterwards for the change to show.
 * activate has to run first, since it obtains the work table and reads the list of products that
 * the browse buttons step through.
 */
#include "bom.h"

#include "bomprint.h"
#include "common.h"
#include "pickers.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/remarks.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

TBOMForm* BOMForm = nullptr;

namespace {

using namespace masterdata;

// A bill's row as the work table holds it; the remark travels with its row so
// that a save keeps what it does not change.
const QString kComponents =
    QStringLiteral("wz_code, wz_name, wz_type, wz_unit, wz_num, in_price, in_money, show_price, show_money, remark");

// The main connection must exist before the first call; it is looked up again each time and not
// kept here.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

TBOMForm::TBOMForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("产品BOM表"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog, Enter in a line edit can press an auto-default button; switching this off
        // keeps Enter from starting a save or a delete.
        b->setAutoDefault(false);
        return b;
    };
    wzdmEdit = edit("wzdmEdit");
    wzmcEdit = edit("wzmcEdit");
    remarksEdit = edit("remarksEdit");
    wzdm_newEdit = edit("wzdm_newEdit");
    wzmc_newEdit = edit("wzmc_newEdit");
    remarks_newEdit = edit("remarks_newEdit");
    select1BitBtn = button(QStringLiteral("选择"), "select1BitBtn");
    selectBitBtn = button(QStringLiteral("选择"), "selectBitBtn");
    int row = 0;
    // Row 0 is the original product and row 1 the new one. The name and remark boxes added below
    // use these row numbers directly, so the order of the pairs matters.
    for (auto [label, box, choose] : {std::tuple{"原商品代码", wzdmEdit, select1BitBtn},
                                      {"新商品代码", wzdm_newEdit, selectBitBtn}}) {
        header->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        header->addWidget(box, row, 1);
        header->addWidget(choose, row, 2);
        ++row;
    }
    header->addWidget(new QLabel(QStringLiteral("原商品名称"), this), 0, 3);
    header->addWidget(wzmcEdit, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("备注"), this), 0, 5);
    header->addWidget(remarksEdit, 0, 6);
    header->addWidget(new QLabel(QStringLiteral("新商品名称"), this), 1, 3);
    header->addWidget(wzmc_newEdit, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("备注"), this), 1, 5);
    header->addWidget(remarks_newEdit, 1, 6);
    layout->addLayout(header);
    // These texts are looked up by fillProductBoxes. saveAs does not read them: the remarks it
    // stores come from the work rows.
    for (QLineEdit* e : {wzmcEdit, remarksEdit, wzmc_newEdit, remarks_newEdit})
        e->setReadOnly(true);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    okBitBtn = button(QStringLiteral("原商品存盘"), "okBitBtn");
    ok2BitBtn = button(QStringLiteral("新商品存盘"), "ok2BitBtn");
    addBitBtn = button(QStringLiteral("增加部件"), "addBitBtn");
    deleteBitBtn = button(QStringLiteral("删除部件"), "deleteBitBtn");
    firstBitBtn = button(QStringLiteral("第一张单"), "firstBitBtn");
    priorSpeedButton = button(QStringLiteral("上一张单"), "priorSpeedButton");
    nextBitBtn = button(QStringLiteral("下一张单"), "nextBitBtn");
    lastBitBtn = button(QStringLiteral("最后一张单"), "lastBitBtn");
    appendBitBtn = button(QStringLiteral("增加一张单"), "appendBitBtn");
    deleteBitBtn1 = button(QStringLiteral("删除本单"), "deleteBitBtn1");
    out_dateBitBtn = button(QStringLiteral("导出数据"), "out_dateBitBtn");
    in_dataBitBtn = button(QStringLiteral("导入数据"), "in_dataBitBtn");
    helpBitBtn = button(QStringLiteral("帮助"), "helpBitBtn");
    printBitBtn = button(QStringLiteral("打印"), "printBitBtn");
    BitBtn1 = button(QStringLiteral("退出"), "BitBtn1");
    for (QPushButton* b : {okBitBtn, ok2BitBtn, addBitBtn, deleteBitBtn, appendBitBtn, deleteBitBtn1, out_dateBitBtn})
        row1->addWidget(b);
    for (QPushButton* b : {firstBitBtn, priorSpeedButton, nextBitBtn, lastBitBtn, in_dataBitBtn, printBitBtn, helpBitBtn, BitBtn1})
        row2->addWidget(b);
    row1->addStretch();
    row2->addStretch();
    layout->addLayout(row1);
    layout->addLayout(row2);
    bindQuit(BitBtn1);

    // Has no table name yet; activate sets it once workName_ is known.
    work = new db::Table(db::Connection::main(), QString(), this);
    connect(select1BitBtn, &QPushButton::clicked, this, &TBOMForm::select1BitBtnClick);
    connect(selectBitBtn, &QPushButton::clicked, this, &TBOMForm::selectBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &TBOMForm::okBitBtnClick);
    connect(ok2BitBtn, &QPushButton::clicked, this, &TBOMForm::ok2BitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, &TBOMForm::addBitBtnClick);
    connect(deleteBitBtn, &QPushButton::clicked, this, &TBOMForm::deleteBitBtnClick);
    connect(firstBitBtn, &QPushButton::clicked, this, &TBOMForm::firstBitBtnClick);
    connect(priorSpeedButton, &QPushButton::clicked, this, &TBOMForm::priorSpeedButtonClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &TBOMForm::nextBitBtnClick);
    connect(lastBitBtn, &QPushButton::clicked, this, &TBOMForm::lastBitBtnClick);
    connect(appendBitBtn, &QPushButton::clicked, this, &TBOMForm::appendBitBtnClick);
    connect(deleteBitBtn1, &QPushButton::clicked, this, &TBOMForm::deleteBitBtn1Click);
    connect(out_dateBitBtn, &QPushButton::clicked, this, &TBOMForm::out_dateBitBtnClick);
    connect(in_dataBitBtn, &QPushButton::clicked, this, &TBOMForm::in_dataBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &TBOMForm::printBitBtnClick);
    connect(helpBitBtn, &QPushButton::clicked, this, [] {
        TremarksForm notes;
        ui::showModal(notes);
    });
    connect(DBGrid1, &ui::DataGrid::gridDoubleClicked, this, &TBOMForm::addComponents);
    // 原商品代码 decides what the work table shows and whether it can be saved.
    connect(wzdmEdit, &QLineEdit::textChanged, this, [this](const QString& code) {
        okBitBtn->setEnabled(mayChange_ && !code.isEmpty());
        if (!code.isEmpty())
            loadBill(code);
    });
    // A change to the quantity or either price recalculates both amounts of the component.
    for (const char* f : {"wz_num", "in_price", "show_price"})
        work->onFieldChange(QString::fromLatin1(f), [this](db::Table& t) { amountsChanged(t); });
    // The pairs are the factors of the two amounts: quantity with purchase price, and quantity
    // with sales price.
    DBGrid1->setNumberCheck(QStringLiteral("请输入数字"), {{{QStringLiteral("wz_num"), QStringLiteral("in_price")}},
                                                         {{QStringLiteral("wz_num"), QStringLiteral("show_price")}}});
    resize(900, 560);
}

// The grid lets go of the work table before it is closed, while both objects still exist.
TBOMForm::~TBOMForm()
{
    DBGrid1->setDataset(nullptr);
    work->close();
}

// Starts the window afresh: rights first, then the work table, then the product list, and last the
// first bill. Each step uses what the one before it set up, so showProduct must stay at the end.
void TBOMForm::activate()
{
    mayChange_ = mayChange(QStringLiteral("bom"));
    for (QPushButton* b : {okBitBtn, ok2BitBtn, addBitBtn, deleteBitBtn, deleteBitBtn1, in_dataBitBtn})
        b->setEnabled(mayChange_);
    DBGrid1->setDataset(nullptr);
    work->close();
    try {
        conn().exec(QStringLiteral("delete from bomtemp"));
    } catch (const db::Error&) {
    }
    // The work table is requested while workName_ is empty; later activations use the same one
    // again. If none can be had, the method returns before anything tries to open it.
    if (workName_.isEmpty() && !grobalsForm->tonewtable(QStringLiteral("bomtemp"), workName_)) {
        ui::inform(kDbError);
        return;
    }
    work->setTableName(workName_);
    reopenWork();
    products_.clear();
    try {
        // Products are listed in the order of their first stored row, not by code. With rows B, A,
        // B in _rid order the list is B, A.
        QSqlQuery q = conn().run(QStringLiteral("select code from bom group by code order by min(_rid)"));
        while (q.next())
            products_ << q.value(0).toString();
        // Tells whether bom held rows at activation. Export and print test this value and not the
        // table itself.
        hadRows_ = conn().scalar(QStringLiteral("select count(*) from bom")).toInt() > 0;
    } catch (const db::Error&) {
        ui::inform(kDbError);
    }
    wzmcEdit->clear();
    remarksEdit->clear();
    // Stays disabled when there is no product; showProduct enables it again for a code that is not
    // empty, if the right allows.
    okBitBtn->setEnabled(false);
    if (!products_.isEmpty())
        showProduct(0);
}

// Reads the work table again and shows it. The grid is detached while the table is closed and
// opened, and the columns are set after the dataset is attached again. Both the table and the grid
// take their read-only state from mayChange_.
void TBOMForm::reopenWork()
{
    DBGrid1->setDataset(nullptr);
    work->close();
    work->open();
    work->setReadOnly(!mayChange_);
    DBGrid1->setDataset(work);
    DBGrid1->setColumns({{QStringLiteral("wz_code"), QStringLiteral("部件代码"), 12},
                         {QStringLiteral("wz_name"), QStringLiteral("部件名称"), 14},
                         {QStringLiteral("wz_type"), QStringLiteral("规格/型号"), 12},
                         {QStringLiteral("wz_unit"), QStringLiteral("单位"), 6},
                         {QStringLiteral("wz_num"), QStringLiteral("数量"), 8},
                         {QStringLiteral("in_price"), QStringLiteral("参考进价"), 8},
                         {QStringLiteral("in_money"), QStringLiteral("进货金额"), 8, true, true},
                         {QStringLiteral("show_price"), QStringLiteral("参考售价"), 8},
                         {QStringLiteral("show_money"), QStringLiteral("售价金额"), 8, true, true}});
    DBGrid1->setReadOnly(!mayChange_);
}

// Replaces the work rows with the stored bill of the product, so edits that were not saved are
// dropped. A product without a bill leaves an empty table. The table is reopened after an error
// too, so the grid shows what it really holds.
void TBOMForm::loadBill(const QString& product)
{
    try {
        conn().exec(QStringLiteral("delete from %1").arg(workName_));
        // The same column list stands on both sides, which keeps values and columns in step.
        // Reading by _rid hands the rows over in the order they were stored.
        conn().exec(QStringLiteral("insert into %1(%2) select %2 from bom where code = ? order by _rid").arg(workName_, kComponents),
                    {product});
    } catch (const db::Error&) {
        ui::inform(kDbError);
    }
    reopenWork();
}

// The name box joins name and shape with three spaces: Box and 10x5 give "Box   10x5". The remark
// is that of the bill's first row. Both boxes are cleared first, so an unknown product leaves them
// empty.
void TBOMForm::fillProductBoxes(const QString& product, QLineEdit* name, QLineEdit* remark)
{
    name->clear();
    remark->clear();
    try {
        QSqlQuery q = conn().run(QStringLiteral("select name, shape from wzdm where code = ?"), {product});
        if (q.next())
            name->setText(q.value(0).toString() + QStringLiteral("   ") + q.value(1).toString());
        QSqlQuery r = conn().run(QStringLiteral("select remark from bom where code = ? order by _rid limit 1"), {product});
        if (r.next())
            remark->setText(r.value(0).toString());
    } catch (const db::Error&) {
    }
}

void TBOMForm::showProduct(int index)
{
    current_ = index;
    // An index outside the list gives an empty text and does not fail.
    const QString product = products_.value(index);
    {
        // The box's own handler loads the bill once.
        const QSignalBlocker block(wzdmEdit);
        wzdmEdit->setText(product);
    }
    // With the signals of the box blocked its handler does not run, so the button is set here by
    // the same rule.
    okBitBtn->setEnabled(mayChange_ && !product.isEmpty());
    fillProductBoxes(product, wzmcEdit, remarksEdit);
    loadBill(product);
}

void TBOMForm::firstBitBtnClick()
{
    if (products_.isEmpty())
        return ui::inform(QStringLiteral("没有BOM单"));
    showProduct(0);
}

void TBOMForm::lastBitBtnClick()
{
    if (products_.isEmpty())
        return ui::inform(QStringLiteral("没有BOM单"));
    showProduct(int(products_.size()) - 1);
}

// On the first bill the message is followed by loading that bill again. qMax turns a negative
// current_ into index 0.
void TBOMForm::priorSpeedButtonClick()
{
    if (current_ <= 0) {
        ui::inform(QStringLiteral("这是第一张单"));
        if (!products_.isEmpty())
            showProduct(qMax(current_, 0));
        return;
    }
    showProduct(current_ - 1);
}

void TBOMForm::nextBitBtnClick()
{
    if (products_.isEmpty())
        return ui::inform(QStringLiteral("没有BOM单"));
    // With three products the last index is 2, so the message comes at 2 and the step forward is
    // taken from 0 or 1.
    if (current_ >= int(products_.size()) - 1)
        return ui::inform(QStringLiteral("这是最后一张单"));
    showProduct(current_ + 1);
}

// Only the first picked article counts. Picking none empties the code box, whose handler then
// disables the save button and leaves the work rows alone.
void TBOMForm::select1BitBtnClick()
{
    wzmcEdit->clear();
    remarksEdit->clear();
    const QStringList chosen = pickArticles(os::readFirstLine(os::workFile(QStringLiteral("code1.txt"))));
    const QString product = chosen.value(0);
    wzdmEdit->setText(product);
    fillProductBoxes(product, wzmcEdit, remarksEdit);
    // Setting the text the box already holds emits no textChanged, so picking the shown product
    // again needs this call to reload its bill.
    if (!product.isEmpty())
        loadBill(product);
}

// Prepares a copy of the bill under another code. Clearing the original code disables its save
// button, but the handler loads nothing for an empty code, so the work rows stay and
// ok2BitBtnClick can store them for the new product.
void TBOMForm::selectBitBtnClick()
{
    wzmcEdit->clear();
    remarksEdit->clear();
    wzdmEdit->clear();
    const QStringList chosen = pickArticles(os::readFirstLine(os::workFile(QStringLiteral("code1.txt"))));
    wzdm_newEdit->setText(chosen.value(0));
    fillProductBoxes(chosen.value(0), wzmc_newEdit, remarks_newEdit);
}

// Asks the database and not the grid, so a row that has not been stored yet is not counted.
bool TBOMForm::inWork(const QString& component) const
{
    return conn().scalar(QStringLiteral("select count(*) from %1 where wz_code = ?").arg(workName_), {component}).toInt() > 0;
}

void TBOMForm::addComponents()
{
    if (!mayChange_)
        return;
    // One empty line, no warehouse: the picker shows each article's stock
    // in the first warehouse holding it, whatever a document wrote last.
    const QStringList codes = pickArticles(QStringLiteral(""));
    if (codes.isEmpty()) {
        ui::inform(QStringLiteral("你没有选择商品"));
        return;
    }
    // The first code goes into the row under the cursor, which becomes that
    // component and keeps its quantity; the others into new rows. A new row
    // (增加部件) or an empty table takes every code as a new row.
    qint64 target = -1;
    // Without a current stored row target stays -1, and the codes below all go into new rows.
    if (!work->isEmpty() && work->state() != db::DatasetState::Insert && work->currentIndex() >= 0)
        target = work->rowIdAt(work->currentIndex());
    for (const QString& code : codes) {
        // A refused code does not use up the target. If A and B are picked and A is already in the
        // bill, B goes into the row under the cursor.
        if (inWork(code)) {
            ui::inform(code + QStringLiteral("数据重复,不能存盘"));
            continue;
        }
        try {
            if (target >= 0) {
                // The row is found by _rid because its component code is the very value being
                // replaced.
                conn().exec(QStringLiteral("update %1 set wz_code = ? where _rid = ?").arg(workName_), {code, target});
                // Has to run before the select below, which reads the prices of the new component
                // from the row.
                grobalsForm->seekwzdm_bom(workName_, QStringLiteral("wz_code"), code);
                // Its amounts follow the new component's prices at once
                // rather than keep the replaced one's.
                QSqlQuery q = conn().run(
                    QStringLiteral("select wz_num, in_price, show_price from %1 where _rid = ?").arg(workName_), {target});
                // A row without a quantity has nothing to multiply, so its amounts are left as
                // they are.
                if (q.next() && !q.value(0).isNull()) {
                    const double num = q.value(0).toDouble();
                    conn().exec(QStringLiteral("update %1 set in_money = ?, show_money = ? where _rid = ?").arg(workName_),
                                {helpers::round2(num * q.value(1).toDouble()), helpers::round2(num * q.value(2).toDouble()),
                                 target});
                }
                // The row is taken now; the remaining codes are inserted.
                target = -1;
                continue;
            }
            // Just the code is stored here; the call after the try block looks the article up for
            // the new row.
            conn().exec(QStringLiteral("insert into %1(wz_code) values(?)").arg(workName_), {code});
        } catch (const db::Error&) {
            ui::inform(kDbError);
            continue;
        }
        grobalsForm->seekwzdm_bom(workName_, QStringLiteral("wz_code"), code);
    }
    // The rows were written by SQL, so the grid shows them after this.
    reopenWork();
}

// Writes quantity, prices and both amounts straight to the work table, then throws away the
// pending edit and reads the stored row back. Quantity 4 with prices 2.5 and 3 gives amounts of 10
// and 12. The row is found by wz_code, which relies on a component occurring once in a bill; the
// picker and the import both refuse a code that is already there.
void TBOMForm::amountsChanged(db::Table& t)
{
    const QString code = t.field(QStringLiteral("wz_code")).asString();
    const double num = t.field(QStringLiteral("wz_num")).asDouble();
    const double inPrice = t.field(QStringLiteral("in_price")).asDouble();
    const double showPrice = t.field(QStringLiteral("show_price")).asDouble();
    try {
        conn().exec(QStringLiteral("update %1 set wz_num = ?, in_price = ?, show_price = ?, in_money = ?, show_money = ? "
                                   "where wz_code = ?")
                        .arg(workName_),
                    {num, inPrice, showPrice, helpers::round2(num * inPrice), helpers::round2(num * showPrice), code});
    } catch (const db::Error&) {
        // Leaves before the discard, so the typed values stay in the grid when the update fails.
        return;
    }
    t.discardEditsAndReopen();
}

// Opens a new row in the dataset. The picker checks for this Insert state and then does not take
// the cursor row as its target.
void TBOMForm::addBitBtnClick()
{
    if (!mayChange_)
        return;
    try {
        work->append();
    } catch (const db::Error& e) {
        ui::inform(e.text());
    }
    DBGrid1->setFocus();
}

void TBOMForm::deleteBitBtnClick()
{
    if (!mayChange_ || work->isEmpty())
        return;
    const QString code = work->field(QStringLiteral("wz_code")).asString();
    const double num = work->field(QStringLiteral("wz_num")).asDouble();
    // A quantity other than 0 is passed along with the code to pick the row; a quantity that reads
    // as 0 leaves the code alone as the key.
    const bool done = num != 0 ? grobalsForm->deletefromtable4(workName_, QStringLiteral("wz_code"), code, QStringLiteral("wz_num"), num)
                               : grobalsForm->deletefromtable3(workName_, QStringLiteral("wz_code"), code);
    if (!done)
        ui::inform(kDbError);
    reopenWork();
}

// Brings a pending grid edit to an end before the work table is copied by SQL, which sees stored
// rows only. False means the edit was refused and its message shown, so callers stop there.
bool TBOMForm::settleWork()
{
    try {
        work->settle();
        return true;
    } catch (const db::Error& e) {
        ui::inform(e.text());
        return false;
    }
}

// Deletes the product's stored rows and inserts the work rows under its code, in one save unit. A
// product that already has a bill gets it replaced, also when the code came from the new product
// box. After an error the unit is marked failed, commit returns false and the message is shown.
bool TBOMForm::saveAs(const QString& product)
{
    // The bill is replaced whole or not at all.
    db::SaveUnit unit(conn());
    try {
        conn().exec(QStringLiteral("delete from bom where code = ?"), {product});
        // The product code is the single bound value; the other columns, the remark included, are
        // copied from the work table in _rid order.
        conn().exec(QStringLiteral("insert into bom(code, %1) select ?, %1 from %2 order by _rid").arg(kComponents, workName_),
                    {product});
    } catch (const db::Error&) {
        unit.fail();
    }
    if (!unit.commit()) {
        ui::inform(kDbError);
        return false;
    }
    return true;
}

// True when the bill was stored. Settling comes before the empty test, so a pending row is decided
// first. An empty bill is refused because saveAs would delete the stored one and put nothing in
// its place.
bool TBOMForm::okBitBtnClick()
{
    if (!mayChange_)
        return false;
    if (wzdmEdit->text().isEmpty()) {
        ui::inform(QStringLiteral("原商品代码为空，不能存盘"));
        return false;
    }
    if (!settleWork())
        return false;
    if (work->isEmpty()) {
        ui::inform(QStringLiteral("没有商品，不能存盘"));
        return false;
    }
    return saveAs(wzdmEdit->text());
}

// Stores the work rows under the new code. The bill of the original product is not touched unless
// both codes are the same. A missing code or an empty bill returns false without a message, unlike
// the save of the original.
bool TBOMForm::ok2BitBtnClick()
{
    if (!mayChange_ || !settleWork() || work->isEmpty() || wzdm_newEdit->text().isEmpty())
        return false;
    return saveAs(wzdm_newEdit->text());
}

// Clears the way for a new bill. Emptying the code box disables the original's save button, and
// nothing in bom changes until a save.
void TBOMForm::appendBitBtnClick()
{
    wzdmEdit->clear();
    wzmcEdit->clear();
    remarksEdit->clear();
    try {
        conn().exec(QStringLiteral("delete from %1").arg(workName_));
    } catch (const db::Error&) {
    }
    reopenWork();
}

void TBOMForm::deleteBitBtn1Click()
{
    // An empty work table stops the delete before bom is reached.
    if (!mayChange_ || !settleWork() || work->isEmpty())
        return;
    // Removes the stored bill by the code in the box. The work rows are not touched by this.
    if (!grobalsForm->deletefromtable3(QStringLiteral("bom"), QStringLiteral("code"), wzdmEdit->text()))
        ui::inform(kDbError);
}

// Writes the component rows of the whole bom table, not just the bill on screen, and no column
// tells the product. Without rows at activation no file is written, but the closing message is
// still shown.
void TBOMForm::out_dateBitBtnClick()
{
    if (hadRows_) {
        QStringList lines{QStringLiteral("部件代码,部件名称,部件规格,单位,参考进价,数量,进价金额,参考售价,销售金额,备注")};
        // The order has to match the headings above and the field positions in in_dataBitBtnClick,
        // where the price is field 4 and the quantity field 5.
        const QStringList columns = QStringLiteral("wz_code,wz_name,wz_type,wz_unit,in_price,wz_num,in_money,show_price,show_money,remark")
                                        .split(QLatin1Char(','));
        try {
            QSqlQuery q = conn().run(QStringLiteral("select %1 from bom").arg(columns.join(QLatin1Char(','))));
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < columns.size(); ++i)
                    fields << db::FieldValue(q.value(i)).asString();
                lines << os::csvLine(fields, os::CsvLast::Rest);
            }
        } catch (const db::Error&) {
            ui::inform(kDbError);
        }
        // False ends the method without the message that the export is finished.
        if (!exportLines(this, lines))
            return;
    }
    ui::inform(QStringLiteral("数据导出完毕"));
}

// Fills the work table from a file laid out like the export. The rows reach bom when the bill is
// saved afterwards.
void TBOMForm::in_dataBitBtnClick()
{
    if (!mayChange_)
        return;
    try {
        conn().exec(QStringLiteral("delete from %1").arg(workName_));
    } catch (const db::Error&) {
    }
    if (const std::optional<QStringList> lines = importLines(this)) {
        // The heading is recognised by the column title that the export writes into its first
        // line; a file without it is refused before a row is read.
        if (lines->isEmpty() || !lines->first().contains(QStringLiteral("部件名称"))) {
            ui::inform(kBadFormat);
        } else {
            QStringList skipped;
            for (const QString& line : lines->mid(1)) {
                // Blank lines and others without a comma are passed over and not reported as
                // skipped.
                if (!line.contains(QLatin1Char(',')))
                    continue;
                // Ten fields are asked for because positions 0 to 9 are read below.
                QStringList f = splitFields(line, 10);
                // Empty numeric fields become 0 before conversion. The line "A,,,,2,3,6,,," gives
                // price 2, quantity 3, amount 6, and 0 for the sales price and its amount.
                for (int i : {4, 5, 6, 7, 8})
                    if (f[i].isEmpty())
                        f[i] = QStringLiteral("0");
                // A row needs a code, and the first row with a given code wins; later ones are
                // dropped without a report.
                if (f[0].isEmpty() || inWork(f[0]))
                    continue;
                try {
                    db::Connection& c = conn();
                    // The numbers are coerced by the columns of bom, the table they are copied to
                    // at the next save.
                    c.exec(QStringLiteral("insert into %1(wz_code, wz_name, wz_type, wz_unit, in_price, wz_num, in_money, "
                                          "show_price, show_money, remark) values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(workName_),
                           {f[0], f[1], f[2], f[3], c.coerce(QStringLiteral("bom"), QStringLiteral("in_price"), f[4]),
                            c.coerce(QStringLiteral("bom"), QStringLiteral("wz_num"), f[5]),
                            c.coerce(QStringLiteral("bom"), QStringLiteral("in_money"), f[6]),
                            c.coerce(QStringLiteral("bom"), QStringLiteral("show_price"), f[7]),
                            c.coerce(QStringLiteral("bom"), QStringLiteral("show_money"), f[8]), f[9]});
                } catch (const db::Error&) {
                    // A refused row is collected and the import goes on; reportSkipped receives
                    // the collected lines at the end.
                    skipped << line;
                }
            }
            reportSkipped(skipped);
        }
    }
    reopenWork();
    ui::inform(QStringLiteral("数据导入完毕"));
}

// Prints from the work table, with the product code, name and remark taken from their boxes. The
// test for data is hadRows_, so it answers for bom as it was at activation.
void TBOMForm::printBitBtnClick()
{
    if (!hadRows_) {
        ui::inform(QStringLiteral("没有数据, 不能打印"));
        return;
    }
    // An untouched new row is no component: neither saved nor printed.
    if (work->blankNewRow())
        work->cancel();
    // What is printed is saved first, where it may be.
    if (okBitBtn->isEnabled())
        okBitBtnClick();
    TbomprintForm form(work, wzdmEdit->text(), wzmcEdit->text(), remarksEdit->text());
    form.preview(this);
}
