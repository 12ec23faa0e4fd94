/*
 * Finds articles by a text contained in any of several columns and lets the operator step through
 * the matches, correct one or delete it. findBitBtnClick fills result, which feeds both the grid
 * and, through showMatch, the boxes. shownRow_ holds the row id of the article in the boxes, or -1
 * when there is none, and saving and deleting act on that id rather than on the typed code. blank
 * and showMatch are the two places that set it, together with the state of the save and delete
 * buttons.
 */
#include "wzdm_cx.h"

#include "articles.h"
#include "common.h"
#include "pickerwindow.h"
#include "recordwindow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TWzdm_cxform* Wzdm_cxform = nullptr;

namespace {

using namespace masterdata;

// These names are pasted into the SQL text, so they must remain fixed column names; only the
// searched text is bound as a value.
const QStringList kSearched{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("type"),
                            QStringLiteral("short"), QStringLiteral("shape"), QStringLiteral("txm_code"),
                            QStringLiteral("hw_code")};
// kRounded and kNumbers decide how saveBitBtnClick converts a box: rounded number, plain number
// or, for a column in neither list, text. A new numeric column has to be put in one of them.
const QStringList kRounded{QStringLiteral("num2"), QStringLiteral("ck_inprice"), QStringLiteral("ck_show"),
                           QStringLiteral("pf_show")};
const QStringList kNumbers{QStringLiteral("alarm_point"), QStringLiteral("rate_in"), QStringLiteral("rate_show"),
                           QStringLiteral("rate_jg"), QStringLiteral("alarm_point_hight")};

}  // namespace

