#include "in_gy.h"

#include "in.h"
#include "inkind.h"

#include "platform/db/connection.h"
#include "platform/db/number.h"
#include "platform/db/query.h"
#include "shell/grobals.h"

#include <QHash>
#include <QSqlQuery>

#include <QLineEdit>
#include <QPushButton>

namespace purchasing {

namespace {
const QString kDelivered = QStringLiteral("已交货");
}

QStringList cacu_can_in(db::Connection& c, const QString& order, const QString& workTable)
{
    // Inside a save unit the order stays as read until it ends: a receipt
    // on it at another workstation, or a change of it, waits.
    c.withRows(QStringLiteral("select code from buy1_name where code=? order by %1%2")
                   .arg(QString(db::kRowId), c.dialect().forUpdate()),
               {order}, [](QSqlQuery& q) {
                   while (q.next()) {
                   }
               });
    db::Query lines(QStringLiteral("select wz_code, wz_num from %1 order by %2").arg(workTable, db::kRowId), {}, &c);
    lines.open();
    QStringList failed;
    bool onOrder = false;
    // What the lines so far take of each article: lines of one article
    // together receive no more than the order leaves open for it.
    QHash<QString, double> onScreen;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QString code = lines.valueAt(row, 0).asString();
        db::Query ordered(QStringLiteral("select wz_num from buy1_all where code=? and wz_code=?"), {order, code}, &c);
        ordered.open();
        if (ordered.recordCount() != 1)
            continue;
        onOrder = true;
        const double received =
            c.scalar(QStringLiteral("select sum(wz_num) from in_all where wz_code=? and buy1_code=? group by wz_code"),
                     {code, order})
                .toDouble();
        const double open = ordered.valueAt(0, 0).asDouble() - received;
        onScreen[code] += lines.valueAt(row, 1).asDouble();
        if (db::numberExceeds(onScreen.value(code), open))
            failed << QStringLiteral("商品代码=") + code + QStringLiteral("已进货数超过订单数，可进仓数是") +
                          db::floatText(open) + QStringLiteral(",不能存盘");
    }
    if (!onOrder)
        return {QString()};
    return failed;
}

namespace {

// The order's lines not yet received in full, leaving out the stock-in
// numbered `without` (none when empty).
int openLines(db::Connection& c, const QString& order, const QString& without)
{
    // A line is received once its stock-ins on the order reach its quantity.
    int open = 0;
    c.withRows(QStringLiteral("select b.wz_num, coalesce((select sum(i.wz_num) from in_all i where i.wz_code=b.wz_code "
                              "and i.buy1_code=b.code and coalesce(i.code,'')<>?),0) from buy1_all b where b.code=?"),
               {without, order}, [&open](QSqlQuery& q) {
                   while (q.next())
                       if (db::numberExceeds(q.value(0).toDouble(), q.value(1).toDouble()))
                           ++open;
               });
    return open;
}

}  // namespace

void cacu_buy1_status(db::Connection& c, const QString& order)
{
    if (order.isEmpty() || c.scalar(QStringLiteral("select count(*) from buy1_all where code=?"), {order}).toInt() == 0)
        return;
    if (openLines(c, order, QStringLiteral("")) == 0)
        c.exec(QStringLiteral("update buy1_name set status=? where code=?"), {kDelivered, order});
}

void withdraw_delivery(db::Connection& c, const QString& number)
{
    QStringList orders;
    c.withRows(QStringLiteral("select distinct buy1_code from in_all where code=? and coalesce(buy1_code,'')<>''"),
               {number}, [&orders](QSqlQuery& q) {
                   while (q.next())
                       orders << q.value(0).toString();
               });
    for (const QString& order : orders) {
        // Only the mark this stock-in completed goes; a status the user
        // chose stays, and so does an order still received in full.
        if (openLines(c, order, QStringLiteral("")) == 0 && openLines(c, order, number) > 0)
            c.exec(QStringLiteral("update buy1_name set status=? where code=? and status=?"),
                   {QStringLiteral(""), order, kDelivered});
    }
}

