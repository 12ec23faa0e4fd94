/*
 * Configures the generic settlement window for money received from customers against their sales
 * documents. Everything specific to this use is data: table and column names, labels, refusal
 * messages, grids and three print layouts. The description is built on first use and passed to the
 * base class, which does the actual work. The strings naming tables and columns must match the
 * database, and the field names in the list grid come back in the print columns.
 */
#include "show_sk.h"

using namespace documents;

Tshow_skForm* show_skForm = nullptr;

const SettlementKind& Tshow_skForm::description()
{
    // Built once on the first call and kept for the life of the program, so the reference passed
    // to the base constructor stays valid.
    static const SettlementKind kind = [] {
        SettlementKind k;
        k.key = QStringLiteral("show_sk");
        k.caption = QStringLiteral("销售收款");
        k.listTemplate = QStringLiteral("show_sktemp");
        k.linesTemplate = QStringLiteral("show1");
        // These columns belong to the stored receipt, not to the sale. docColumn and docDateColumn
        // are the receipt's own copy of the number and date of the sale it pays.
        k.dateColumn = QStringLiteral("sk_date");
        k.moneyColumn = QStringLiteral("sk_money");
        k.docColumn = QStringLiteral("show_code");
        k.docDateColumn = QStringLiteral("show_date");
        k.lxColumn = QStringLiteral("sk_lx");
        k.sourceColumn = QStringLiteral("sk_source");
        k.checkColumn = QStringLiteral("sk_check");
        k.typeColumn = QStringLiteral("sk_type");
        k.partnerTable = QStringLiteral("xfdm");
        k.partnerColumn = QStringLiteral("xfdm");
        k.partnerPrefix = QStringLiteral("xfmc");
        // The receipt is settled against the sale header in show_name, with wz_money as the amount
        // of the document, while show_all supplies the lines shown for a chosen sale.
        k.docTable = QStringLiteral("show_name");
        k.docAmount = QStringLiteral("wz_money");
        k.docLines = QStringLiteral("show_all");
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "rate", "remark", "all_money"};
        // Name, unit and category appear in this grid but are not among lineColumns above, so they
        // are not taken over from the sale's lines.
        k.lineGrid = {{"Wz_code", "图书代码"}, {"Wz_name", "图书名称"}, {"Wz_unit", "计量单位"},
                      {"Wz_price", "价格"},    {"Wz_num", "数量"},      {"all_money", "码洋"},
                      {"Rate", "折扣(%)"},     {"wz_money", "实洋"},    {"Remark", "备注"},
                      {"Wzdml", "商品类别"}};
        // A customer return carries the number of the sale it came from in show_code, which is how
        // returns are tied to the sale being settled.
        k.returnTable = QStringLiteral("toxf_name");
        k.returnRef = QStringLiteral("show_code");
        k.settled = SettlementKind::Settled::ListedWhenAsked;
        // The department, handler and the rest stay for the next receipt.
        k.afterSave = SettlementKind::AfterSave::KeepHeader;
        // Closing a print's preview runs the opening again.
        k.afterPreview = documents::AfterPreview::OpensAgain;
        // Only a stored receipt is printed.
        k.printUnstored = SettlementKind::PrintUnstored::PrintsNothing;
        k.statusLine = SettlementKind::StatusLine::FooterFirst;
        k.unpaidRowsPrint = SettlementKind::UnpaidRowsPrint::Blank;
        // Without a 收款部门 entering 经手人 does nothing.
        k.personList = documents::PersonList::DepartmentOrTypedQuiet;
        k.emptyPartner = SettlementKind::EmptyPartner::Nothing;
        // The two choices belong with ListedWhenAsked above: the first leaves out fully received
        // sales, the second includes them.
        k.statusItems = QStringList{"不包括已收齐款", "包括已收齐款"};
        k.lxItemsColumn = QStringLiteral("sk_type");
        k.lxDefault = QStringLiteral("应收款");
        k.numberLabel = QStringLiteral("收款单号");
        k.departmentLabel = QStringLiteral("收款部门");
        k.partnerLabel = QStringLiteral("客户");
        k.moneyLabel = QStringLiteral("输入现收金额");
        k.typeLabel = QStringLiteral("收款方式");
        k.sourceLabel = QStringLiteral("收款来源");
        k.lxLabel = QStringLiteral("收款类型");
        k.statusLabel = QStringLiteral("收款状态");
        k.linesButton = QStringLiteral("查看销售单");
        // The first name of each pair is the list's field name. The print columns below use the
        // same six names, so a renamed field has to be changed in both.
        k.listGrid = {{"Date1", "日期"},     {"Code", "单号"},     {"All_money", "应收金额"},
                      {"Moneyed", "已收金额"}, {"Unmoney", "未收金额"}, {"Sfk_money", "现收金额"}};
        k.departmentEmpty = QStringLiteral("收款部门空，不能存盘");
        k.personEmpty = QStringLiteral("经手人空，不能存盘");
        k.numberEmpty = QStringLiteral("收款单号空，不能存盘");
        k.partnerEmpty = QStringLiteral("供方单位空，不能存盘");
        k.lxEmpty = QStringLiteral("收款类型空，不能存盘");
        k.typeEmpty = QStringLiteral("收款方式空，不能存盘");
        k.sourceEmpty = QStringLiteral("收款来源空，不能存盘");
        k.exists = QStringLiteral("此收款单号已经存在，不能存盘");
        k.checkEmpty = QStringLiteral("支票号空，不能存盘");
        // Together the two texts describe the number rule: more than 4 characters, the last 4 of
        // them digits. SK0001 fits, SK01 is too short, and SK00A1 ends in a non-digit.
        k.numberShort = QStringLiteral("收款单号长度必须大于4位");
        k.numberNoDigits = QStringLiteral("收款单号最后4位必须为数字");
        k.amountWrong = QStringLiteral("现收金额错，请重新输入");
        k.noPayments = QStringLiteral("没有销售收款单");
        // The prints differ only in menu text, form name, paper height and the heading over
        // Unmoney, so these are the parameters. The placeholders starting with stored. name fields
        // of the saved receipt, in keeping with the rule that an unsaved one is not printed.
        auto layout = [&](const char* menu, const char* form, double height, const char* unpaid) {
            PrintLayout p;
            p.menuText = QString::fromUtf8(menu);
            p.formName = QString::fromLatin1(form);
            p.caption = QStringLiteral("销售收款打印");
            p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
            p.paperHeight = height;
            p.title = QStringLiteral("{company}销售收款单");
            p.titleRows = {{{"客户名称：{partner}"}, {"收款单号：{stored.code}"}, {"收款日期：{stored.sk_date}"}}};
            // The widths add up to 190 and serve all three paper sizes, so a change here affects
            // each of them.
            p.columns = {{"销售单号", "Code", 30, ColumnText::Code},
                         {"销售日期", "Date1", 30, ColumnText::Code},
                         {"应收金额", "All_money", 32, ColumnText::Figure},
                         {"已收金额", "Moneyed", 32, ColumnText::Figure},
                         {QString::fromUtf8(unpaid), "Unmoney", 32, ColumnText::Figure},
                         {"现收金额", "Sfk_money", 34, ColumnText::Figure}};
            p.summaryRows = {{{"现收金额合计：￥{total}元"}, {"大写金额：{words}"}},
                             {{"打印日期：{today}"}, {"开单人：{stored.input_name}"}, {"经手人：{person}"}},
                             {{"备注：{remark}"}},
                             {{"{label}"}}};
            return p;
        };
        // Heights are in millimetres: 297 is the height of A4, and the 9 and 14 in the menu texts
        // are centimetres, giving 90 and 140.
        k.prints = {layout("打印(a4)", "Tshow_skprintForm", 297, "未收实洋"),
                    layout("打印(24x9)", "Tshow_skprint9Form", 90, "未收金额"),
                    layout("打印(24x14)", "Tshow_skprint14Form", 140, "未收金额")};
        return k;
    }();
    return kind;
}

Tshow_skForm::Tshow_skForm(QWidget* parent) : SettlementWindow(description(), parent) {}