// The order of the edit and combo calls fixes both the place of a box in the form and the order of
// the columns in the update statement, as both follow boxes_.
TWzdm_cxform::TWzdm_cxform(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("商品名称  "));
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("findEdit"));
    findBitBtn = new QPushButton(QStringLiteral("开始查找"), this);
    findBitBtn->setObjectName(QStringLiteral("findBitBtn"));
    search->addWidget(new QLabel(QStringLiteral("查找"), this));
    search->addWidget(findEdit, 1);
    search->addWidget(findBitBtn);
    layout->addLayout(search);
    form_ = new QGridLayout;
    layout->addLayout(form_);

    wzdmEdit = edit(QStringLiteral("商品代码"), "wzdmEdit", QStringLiteral("code"));
    wzmcEdit = edit(QStringLiteral("商品名称"), "wzmcEdit", QStringLiteral("name"));
    shortEdit = edit(QStringLiteral("商品简称"), "shortEdit", QStringLiteral("short"));
    shapeEdit = edit(QStringLiteral("商品型号"), "shapeEdit", QStringLiteral("shape"));
    unitEdit = edit(QStringLiteral("计量单位"), "unitEdit", QStringLiteral("units"));
    addressEdit = edit(QStringLiteral("商品产地"), "addressEdit", QStringLiteral("area"));
    priceEdit = edit(QStringLiteral("参考进价"), "priceEdit", QStringLiteral("ck_inprice"));
    showEdit = edit(QStringLiteral("参考零售价"), "showEdit", QStringLiteral("ck_show"));
    alarm_pointEdit = edit(QStringLiteral("库存下限告警点"), "alarm_pointEdit", QStringLiteral("alarm_point"));
    rate_showEdit = edit(QStringLiteral("销售折扣"), "rate_showEdit", QStringLiteral("rate_show"));
    rate_inEdit = edit(QStringLiteral("进货税率"), "rate_inEdit", QStringLiteral("rate_in"));
    informationEdit = edit(QStringLiteral("供货信息"), "informationEdit", QStringLiteral("information"));
    commentEdit = edit(QStringLiteral("用户注解"), "commentEdit", QStringLiteral("comment"));
    wzdmlBox = combo(QStringLiteral("商品类别"), "wzdmlBox", QStringLiteral("type"));
    txm_codeedit = edit(QStringLiteral("条形码"), "txm_codeedit", QStringLiteral("txm_code"));
    pz_codeEdit = edit(QStringLiteral("批准文号"), "pz_codeEdit", QStringLiteral("pz_code"));
    drugEdit = edit(QStringLiteral("剂型"), "drugEdit", QStringLiteral("drug"));
    trademarkEdit = edit(QStringLiteral("商标"), "trademarkEdit", QStringLiteral("trademark"));
    termEdit = edit(QStringLiteral("有效期"), "termEdit", QStringLiteral("term"));
    productionEdit = edit(QStringLiteral("生产厂家"), "productionEdit", QStringLiteral("production"));
    Alarm_point_hightEdit = edit(QStringLiteral("库存上限告警点"), "Alarm_point_hightEdit", QStringLiteral("alarm_point_hight"));
    rate_jgEdit = edit(QStringLiteral("加工单价"), "rate_jgEdit", QStringLiteral("rate_jg"));
    // The empty column name marks a box with nothing stored behind it: it is shown blank and left
    // out of the update.
    produce_phEdit = edit(QStringLiteral("生产批号"), "produce_phEdit", QString());
    pf_showEdit = edit(QStringLiteral("参考批发价"), "pf_showEdit", QStringLiteral("pf_show"));
    hw_codeEdit = edit(QStringLiteral("货位"), "hw_codeEdit", QStringLiteral("hw_code"));
    units2Box = combo(QStringLiteral("计量单位2"), "units2Box", QStringLiteral("units2"));
    num2Edit = edit(QStringLiteral("单位换算"), "num2Edit", QStringLiteral("num2"));

    auto* buttons = new QHBoxLayout;
    // Auto-default is switched off so that Enter pressed in a box of a dialog does not set off one
    // of these buttons, 删除 among them.
    auto button = [this, buttons](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    firstBitBtn = button(QStringLiteral("第一条"), "firstBitBtn");
    priorBitBtn = button(QStringLiteral("上一条"), "priorBitBtn");
    nextBitBtn = button(QStringLiteral("下一条"), "nextBitBtn");
    lastBitBtn = button(QStringLiteral("最后一条"), "lastBitBtn");
    saveBitBtn = button(QStringLiteral("存盘"), "saveBitBtn");
    addBitBtn = button(QStringLiteral("增加"), "addBitBtn");
    printBitBtn = button(QStringLiteral("打印"), "printBitBtn");
    deleteBitBtn = button(QStringLiteral("删除"), "deleteBitBtn");
    quitBitBtn = button(QStringLiteral("退出"), "quitBitBtn");
    cancelBitBtn = button(QStringLiteral("取消"), "cancelBitBtn");
    buttons->addStretch();
    layout->addLayout(buttons);
    // 增加 and 打印 do nothing in this window.
    addBitBtn->setEnabled(false);
    printBitBtn->setEnabled(false);
    bindQuit(quitBitBtn);
    bindQuit(cancelBitBtn);

    // One query object serves the window for its whole life; each search closes it and opens it
    // again with new SQL.
    result = new db::Query(db::Connection::main(), this);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    layout->addWidget(DBGrid1, 1);

    connect(findBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::findBitBtnClick);
    connect(saveBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::saveBitBtnClick);
    connect(deleteBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::deleteBitBtnClick);
    connect(firstBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::firstBitBtnClick);
    connect(priorBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::priorBitBtnClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::nextBitBtnClick);
    connect(lastBitBtn, &QPushButton::clicked, this, &TWzdm_cxform::lastBitBtnClick);
    // The row signal can also come while the grid is being detached or given an empty result, when
    // there is no current record to read. The guard keeps showMatch to its precondition.
    connect(DBGrid1->datasetModel(), &ui::DatasetModel::currentRowChanged, this, [this] {
        if (result->active() && !result->isEmpty())
            showMatch();
    });
    connect(wzdmlBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->WzdmlADOTable, QStringLiteral("name"), wzdmlBox); });
    connect(units2Box, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->unitsADOTable, QStringLiteral("units"), units2Box); });
    resize(900, 640);
}

// Both objects are children of the window, and Qt deletes children only after this body has run.
// Without the detaching, the grid could still point at a query already destroyed.
TWzdm_cxform::~TWzdm_cxform()
{
    // The grid lets go of the result before it goes.
    DBGrid1->setDataset(nullptr);
}

