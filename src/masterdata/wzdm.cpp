/*
 * Maintains the article table through a RecordWindow: boxes bound to columns, saving, deletion,
 * file exchange, printing and search. Showing a row ends in rowShown(), which fills in defaults,
 * locks the identifying boxes and decides whether deletion is offered. A new article passes
 * checks() before it is inserted, while a stored one goes through saveStored() with lighter checks
 * and an update; both take their values from valuesToStore(). Export and import share one field
 * table, so their column order agrees. The base class's adding_ and mayChange_ steer labels,
 * locking and the category choice.
 */
#include "wzdm.h"

#include "articles.h"
#include "common.h"
#include "wzdm_cx.h"
#include "wzdmprint.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/pinyin.h"
#include "shell/remarks.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QVBoxLayout>

TWzdmform* Wzdmform = nullptr;

namespace {

using namespace masterdata;

const QString kTable = QStringLiteral("wzdm");

// Title and column of each field of the exchange file; an empty flag marks
// the columns an import leaves alone.
struct ExchangeField {
    const char* title;
    const char* column;
    bool imported;
};
// The order is the file format: titles, the exported select and the imported fields all follow it,
// so moving an entry makes earlier files unreadable. The code must stay first, because
// importLine() takes the first field as the key. Five of the 33 fields, the average prices and the
// stock figures, are exported but not imported.
const ExchangeField kExchange[] = {
    {"商品代码", "code", true},           {"商品名称", "name", true},
    {"商品类别", "type", true},           {"商品简称", "short", true},
    {"商品规格", "shape", true},          {"计量单位", "units", true},
    {"商品产地", "area", true},           {"参考进价", "ck_inprice", true},
    {"进货均价", "jj_inprice", false},    {"参考售价", "ck_show", true},
    {"销售均价", "jj_show", false},       {"销售折扣", "rate_show", true},
    {"进货税率", "rate_in", true},        {"库存上限", "store_up", false},
    {"库存下限", "store_down", false},    {"库存下限告警点", "alarm_point", true},
    {"库存数量", "store_num", false},     {"供货信息", "information", true},
    {"用户注解", "comment", true},        {"条形码", "txm_code", true},
    {"批准文号", "pz_code", true},        {"商标", "trademark", true},
    {"剂型", "drug", true},               {"有效期", "term", true},
    {"生产厂家", "production", true},     {"库存上限告警点", "alarm_point_hight", true},
    {"生产批号", "produce_ph", true},     {"加工价格", "rate_jg", true},
    {"批发价", "pf_show", true},          {"货位", "hw_code", true},
    {"计量单位2", "units2", true},        {"单位换算", "num2", true},
    {"销售税率", "tax_rate_show", true},
};

// These columns get a number as their blank text and are converted from text in valuesToStore(). A
// column added here also needs a test in numberChecks(), or its text is converted unchecked.
// kRounded has to stay a subset, since rounding happens only while walking this list.
const QStringList kNumeric{QStringLiteral("ck_inprice"), QStringLiteral("ck_show"),   QStringLiteral("alarm_point"),
                           QStringLiteral("rate_show"),  QStringLiteral("rate_in"),   QStringLiteral("alarm_point_hight"),
                           QStringLiteral("rate_jg"),    QStringLiteral("num2"),      QStringLiteral("tax_rate_show")};
// Stored to four decimals.
const QStringList kRounded{QStringLiteral("num2"), QStringLiteral("ck_inprice"), QStringLiteral("ck_show")};

}  // namespace

