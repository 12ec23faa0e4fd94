/*
 * Describes how payments to suppliers settle stock-in documents, and leaves listing, saving and
 * printing to the shared settlement window. The description ties payment columns to documents in
 * in_name, their lines in in_all and returns in togf_name, then adds the labels, refusal texts and
 * three prints. It is built once on first use and shared by later windows, so nothing specific to
 * one payment belongs in it.
 */
#include "in_fk.h"

using namespace documents;

Tin_fkForm* in_fkForm = nullptr;

const SettlementKind& Tin_fkForm::description()
{
    // The lambda runs only on the first call; later calls return the same object, which therefore
    // outlives any window holding a reference to it.
    static const SettlementKind kind = [] {
        SettlementKind k;
        k.key = QStringLiteral("in_fk");
        k.caption = QStringLiteral("进货付款");
        k.listTemplate = QStringLiteral("in_fktemp");
        k.linesTemplate = QStringLiteral("in1");
        // The column names from here to typeColumn belong to the payment side, while docTable,
        // docAmount and docLines below describe the document being paid.
        k.dateColumn = QStringLiteral("fk_date");
        k.moneyColumn = QStringLiteral("fk_money");
        k.docColumn = QStringLiteral("in_code");
        k.docDateColumn = QStringLiteral("in_date");
        k.lxColumn = QStringLiteral("fk_lx");
        k.sourceColumn = QStringLiteral("fk_source");
        k.checkColumn = QStringLiteral("fk_check");
        k.typeColumn = QStringLiteral("fk_type");
        k.partnerTable = QStringLiteral("gfdm");
        k.partnerColumn = QStringLiteral("gfdm");
        k.partnerPrefix = QStringLiteral("gfmc");
        k.docTable = QStringLiteral("in_name");
        k.docAmount = QStringLiteral("all_money");
        k.docLines = QStringLiteral("in_all");
        // Uses the same in1 template as the stock-in query but leaves out tax_money, which the
        // grid below does not show either.
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "tax_rate", "all_money", "remark"};
        k.lineGrid = {{"Wz_code", "图书代码"}, {"Wz_name", "图书名称"}, {"Wz_unit", "计量单位"},
                      {"Wz_price", "单价"},    {"Wz_num", "数量"},      {"wz_money", "码洋"},
                      {"Tax_rate", "折扣(%)"}, {"all_money", "实洋"},   {"Remark", "备注"}};
        k.returnTable = QStringLiteral("togf_name");
        // The same column name as docColumn, but kept as its own setting because it goes with
        // togf_name.
        k.returnRef = QStringLiteral("in_code");
        k.settled = SettlementKind::Settled::AlwaysLeave;
        k.emptyPartner = SettlementKind::EmptyPartner::DocumentsWithoutPartner;
        k.afterSave = SettlementKind::AfterSave::ResetHeader;
        // Opened once: returning from a print keeps the payment on screen.
        k.afterPreview = documents::AfterPreview::Stays;
        // Without the entry right a new payment prints as listed, unstored.
        k.printUnstored = SettlementKind::PrintUnstored::PrintsList;
        k.statusLine = SettlementKind::StatusLine::OperatorAndDate;
        // Every listed document prints with its amount now, 0 when unpaid.
        k.unpaidRowsPrint = SettlementKind::UnpaidRowsPrint::Zero;
        k.personList = documents::PersonList::DepartmentOrTyped;
        k.statusItems = QStringList{"不包括已付齐款", "包括已付齐款"};
        k.lxItemsColumn = QStringLiteral("fk_type");
        k.lxDefault = QStringLiteral("应付款");
        k.numberLabel = QStringLiteral("付款单号");
        k.departmentLabel = QStringLiteral("付款部门");
        k.partnerLabel = QStringLiteral("供应商");
        k.moneyLabel = QStringLiteral("输入现付金额");
        k.typeLabel = QStringLiteral("付款方式");
        k.sourceLabel = QStringLiteral("付款来源");
        k.lxLabel = QStringLiteral("付款类型");
        k.statusLabel = QStringLiteral("收款状态");
        k.linesButton = QStringLiteral("查看进仓单");
        // The print columns below use these same six names, so a column renamed here must be
        // renamed there too.
        k.listGrid = {{"Date1", "日期"},     {"Code", "单号"},     {"All_money", "应付金额"},
                      {"Moneyed", "已付金额"}, {"Unmoney", "未付金额"}, {"Sfk_money", "现付金额"}};
        k.departmentEmpty = QStringLiteral("付款部门空，不能存盘");
        k.personEmpty = QStringLiteral("经手人空，不能存盘");
        k.numberEmpty = QStringLiteral("付款单号空，不能存盘");
        k.partnerEmpty = QStringLiteral("供方单位空，不能存盘");
        k.lxEmpty = QStringLiteral("付款类型空，不能存盘");
        k.typeEmpty = QStringLiteral("付款方式空，不能存盘");
        k.sourceEmpty = QStringLiteral("付款来源空，不能存盘");
        k.exists = QStringLiteral("此付款单号已经存在，不能存盘");
        k.checkEmpty = QStringLiteral("支票号空，不能存盘");
        // The two texts together describe a number such as AB0001: six characters, more than four,
        // with digits in the last four places.
        k.numberShort = QStringLiteral("付款单号长度必须大于4位");
        k.numberNoDigits = QStringLiteral("付款单号最后4位必须为数字");
        k.amountWrong = QStringLiteral("现付金额错，请重新输入");
        k.noPayments = QStringLiteral("没有进货付款单");
        // Shared by the three prints, so a change here alters every paper size. The widths add up
        // to 190.
        const QList<PrintColumn> columns = {
            {"进仓单号", "Code", 30, ColumnText::Code},        {"进仓日期", "Date1", 30, ColumnText::Code},
            {"需付金额", "All_money", 32, ColumnText::Figure}, {"已付金额", "Moneyed", 32, ColumnText::Figure},
            {"未付金额", "Unmoney", 32, ColumnText::Figure},   {"现付金额", "Sfk_money", 34, ColumnText::Figure}};
        // {total} and {words} give the amount paid now twice, in figures and written out.
        const QList<PrintRow> summary = {{{"开单人：{stored.input_name}"}, {"经手人：{stored.name1}"}},
                                         {{"现付合计：￥{total}元"}, {"打印日期：{today}"}},
                                         {{"大写金额：{words}"}}};
        // Builds one print per paper size. It captures by reference, which holds because it is
        // called only inside this block, and it reads k.caption, so the caption must already be
        // set.
        auto layout = [&](const char* menu, const char* form, double height, const char* partner) {
            PrintLayout p;
            // The menu text holds Chinese characters and needs UTF-8; the form name and the
            // partner placeholder are plain ASCII, so Latin-1 is enough for them.
            p.menuText = QString::fromUtf8(menu);
            p.formName = QString::fromLatin1(form);
            p.caption = k.caption;
            p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
            p.paperHeight = height;
            // True for the heights 90 and 140, false for 297, the full A4 height.
            p.shortPaper = height < 297;
            p.title = QStringLiteral("{company}进货付款单");
            p.titleRows = {{{"付款单号：{number}"}, {"付款日期：{stored.fk_date}"}},
                           {{QStringLiteral("供货单位：") + QString::fromLatin1(partner)}}};
            p.columns = columns;
            p.summaryRows = summary;
            return p;
        };
        // The A4 print takes {partner}, while both short ones take {stored.partner}; the order
        // here is the order of the list.
        k.prints = {layout("打印(a4)", "Tin_fkprintForm", 297, "{partner}"),
                    layout("打印(24x9)", "Tin_fkprint9Form", 90, "{stored.partner}"),
                    layout("打印(24x14)", "Tin_fkprint14Form", 140, "{stored.partner}")};
        return k;
    }();
    return kind;
}

// description() is static, so it can be called here before the base exists.
Tin_fkForm::Tin_fkForm(QWidget* parent) : SettlementWindow(description(), parent) {}