// Places a captioned box by the number of boxes made so far, three to a row, each taking a label
// column and a box column. unitEdit is the fifth, so n is 4: row 1, label in column 2, box in
// column 3. The count has to be read before the append.
QLineEdit* TWzdm_cxform::edit(const QString& caption, const char* name, const QString& column)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    const int n = int(boxes_.size());
    form_->addWidget(new QLabel(caption, this), n / 3, (n % 3) * 2);
    form_->addWidget(e, n / 3, (n % 3) * 2 + 1);
    boxes_.append({e, column});
    return e;
}

// Shares boxes_ with edit and so continues the same numbering. wzdmlBox comes after thirteen
// edits, so n is 13, which gives row 4, label in column 2 and box in column 3.
ui::ComboBox* TWzdm_cxform::combo(const QString& caption, const char* name, const QString& column)
{
    auto* c = new ui::ComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    const int n = int(boxes_.size());
    form_->addWidget(new QLabel(caption, this), n / 3, (n % 3) * 2);
    form_->addWidget(c, n / 3, (n % 3) * 2 + 1);
    boxes_.append({c, column});
    return c;
}

// Brings the window back to a state without a match, so nothing can be saved or deleted until a
// search or a step shows an article.
void TWzdm_cxform::activate()
{
    for (QWidget* w : std::initializer_list<QWidget*>{findEdit, wzmcEdit, shortEdit, unitEdit, addressEdit,
                                                      informationEdit, commentEdit, trademarkEdit, productionEdit,
                                                      drugEdit, produce_phEdit, pz_codeEdit})
        grobalsForm->imefirst(w);
    mayChange_ = mayChange(QStringLiteral("wzdm"));
    blank();
    findEdit->clear();
}

// The first loop puts blankNumber's text into every box that has a column, and the lines after it
// empty the text boxes again. Prices, rates and alarm points therefore keep their numeric blank.
// num2Edit is emptied as well, although its column is numeric.
void TWzdm_cxform::blank()
{
    for (const Box& b : boxes_)
        setBoxText(b.box, b.column.isEmpty() ? QString() : articles::blankNumber(b.column));
    // Text columns are blank; blankNumber answers for numeric ones only.
    for (QLineEdit* e : {wzdmEdit, wzmcEdit, shortEdit, shapeEdit, unitEdit, addressEdit, informationEdit, commentEdit,
                         txm_codeedit, pz_codeEdit, drugEdit, trademarkEdit, termEdit, productionEdit, hw_codeEdit})
        e->clear();
    wzdmlBox->setText(QString());
    units2Box->setText(QString());
    num2Edit->clear();
    setKeysReadOnly(false);
    // -1 is the mark for no match; saveBitBtnClick, deleteBitBtnClick and shownCode all test for a
    // value below 0.
    shownRow_ = -1;
    saveBitBtn->setEnabled(false);
    deleteBitBtn->setEnabled(false);
}

// Locks the boxes against typing only. saveBitBtnClick still writes them back along with the rest,
// with the text showMatch put there.
void TWzdm_cxform::setKeysReadOnly(bool on)
{
    for (QLineEdit* e : {wzdmEdit, wzmcEdit, shortEdit, shapeEdit, unitEdit, txm_codeedit})
        e->setReadOnly(on);
}

// Copies the current record of result into the boxes and makes it the target of saving and
// deleting. The callers make sure that result is open and has a record.
void TWzdm_cxform::showMatch()
{
    for (const Box& b : boxes_)
        setBoxText(b.box, b.column.isEmpty() ? QString() : result->field(b.column).asString());
    // A column stored empty appears as 0 here, and the next save stores that 0.
    for (QLineEdit* e : {num2Edit, Alarm_point_hightEdit, alarm_pointEdit, rate_inEdit, rate_jgEdit})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // An empty or zero rate is shown as 100. A stored 0 thus becomes 100 in the box, and a save
    // writes 100 even if the operator did not touch it.
    if (rate_showEdit->text().isEmpty() || articles::number(rate_showEdit->text()) == 0)
        rate_showEdit->setText(QStringLiteral("100"));
    // An article that has a code gets its identifying boxes locked; one stored without a code
    // stays writable so that it can be given one.
    setKeysReadOnly(!wzdmEdit->text().isEmpty());
    // Taken at the moment of showing, so later edits in the boxes cannot change which row is
    // meant.
    shownRow_ = result->rowIdAt(result->currentIndex());
    saveBitBtn->setEnabled(mayChange_);
    deleteBitBtn->setEnabled(mayChange_);
}