// The order of the addEdit and addCombo calls is the order on screen, three pairs to a line, so
// code, name and short name share the first line. dm1 must exist already, since its table goes
// into the spec.
TWzdmform::TWzdmform(QWidget* parent)
    : masterdata::RecordWindow(
          {.caption = QStringLiteral("商品名称  "),
           .captionSuffix = ui::CaptionSuffix::None,
           .rightsKey = kTable,
           .table = dm1->wzdmADOTable,
           .keyColumn = QStringLiteral("code"),
           .parts = Navigation | AddButton | SaveButton | DeleteButton | Exchange | RefreshButton,
           .navigationEnds = NavigationEnds::StepsTell,
           .note = QStringLiteral("注：可以用enter 键移动光标  每次修改数据时，必须存盘，* 表示该项必须填写"),
           .boxColumns = 3},
          parent)
{
    auto* labels = new QHBoxLayout;
    countLabel = new QLabel(this);
    positionLabel = new QLabel(this);
    labels->addWidget(countLabel);
    labels->addWidget(positionLabel);
    labels->addStretch();
    // Index 0 puts the count and position above the boxes the base class laid out.
    mainLayout()->insertLayout(0, labels);

    wzdmEdit = addEdit(QStringLiteral("商品代码*"), "wzdmEdit", QStringLiteral("code"));
    wzmcEdit = addEdit(QStringLiteral("商品名称*"), "wzmcEdit", QStringLiteral("name"));
    shortEdit = addEdit(QStringLiteral("商品简称"), "shortEdit", QStringLiteral("short"));
    shapeEdit = addEdit(QStringLiteral("规格/型号"), "shapeEdit", QStringLiteral("shape"));
    addressEdit = addEdit(QStringLiteral("商品产地"), "addressEdit", QStringLiteral("area"));
    priceEdit = addEdit(QStringLiteral("参考进价"), "priceEdit", QStringLiteral("ck_inprice"));
    showEdit = addEdit(QStringLiteral("参考零售价"), "showEdit", QStringLiteral("ck_show"));
    alarm_pointEdit = addEdit(QStringLiteral("库存下限告警点"), "alarm_pointEdit", QStringLiteral("alarm_point"));
    rate_showEdit = addEdit(QStringLiteral("销售折扣"), "rate_showEdit", QStringLiteral("rate_show"));
    rate_inEdit = addEdit(QStringLiteral("进货税率"), "rate_inEdit", QStringLiteral("rate_in"));
    informationEdit = addEdit(QStringLiteral("供货信息"), "informationEdit", QStringLiteral("information"));
    commentEdit = addEdit(QStringLiteral("用户注解"), "commentEdit", QStringLiteral("comment"));
    wzdmlBox = addCombo(QStringLiteral("商品类别*"), "wzdmlBox", QStringLiteral("type"));
    txm_codeedit = addEdit(QStringLiteral("条形码"), "txm_codeedit", QStringLiteral("txm_code"));
    trademarkEdit = addEdit(QStringLiteral("商标"), "trademarkEdit", QStringLiteral("trademark"));
    Alarm_point_hightEdit = addEdit(QStringLiteral("库存上限告警点"), "Alarm_point_hightEdit", QStringLiteral("alarm_point_hight"));
    rate_jgEdit = addEdit(QStringLiteral("加工单价"), "rate_jgEdit", QStringLiteral("rate_jg"));
    unitsBox = addCombo(QStringLiteral("计量单位1"), "unitsBox", QStringLiteral("units"));
    hw_codeEdit = addEdit(QStringLiteral("货位"), "hw_codeEdit", QStringLiteral("hw_code"));
    units2Box = addCombo(QStringLiteral("计量单位2"), "units2Box", QStringLiteral("units2"));
    num2Edit = addEdit(QStringLiteral("单位换算"), "num2Edit", QStringLiteral("num2"));
    tax_rate_showEdit = addEdit(QStringLiteral("销售税率"), "tax_rate_showEdit", QStringLiteral("tax_rate_show"));
    ui::Window::keepEnter(unitsBox);
    ui::Window::keepEnter(units2Box);

    // A row of their own: beside the shared buttons they would make the
    // window wider than the screen.
    auto* extras = new QHBoxLayout;
    mainLayout()->addLayout(extras);
    auto extra = [this, extras](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        extras->addWidget(b);
        return b;
    };
    cancelBitBtn = extra(QStringLiteral("取消"), "cancelBitBtn");
    findBitBtn = extra(QStringLiteral("查找"), "findBitBtn");
    helpBitBtn = extra(QStringLiteral("帮助"), "helpBitBtn");
    printBitBtn = extra(QStringLiteral("打印"), "printBitBtn");
    extras->addStretch();
    connect(printBitBtn, &QPushButton::clicked, this, &TWzdmform::printBitBtnClick);
    bindQuit(cancelBitBtn);
    connect(findBitBtn, &QPushButton::clicked, this, &TWzdmform::findBitBtnClick);
    // 刷新 ends adding and runs the whole opening step again.
    connect(refreshBitBtn, &QPushButton::clicked, this, [this] { activate(); });
    connect(helpBitBtn, &QPushButton::clicked, this, [] {
        TremarksForm notes;
        ui::showModal(notes);
    });

    // textChanged fires for text set by code as well as for typing, so any change of the name box
    // replaces the short name with the pinyin of the new name. A short name typed by hand
    // therefore has to come after the name.
    connect(wzmcEdit, &QLineEdit::textChanged, this,
            [this](const QString& name) { shortEdit->setText(helpers::get_pinyin(name, 0)); });
    connect(wzdmlBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->WzdmlADOTable, QStringLiteral("name"), wzdmlBox); });
    // The code box is passed only while adding. For a stored article null goes in, so choosing
    // another category cannot give it a new code.
    connect(wzdmlBox, &ui::ComboBox::changed, this, [this] {
        articles::chooseCategory(wzdmlBox->text(), unitsBox, shortEdit, adding_ ? wzdmEdit : nullptr);
    });
    for (ui::ComboBox* box : {unitsBox, units2Box})
        connect(box, &ui::ComboBox::entered, this,
                [box] { grobalsForm->select11(dm1->unitsADOTable, QStringLiteral("units"), box); });
    // Every move and save refreshes the position.
    for (QPushButton* b : {firstBitBtn, priorBitBtn, nextBitBtn, lastBitBtn, addBitBtn, saveBitBtn})
        connect(b, &QPushButton::clicked, this, [this] { setLabels(); });
    resize(820, 420);
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const QStringList& TWzdmform::exchangeTitles()
{
    static const QStringList titles = [] {
        QStringList t;
        for (const ExchangeField& f : kExchange)
            t << QString::fromUtf8(f.title);
        return t;
    }();
    return titles;
}