const documents::Kind& inGyKind()
{
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k = inKind();
        k.key = QStringLiteral("in_gy");
        k.rightsKey = QStringLiteral("in");
        k.caption = QStringLiteral("工业进仓单");
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        // Every line carries the order it was received on.
        k.lines << documents::LineColumn{QStringLiteral("buy1_code"), QString()};
        k.checks = {exists(InChain, QStringLiteral("此进仓单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("采购部门空，不能存盘")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("采购人空，不能存盘")),
                    required(InChain, QStringLiteral("store"), QStringLiteral("进仓仓库空，不能存盘")),
                    required(InChain, QStringLiteral("gfdm"), QStringLiteral("供货单位空，不能存盘")),
                    required(InChain, QStringLiteral("code"), QStringLiteral("进仓单号空，不能存盘")),
                    // Tested whatever the chain gave; no test of the lines' names.
                    explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("进仓单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("进仓单号最后4位必须为数字")),
                    documents::heldInUnit(ownCheck(WhenClean, [](db::Connection& c, const documents::Document& doc) {
                        return cacu_can_in(c, doc.controls.value(QStringLiteral("buy1_code")), doc.workTable);
                    }))};
        k.scan = documents::Scan::QuantityOne;
        // Under the stock-in right, as the stock-in window.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::NewDocument,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        k.deletion = documents::Deletion::GivesStockBack;  // no stored document leaves its stock behind
        k.afterDeletion = documents::AfterDeletion::TheDay;
        k.import = documents::Import{
            .asks = false,
            .closesAlways = false,
            .done = QStringLiteral("数据导入完毕"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::Stays;
        k.afterSave = documents::AfterSave::NextNumberSameHeader;
        k.newDocument = {documents::NewDocument::Totals::Zero, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::NoNumber;
        // As the stock-in: the order box keeps the order last chosen.
        k.headerReset = documents::HeaderReset{.keeps = {QStringLiteral("buy1_code")}};
        k.storedGrid = documents::StoredGrid::Writable;
        // As the stock-in: a typed value holds for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The total box takes typing after the header reset and an order's lines.
        k.typedTotal = documents::TypedTotal{.afterReset = true, .afterImport = true};
        // A day without documents shows a new document.
        k.emptyDayState = documents::EmptyDayState::NewDocument;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::SameLine;
        k.partnerEnter = documents::PartnerEnter::Picks;
        k.noData = QStringLiteral("没有数据, 不能存盘");
        k.saveFailed = QStringLiteral("数据库出错,恢复原来数据库");
        k.afterStore = [](db::Connection& c, const documents::Document& doc) {
            cacu_buy1_status(c, doc.controls.value(QStringLiteral("buy1_code")));
        };
        k.gridColumns.removeIf([](const auto& column) { return column.first == QLatin1String("hw_code"); });
        // 打印 gives the A4 print, 打印(22X14) the short one, titled as designed.
        QList<documents::PrintLayout> prints = k.prints;
        prints[1].title = QStringLiteral("进仓单");
        // Both refuse first when no stock-in line is stored at all; the
        // 22X14 print spells its empty-document refusal its own way.
        prints[0].empty = documents::EmptyPrint{QStringLiteral("没有数据，不能打印"), QStringLiteral("没有数据不能打印")};
        prints[1].empty = documents::EmptyPrint{QStringLiteral("没有数据,不能打印"), QStringLiteral("没有数据不能打印")};
        k.prints = {prints[0], prints[1]};
        return k;
    }();
    return kind;
}

}  // namespace purchasing

Tin_gyForm* in_gyForm = nullptr;

Tin_gyForm::Tin_gyForm(QWidget* parent) : documents::DocumentForm(purchasing::inGyKind(), parent)
{
    gfmcEdit->setObjectName(QStringLiteral("gfmcEdit"));
    selegfdmBitBtn->setObjectName(QStringLiteral("selegfdmBitBtn"));
    buy1_codeBox->setObjectName(QStringLiteral("buy1_codeBox"));
    print_22X14BitBtn = sideButton(QStringLiteral("打印(22X14)"), QStringLiteral("print_22X14BitBtn"));
    connect(print_22X14BitBtn, &QPushButton::clicked, this, &Tin_gyForm::print_22X14BitBtnClick);
    in_fkBitBtn = sideButton(QStringLiteral("进仓付款"), QStringLiteral("in_fkBitBtn"));
    gfdm_priceBitBtn = sideButton(QStringLiteral("进货单价查询"), QStringLiteral("gfdm_priceBitBtn"));
    purchasing::connectStockInButtons(in_fkBitBtn, gfdm_priceBitBtn);
    // Lines come from the order or a file only.
    for (QPushButton* b : {addBitBtn, writeBitBtn, in_bomBitBtn})
        b->hide();
    hideBox(txm_codeEdit);
    disconnect(DBGrid1, &ui::DataGrid::gridDoubleClicked, this, nullptr);
    disconnect(storeBox, &ui::ComboBox::changed, this, nullptr);
    lines->onFieldChange(QStringLiteral("wz_code"), [](db::Table&) {});
}

void Tin_gyForm::appendBitBtnClick()
{
    DocumentForm::appendBitBtnClick();
    // The next number after the day's last, whatever its department.
    QString next;
    if (find_date(DateTimePicker1->date()) && !seekADOQuery->isEmpty()) {
        seekADOQuery->last();
        grobalsForm->codenext(seekADOQuery->field(0).asString(), next);
    }
    CodeEdit->setText(next);
    All_MoneyEdit->setText(QStringLiteral("0"));
}

void Tin_gyForm::printBitBtnClick() { print(kind().prints.at(0)); }

void Tin_gyForm::print_22X14BitBtnClick() { print(kind().prints.at(1)); }

void Tin_gyForm::closing()
{
    try {
        if (db::Connection::main()->scalar(QStringLiteral("select count(*) from %1").arg(workTable())).toInt() > 0)
            updateStoredAllMoney();
    } catch (const db::Error&) {
    }
}