// Looks the code up by row id instead of trusting the box, whose text may be out of date. A null
// answer means there is no code to act on.
QVariant TWzdm_cxform::shownCode() const
{
    return shownRow_ < 0 ? QVariant() : storedAt(QStringLiteral("wzdm"), QStringLiteral("code"), shownRow_);
}

void TWzdm_cxform::findBitBtnClick()
{
    const QString text = findEdit->text();
    if (text.isEmpty()) {
        ui::inform(QStringLiteral("请输入要查找的代码"));
        return;
    }
    // An empty article table: nothing to search, and nothing is said.
    try {
        // A null scalar means that the table gave no row. If this probe itself fails, the search
        // below still runs and reports the error.
        if (db::Connection::main()->scalar(QStringLiteral("select 1 from wzdm limit 1")).isNull())
            return;
    } catch (const db::Error&) {
    }
    // The grid must let go of the query before it is closed and reopened, or it would be showing
    // rows that are being replaced.
    DBGrid1->setDataset(nullptr);
    result->close();
    QStringList parts;
    QVariantList values;
    // Both the text and the column are put in upper case, so the search ignores case. The same
    // pattern is added once for each column, because every question mark takes a value of its own:
    // seven columns, seven values.
    const QString pattern = db::Dialect::containsPattern(text.toUpper());
    for (const QString& c : kSearched) {
        parts << QStringLiteral("upper(%1) like ? escape '\\'").arg(c);
        values << pattern;
    }
    try {
        result->setSql(QStringLiteral("select * from wzdm where ") + parts.join(QStringLiteral(" or ")));
        result->setValues(values);
        result->open();
    } catch (const db::Error&) {
        ui::inform(kDbError);
        grobalsForm->error_db(QStringLiteral("wzdm"));
        // Closing makes the test below take its else branch, so the form is blanked and shownRow_
        // no longer names a match from an earlier search.
        result->close();
    }
    DBGrid1->setDataset(result);
    if (result->active() && !result->isEmpty()) {
        result->first();
        showMatch();
    } else {
        blank();
        ui::inform(QStringLiteral("没有符合条件的数据"));
    }
}