// Runs on opening and again from 刷新. The category and unit tables are closed so that neither keeps
// rows loaded by an earlier activation. An empty table has no stored code to protect, so the
// locked boxes are opened, though setBoxesReadOnly() still holds them for an operator who may not
// change data. The labels come last because they read the outcome of the base step.
void TWzdmform::activate()
{
    for (QWidget* w : std::initializer_list<QWidget*>{wzmcEdit, shortEdit, unitsBox, addressEdit, informationEdit,
                                                      commentEdit, trademarkEdit})
        grobalsForm->imefirst(w);
    dm1->WzdmlADOTable->close();
    dm1->unitsADOTable->close();
    RecordWindow::activate();
    if (table()->isEmpty())
        setBoxesReadOnly(false);
    setLabels();
}

// The delete button is not among those whose click refreshes the labels, so a finished deletion
// updates them here.
void TWzdmform::rowDeleted() { setLabels(QStringLiteral("商品总数：")); }

// A row being added has no place in the table yet, so its position shows as 0.
void TWzdmform::setLabels(const QString& countCaption)
{
    countLabel->setText(countCaption + QString::number(table()->recordCount()));
    positionLabel->setText(QStringLiteral("当前记录数：") + QString::number(adding_ ? 0 : table()->recNo()));
}

QString TWzdmform::blankText(const QString& field) const
{
    return kNumeric.contains(field, Qt::CaseInsensitive) ? articles::blankNumber(field) : QString();
}

// Locks only what identifies an article: code, name, short name, shape and barcode. The other
// boxes are left as they are, which is why prices and limits of a stored article can still be
// edited and saved. Passing false opens nothing while mayChange_ is false.
void TWzdmform::setBoxesReadOnly(bool on)
{
    for (QLineEdit* e : {wzdmEdit, wzmcEdit, shortEdit, shapeEdit, txm_codeedit})
        e->setReadOnly(on || !mayChange_);
}

// The defaults go into the boxes only; the table is not written here. They are bound boxes,
// though, so the next 存盘 stores what they show.
void TWzdmform::rowShown()
{
    for (QLineEdit* e : {num2Edit, Alarm_point_hightEdit, alarm_pointEdit, rate_inEdit, tax_rate_showEdit, rate_jgEdit})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // An empty or zero discount is shown as 100, so an article stored with 0 is saved with 100.
    if (rate_showEdit->text().isEmpty() || articles::number(rate_showEdit->text()) == 0)
        rate_showEdit->setText(QStringLiteral("100"));
    // An article stored without a code counts as not stored here: its boxes stay writable so that
    // it can be given one, and the usage lookup is skipped.
    const bool stored = !wzdmEdit->text().isEmpty();
    setBoxesReadOnly(stored);
    deleteBitBtn->setEnabled(mayChange_ && !(stored && articles::used(wzdmEdit->text())));
}

