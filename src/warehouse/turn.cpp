#include "turn.h"

#include "storekind.h"
#include "turn_in.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "shell/rounding.h"

#include <QLineEdit>
#include <QPushButton>

namespace warehouse {

namespace {

// A stored line keeps its price to 3 decimals and its money to cents,
// whatever the line held (an imported file's or a typed value).
void roundStoredLines(db::Connection& c, const documents::Document& doc)
{
    db::Query q(QStringLiteral("select %1, wz_price, wz_money from turn_all where code=? order by %1")
                    .arg(QString(db::kRowId)),
                {doc.number}, &c);
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        c.exec(QStringLiteral("update turn_all set wz_price=?, wz_money=? where %1=?").arg(db::kRowId),
               {helpers::round3(q.valueAt(row, QStringLiteral("wz_price")).asDouble()),
                helpers::round2(q.valueAt(row, QStringLiteral("wz_money")).asDouble()),
                q.rowIdAt(row)});
}

}  // namespace

const documents::Kind& turnKind()
{
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k = storeKind(QStringLiteral("turn"), QStringLiteral("退料单"));
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        pricedLines(k);
        // Returned goods come back into the warehouse, unchecked.
        k.stockSign = +1;
        k.afterStore = roundStoredLines;
        k.checks = {exists(InChain, QStringLiteral("此退料单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("退料人不能为空")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("退料部门不能为空")),
                    required(InChain, QStringLiteral("store"), QStringLiteral("退料仓库不能为空")),
                    explainAtMost(InChain, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    numberLength(Always, QStringLiteral("退料单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("退料单号最后4位必须为数字")),
                    lineNames(Always, QStringLiteral("商品名称不能为空"))};
        // A scanned article comes priced, as one unit.
        k.scan = documents::Scan::QuantityOne;
        // The editable state; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        // Deleting a stored return here would leave its stock movement in
        // place: the maintenance tool deletes stored returns.
        k.deletion = documents::Deletion::DiscardsForNextNumber;
        // Names from the master, so that a code it lacks is refused at the
        // save: the file's name would store a line, and stock, for it.
        k.import = documents::Import{
            .asks = false,
            .closesAlways = true,
            .done = QStringLiteral("数据导入完毕"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::LastToLastColumn};
        k.departmentChoice = documents::DepartmentChoice::FirstNumber;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::Stays;
        k.afterSave = documents::AfterSave::TotalsOfShown;
        k.newDocument = {documents::NewDocument::Totals::Kept, documents::NewDocument::NoNext::Emptied};
        k.emptyDay = documents::EmptyDay::NoLines;
        k.addedLine = documents::AddedLine::TheNumber;
        // A typed quantity or price holds for every line of its article; the
        // barcode box is emptied after every scan that found its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Cleared;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The totals never take typing.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = false};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        k.gridDeletion = documents::GridDeletion::None;
        k.typedCode = documents::TypedCode::SameLine;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        k.confirmSave = QStringLiteral("确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?");
        k.noData = QStringLiteral("没有数据, 不能存盘");
        k.saveFailed = QStringLiteral("写数据库出错,恢复原来数据库");
        k.emptyNumber = QStringLiteral("退料单号不能为空");
        k.noDocuments = QStringLiteral("没有退料单");
        k.notFound = QStringLiteral("没有你要查找的退料单");
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::Writable;
        k.dateLabel = QStringLiteral("退料日期");
        k.numberLabel = QStringLiteral("退料单号");
        k.departmentLabel = QStringLiteral("退料部门");
        k.personLabel = QStringLiteral("退料人");
        k.storeLabel = QStringLiteral("退料仓库");
        // Both prints show the same bands, on A4 and on 22X14 paper.
        documents::PrintLayout a4;
        a4.menuText = QStringLiteral("打印(A4)");
        a4.formName = QStringLiteral("TturnprintForm");
        a4.caption = QStringLiteral("退料单打印");
        // Saved first with the checks of 存盘, without its question; a
        // refused save prints nothing.
        a4.save = documents::storedFirst(documents::StockTest::None, documents::PrintSave::AfterRefusal::PrintsNothing);
        a4.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        a4.title = QStringLiteral("{mycompany.unitname}退料单");
        a4.headerRows = {{{QStringLiteral("退料单号{header.code}")},
                          {QStringLiteral("退料仓库：{header.store}")},
                          {QStringLiteral("部门：{department}")}},
                         {{QStringLiteral("用途：{header.explain}")}, {QStringLiteral("日期：{date}")}}};
        a4.columns = pricedPrintColumns(QStringLiteral("单价"));
        a4.summaryRows = {{{QStringLiteral("主管：")},
                           {QStringLiteral("经手人：{header.name1}")},
                           {QStringLiteral("仓管员：")}},
                          {{QStringLiteral("合计金额")},
                           {QStringLiteral("￥{total}元"), QStringLiteral("all_money1")},
                           {QStringLiteral("{words}"), QStringLiteral("all_money2")}},
                          {{QStringLiteral("说明：{header.explain}")}}};
        documents::PrintLayout p14 = a4;
        p14.menuText = QStringLiteral("打印(22X14)");
        p14.formName = QStringLiteral("Tturnprint3Form");
        p14.paperHeight = 140;
        p14.shortPaper = true;
        k.prints = {a4, p14};
        return k;
    }();
    return kind;
}

}  // namespace warehouse

Tturnform* turnform = nullptr;

Tturnform::Tturnform(QWidget* parent) : Toutform(warehouse::turnKind(), helpers::round3, 2, parent)
{
    print3BitBtn->hide();
}

void Tturnform::printBitBtnClick() { DocumentForm::printBitBtnClick(); }

std::unique_ptr<QDialog> Tturnform::createLineDialog() { return std::make_unique<Tturn_inForm>(*this); }