bool TWzdm_cxform::saveBitBtnClick()
{
    const QString code = wzdmEdit->text();
    // Only the match shown is corrected: a code typed into the blank form
    // names an article the operator never opened.
    if (!mayChange_ || code.isEmpty() || shownRow_ < 0)
        return false;
    // A text that is no number is refused, not stored as 0.
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {priceEdit, "请输入正确的参考进价"},   {showEdit, "请输入正确的参考零售价"},
        {alarm_pointEdit, "请输入正确的库存告警点"}, {rate_inEdit, "请输入正确的预定税率"},
        {rate_showEdit, "请输入正确的预定折扣"}, {rate_jgEdit, "请输入正确的加工价格"},
    };
    // Collects every failure instead of stopping at the first. The lambda refers to locals of this
    // function, so it must not be kept beyond the call to saveKeyed.
    const auto checks = [&] {
        QStringList failures;
        for (const auto& [box, message] : numbers)
            if (!articles::isNumberOrEmpty(box->text()))
                failures << QString::fromUtf8(message);
        failures << articles::otherNumberChecks({{Alarm_point_hightEdit, articles::Upper},
                                                  {pf_showEdit, articles::Wholesale},
                                                  {num2Edit, articles::Factor}});
        // The code box is writable for an article stored without a code
        // only: it must not take another article's.
        if (takenByAnother(QStringLiteral("wzdm"), QStringLiteral("code"), code, shownRow_))
            failures << QStringLiteral("商品代码重复,请重新输入");
        return failures;
    };

    // sets and values grow together, one entry each per column, because the question marks are
    // matched by position. Skipping a box has to skip both.
    QStringList sets;
    QVariantList values;
    for (const Box& b : boxes_) {
        if (b.column.isEmpty())
            continue;
        // A null text is replaced by an empty one further down, so a text column is never given a
        // null string to bind.
        const QString text = boxText(b.box);
        sets << b.column + QStringLiteral("=?");
        if (kRounded.contains(b.column))
            values << articles::round4(articles::number(text));
        else if (kNumbers.contains(b.column))
            values << articles::number(text);
        else
            values << (text.isNull() ? QStringLiteral("") : text);
    }
    // The row id goes last, as the where clause holds the last question mark. The 27 boxes less
    // the one without a column give 26 assignments, so 27 values are bound.
    values << shownRow_;
    // Three outcomes are kept apart: -1 if the update never ran or threw, 0 if no row has this id
    // any more, and a positive number if the article was written.
    int written = -1;
    const KeyedSave saved = saveKeyed(QStringLiteral("wzdm"), checks, [&] {
        written = db::Connection::main()->exec(
            QStringLiteral("update wzdm set %1 where _rid=?").arg(sets.join(QLatin1Char(','))), values);
        return written > 0;
    });
    // An article deleted meanwhile is not written again.
    if (!saved.told(written))
        return false;
    // Repeats the search so that grid and boxes show what is now stored. It ends on the first
    // match, which need not be the article just saved.
    findBitBtnClick();
    return true;
}

void TWzdm_cxform::deleteBitBtnClick()
{
    if (!mayChange_ || !result->active() || result->isEmpty() || shownRow_ < 0)
        return;
    if (!ui::confirm(kConfirmDelete))
        return;
    // Read from the table after the confirmation, so a row that vanished while the question was
    // open is reported instead of being passed on for deletion.
    const QVariant code = shownCode();
    if (code.isNull()) {
        ui::inform(db::kRowGone);
        return;
    }
    // The lambda answers with a reason to refuse, or an empty string when the code is unused. The
    // same convention holds for refusal: empty means that nothing stood in the way.
    const QString refusal = deleteUnlessUsed(QStringLiteral("wzdm"), QStringLiteral("code"), code.toString(), [&code] {
        return articles::used(code.toString()) ? QStringLiteral("该代码已经使用过，不能删除") : QString();
    });
    if (!refusal.isEmpty()) {
        ui::inform(refusal);
        return;
    }
    close();
}

// With no matches to go to, the form is blanked, which also disables saving and deleting.
void TWzdm_cxform::firstBitBtnClick()
{
    if (!result->active() || result->isEmpty())
        return blank();
    result->first();
    showMatch();
}

void TWzdm_cxform::lastBitBtnClick()
{
    if (!result->active() || result->isEmpty())
        return blank();
    result->last();
    showMatch();
}

void TWzdm_cxform::priorBitBtnClick()
{
    // An index of 0 or less covers both the first record and the lack of a current one.
    if (!result->active() || result->currentIndex() <= 0) {
        ui::inform(QStringLiteral("这是第一条记录"));
        return;
    }
    result->prior();
    showMatch();
}

void TWzdm_cxform::nextBitBtnClick()
{
    // With 5 matches the last index is 4, so the message comes from 4 on. An empty result gives a
    // limit of -1, which an index of 0 or -1 already reaches.
    if (!result->active() || result->currentIndex() >= result->recordCount() - 1) {
        ui::inform(QStringLiteral("这是最后一条记录"));
        return;
    }
    result->next();
    // Called explicitly, so the boxes follow the step whether or not the grid reports a row
    // change.
    showMatch();
}

// Plain Esc deletes while a match is shown and the user may change articles, and otherwise closes
// the window; the deletion still asks for confirmation. The event is accepted and not passed on,
// so the base class cannot react to the same key. Esc with a modifier goes to the base.
void TWzdm_cxform::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        if (deleteBitBtn->isEnabled())
            deleteBitBtn->click();
        else
            close();
        return;
    }
    ui::Window::keyPressEvent(e);
}