// Six boxes are tested here and three by articles::otherNumberChecks(), together the nine columns
// of kNumeric. emptyIsZero affects only the first six: saveStored() passes true to accept an empty
// box, checks() passes false. Every failure is collected, so the operator sees them all at once.
QStringList TWzdmform::numberChecks(bool emptyIsZero) const
{
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {priceEdit, "请输入正确的参考进价"},   {showEdit, "请输入正确的参考零售价"},
        {alarm_pointEdit, "请输入正确的库存告警点"}, {rate_inEdit, "请输入正确的预定税率"},
        {rate_showEdit, "请输入正确的预定折扣"}, {rate_jgEdit, "请输入正确的加工价格"},
    };
    QStringList failures;
    for (const auto& [box, message] : numbers)
        if (!(emptyIsZero ? articles::isNumberOrEmpty(box->text()) : articles::isNumber(box->text())))
            failures << QString::fromUtf8(message);
    // The other numbers are refused too rather than stored as 0.
    failures << articles::otherNumberChecks({{Alarm_point_hightEdit, articles::Upper},
                                              {num2Edit, articles::Factor},
                                              {tax_rate_showEdit, articles::SalesTax}});
    return failures;
}

// Meant for new rows only: the counts would find a stored article itself and report it as its own
// duplicate. The single empty text returned for a missing code still makes the list non-empty,
// which is what stops the save. A null shape is sent as empty text, because a comparison with SQL
// NULL never matches.
QStringList TWzdmform::checks()
{
    // A new article without a code is not saved, silently.
    if (wzdmEdit->text().isEmpty())
        return {QString()};
    QStringList failures;
    if (wzmcEdit->text().isEmpty())
        failures << QStringLiteral("商品名称不能为空");
    if (wzdmlBox->text().isEmpty())
        failures << QStringLiteral("商品类别不能为空");
    failures << numberChecks(false);
    if (taken(kTable, QStringLiteral("code"), wzdmEdit->text()))
        failures << QStringLiteral("商品代码重复,请重新输入");
    // An existing duplicate pair counts as taken too.
    if (db::Connection::main()
            ->scalar(QStringLiteral("select count(*) from wzdm where name = ? and shape = ?"),
                     {wzmcEdit->text(), shapeEdit->text().isNull() ? QStringLiteral("") : shapeEdit->text()})
            .toInt() > 0)
        failures << QStringLiteral("商品名称+规格重复,请重新输入");
    // The barcode is optional, so an empty one is not compared. Both sides are upper-cased: ab12
    // collides with a stored AB12.
    if (!txm_codeedit->text().isEmpty() &&
        db::Connection::main()
                ->scalar(QStringLiteral("select count(*) from wzdm where upper(txm_code) = ?"), {txm_codeedit->text().toUpper()})
                .toInt() > 0)
        failures << QStringLiteral("条形码重复，请输入正确的条形码");
    return failures;
}

// Checks and update run together inside saveKeyed(), so the code is tested under the same key lock
// that covers the write. written starts at -1 and takes the result of updateShown(), letting
// told() distinguish a failed statement (-1) from a row that is gone (0). An empty code ends the
// save without a message.
bool TWzdmform::saveStored()
{
    const QString code = wzdmEdit->text();
    if (code.isEmpty())
        return false;
    int written = -1;
    const KeyedSave saved = saveKeyed(
        kTable,
        [&] {
            // A stored article's empty number is stored as 0; a wrong one
            // is refused.
            QStringList failures = numberChecks(true);
            // The code box is writable only for an article stored without
            // a code: the code it is given must not be another article's.
            if (takenByAnother(QStringLiteral("code"), code))
                failures << QStringLiteral("商品代码重复,请重新输入");
            return failures;
        },
        [&] { return (written = updateShown(valuesToStore())) > 0; });
    if (!saved.told(written))
        return false;
    // The index is taken before reopen() and limited afterwards, since rows may have been deleted
    // meanwhile: index 9 with 8 rows left becomes 7.
    const int at = table()->currentIndex();
    reopen();
    table()->moveTo(qBound(0, at, table()->recordCount() - 1));
    showRow();
    return true;
}

