#include "bad.h"

#include "bad_in.h"
#include "storekind.h"

#include "shell/grobals.h"

#include <QLineEdit>
#include <QPushButton>

using documents::ColumnText;

namespace warehouse {

const documents::Kind& badKind()
{
    static const documents::Kind kind = [] {
        using enum documents::Run;
        documents::Kind k = storeKind(QStringLiteral("bad"), QStringLiteral("报废单"));
        k.captionSuffix = ui::CaptionSuffix::ProductName;
        k.emptyNumber = QStringLiteral("报废单号不能为空");
        k.noDocuments = QStringLiteral("没有报废单");
        k.notFound = QStringLiteral("没有你要查找的报废单");
        k.headerReset = documents::HeaderReset{.keeps = {}};
        k.storedGrid = documents::StoredGrid::ReadOnly;
        k.checks = {exists(InChain, QStringLiteral("此报废单号已经存在，不能存盘")),
                    required(InChain, QStringLiteral("name1"), QStringLiteral("经手人空，不能存盘")),
                    required(InChain, QStringLiteral("department"), QStringLiteral("报废部门空，不能存盘")),
                    required(InChain, QStringLiteral("store"), QStringLiteral("存储仓库空，不能存盘")),
                    required(Always, QStringLiteral("code"), QStringLiteral("报废单号空，不能存盘")),
                    numberLength(Always, QStringLiteral("报废单号长度必须大于4位")),
                    numberDigits(Always, QStringLiteral("报废单号最后4位必须为数字")),
                    explainAtMost(Always, 80, QStringLiteral("说明超过80个字符，不能存盘")),
                    lineNames(Always, QStringLiteral("商品名称不能为空")),
                    stockOnHand()};
        // A scanned article comes alone: the quantity is typed.
        k.scan = documents::Scan::ArticleOnly;
        // The editing buttons; 增加一张单 is open to every operator.
        k.rightsButtons = {documents::EditButton::Save, documents::EditButton::AddLine, documents::EditButton::EditLine,
                           documents::EditButton::DeleteLine, documents::EditButton::DeleteDocument};
        // A stored scrap document is never deleted here (its stock movement
        // would stay): the maintenance tool deletes it.
        k.deletion = documents::Deletion::DiscardsForNextNumber;
        // The window shows no 导入数据 or 导出数据: its lines come from the
        // article picker, the barcode box and the grid. The import below is
        // stated for the kind alone.
        k.import = documents::Import{
            .asks = true,
            .closesAlways = false,
            .done = QStringLiteral("数据导入完毕，请运行 系统维护-〉库存校验"),
            .names = documents::Import::Names::FromMaster,
            .numbered = false,
            .recomputes = true,
            .shortLine = documents::Import::ShortLine::InOrder};
        k.departmentChoice = documents::DepartmentChoice::FirstNumberWhenEmpty;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.afterPreview = documents::AfterPreview::OpensAgain;
        k.afterSave = documents::AfterSave::TotalsOfShown;
        k.newDocument = {documents::NewDocument::Totals::Kept, documents::NewDocument::NoNext::Kept};
        k.emptyDay = documents::EmptyDay::BlankLine;
        k.addedLine = documents::AddedLine::TheNumber;
        // A quantity typed on a line holds for every line of its article.
        k.articleUpdate = documents::ArticleUpdate::EditedValue;
        k.scanRepeat = documents::ScanRepeat::AddsNothing;
        k.scanBox = documents::ScanBox::Kept;
        k.lineDeletion = documents::LineDeletion::ArticleAndQuantity;
        // The totals never take typing.
        k.typedTotal = documents::TypedTotal{.afterReset = false, .afterImport = false};
        // A day without documents leaves the edit state as it was.
        k.emptyDayState = documents::EmptyDayState::AsItWas;
        // The grid's own deletion of a line asks first.
        k.gridDeletion = documents::GridDeletion::Asks;
        k.typedCode = documents::TypedCode::SameLine;
        k.partnerEnter = documents::PartnerEnter::MovesOn;
        k.noData = QStringLiteral("没有数据,不能存盘");
        k.saveFailed = QStringLiteral("写数据库出错,恢复原来数据库");
        k.dateLabel = QStringLiteral("报废日期");
        k.numberLabel = QStringLiteral("报废单号");
        k.departmentLabel = QStringLiteral("报废部门");
        k.personLabel = QStringLiteral("经手人");
        k.storeLabel = QStringLiteral("存储仓库");
        // Saved first as by 存盘, its stock test included; stored or not, it prints.
        k.prints = {quantityPrint(
            documents::storedFirst(documents::StockTest::OnHand, documents::PrintSave::AfterRefusal::Prints),
            QStringLiteral("TbadprintForm"), QStringLiteral("报废单"),
            {{{QStringLiteral("报废单号：{header.code}")},
              {QStringLiteral("储存仓库:{header.store}")},
              {QStringLiteral("报废日期：{header.date1}")}}},
            {{QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 50, ColumnText::Name},
             {QStringLiteral("规格/型号"), QStringLiteral("Wz_type"), 40, ColumnText::Name},
             {QStringLiteral("单位"), QStringLiteral("wz_unit"), 20, ColumnText::Name},
             {QStringLiteral("数量"), QStringLiteral("Wz_num"), 30, ColumnText::Figure},
             {QStringLiteral("备                 注"), QStringLiteral("Remark"), 50, ColumnText::Name}},
            {{{QStringLiteral("数量合计：{total}"), QStringLiteral("all_num1")},
              {QStringLiteral("开单人：{header.input_name}")}},
             {{QStringLiteral("证明人：")}, {QStringLiteral("仓管：")}, {QStringLiteral("打印日期：{today}")}},
             {{QStringLiteral("{soft_label}"), QStringLiteral("soft_label")}}})};
        k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        return k;
    }();
    return kind;
}

}  // namespace warehouse

TbadForm* badForm = nullptr;

TbadForm::TbadForm(QWidget* parent) : documents::DocumentForm(warehouse::badKind(), parent)
{
    for (QPushButton* b : {out_dataBitBtn, in_dataBitBtn, in_bomBitBtn, helpBitBtn})
        b->hide();
    txm_codeEdit->setToolTip(QStringLiteral("可以按关键字查找"));
}

void TbadForm::stateApplied(State s)
{
    // A number not found leaves no document to edit.
    if (s == State::NotFound) {
        DBGrid1->setReadOnly(true);
        deleteBitBtn1->setEnabled(false);
    }
}

bool TbadForm::readyToSetUp() { return grobalsForm->base_writed(); }

void TbadForm::lineAdded()
{
    // Without a document of the department on the date the number stays.
    QString next;
    if (!departmentBox->text().isEmpty() &&
        grobalsForm->codenext_table(kind().headerTable, departmentBox->text(), DateTimePicker1->date(), next))
        CodeEdit->setText(next);
}

std::unique_ptr<QDialog> TbadForm::createLineDialog() { return std::make_unique<Tbad_inForm>(*this); }