// Replaces the texts of the numeric columns with numbers. A purchase price of 12.34567 is stored
// as 12.3457, while a tax rate keeps its digits. The hash is case-sensitive, so kNumeric must
// spell the columns as the boxes were bound; another spelling would add a second entry.
QHash<QString, QVariant> TWzdmform::valuesToStore()
{
    QHash<QString, QVariant> values = RecordWindow::valuesToStore();
    for (const QString& c : kNumeric) {
        const double n = articles::number(values.value(c).toString());
        values[c] = kRounded.contains(c) ? articles::round4(n) : n;
    }
    return values;
}

// rowShown() already disables the button for a used code, but the article may have come into use
// since it was shown, so the question is asked again.
QString TWzdmform::deleteRefusal()
{
    if (articles::used(wzdmEdit->text()))
        return QStringLiteral("该代码已经使用过，不能删除");
    return {};
}

// The title line comes first, then one line per article. The select is built from kExchange in the
// same order as the titles, so values and titles line up. Rows come from the database, not from
// the boxes, so unsaved typing is not exported.
QStringList TWzdmform::exchangeLines()
{
    QStringList lines{exchangeTitles().join(QLatin1Char(','))};
    QStringList columns;
    for (const ExchangeField& f : kExchange)
        columns << QString::fromLatin1(f.column);
    QSqlQuery q = table()->connection()->run(QStringLiteral("select %1 from wzdm").arg(columns.join(QLatin1Char(','))));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < columns.size(); ++i)
            fields << db::FieldValue(q.value(i)).asString();
        lines << os::csvLine(fields, os::CsvLast::Rest);
    }
    return lines;
}

// A line without a comma, such as a blank one, is skipped and counts as success. The loops below
// index up to field 32, so they rely on splitToLast() returning all 33 fields.
bool TWzdmform::importLine(const QString& line)
{
    if (!line.contains(QLatin1Char(',')))
        return true;
    const int count = int(std::size(kExchange));
    const QStringList fields = splitToLast(line, count);
    db::Connection& c = *table()->connection();
    QStringList columns, marks;
    for (int i = 0; i < count; ++i) {
        if (kExchange[i].imported) {
            columns << QString::fromLatin1(kExchange[i].column);
            marks << QStringLiteral("?");
        }
    }
    // Must use the same filter and order as the loop that built columns and marks, because the
    // values are bound by position: 28 columns, 28 marks, 28 values.
    const auto values = [&] {
        QVariantList values;
        for (int i = 0; i < count; ++i)
            if (kExchange[i].imported)
                values << c.coerce(kTable, QString::fromLatin1(kExchange[i].column),
                                   fields[i].isNull() ? QStringLiteral("") : fields[i]);
        return values;
    };
    // Only Failed makes the line count as not stored. An article whose code is already taken gives
    // true, so importing a file a second time reports no error for it.
    return importUnlessTaken(
               kTable, {{QStringLiteral("code"), fields.first()}},
               QStringLiteral("insert into wzdm(%1) values(%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values) != Imported::Failed;
}

void TWzdmform::afterImport() { ui::inform(QStringLiteral("数据导入完毕")); }

// Emptiness is judged by the rows loaded in the window, but the printed rows come from a query of
// their own.
void TWzdmform::printBitBtnClick()
{
    if (table()->isEmpty()) {
        ui::inform(QStringLiteral("没有数据，不能打印"));
        return;
    }
    // Declared before the print form, which holds a pointer to it: locals are destroyed in reverse
    // order, so the query outlives the form.
    db::Query articles(table()->connection());
    articles.setSql(QStringLiteral("select code, name, type, short, shape, units, area, ck_inprice, jj_inprice, ck_show from wzdm"));
    try {
        articles.open();
    } catch (const db::Error&) {
        ui::inform(kDbError);
        return;
    }
    TwzdmprintForm form(&articles);
    form.preview(this);
}

// The global points to the search window only while the modal call runs. It is cleared before the
// local window is destroyed, so it does not dangle.
void TWzdmform::findBitBtnClick()
{
    TWzdm_cxform search;
    Wzdm_cxform = &search;
    ui::showModal(search);
    Wzdm_cxform = nullptr;
}

// Plain Escape acts as the delete button when that is enabled and closes the window otherwise.
// Going through click() keeps it on the button's own path, including deleteRefusal(). Escape with
// a modifier and all other keys go to the base class.
void TWzdmform::keyPressEvent(QKeyEvent* e)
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
