/*
 * Builds the main window from tables of texts and opener keys, then switches its items by the
 * operator's rights. The constructor fills the menu, tool row, launcher column and nested shortcut
 * panels, and the builders record the widgets in hashes by text or name; a click passes the row's
 * key to openers::open(). activate() takes over from the login window, shows the operator and runs
 * applyRights(), which looks the widgets up in those hashes, so the builders must have run.
 * showPanels() picks the visible panels, and closing() does the final file work once.
 */
#include "menu_k7.h"

#include "daybackup.h"
#include "dm1.h"
#include "grobals.h"
#include "linklabel.h"
#include "openers.h"
#include "session.h"

#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so a reader must allow for nullptr.
Tmenu_k7Form* menu_k7Form = nullptr;

namespace {

const QString kCaption = QStringLiteral("Zarvel进销存");
const QString kTrayTip = QStringLiteral("ZarvelERP专业版");
const QString kQuitItem = QStringLiteral("系统退出");

// Menu items in menu order. `rights` is the key that shows or hides the item
// when it is set (for 销售明细 and 客户请款明细 it is not the key of the
// window they open); `button` is switched with it.
struct MenuEntry {
    // buildMenu() splits this text at exactly blank, > and blank; written otherwise, the whole
    // text would become the title of one top-level menu.
    const char* group;  // submenus after " > "
    // Also the key in items_, so the text must be unique in the whole table. A second row with the
    // same text would take the first one's place there, and applyRights() could no longer reach
    // the first action.
    const char* item;
    const char* opens;  // opener key; nullptr: no action
    // With nullptr the rights loop passes over the row; such an item can still be disabled by the
    // super-user list or for want of a registered window.
    const char* rights;
    // Looked up in buttons_, which holds panel buttons and the named tool buttons alike:
    // kc_moneySpeedButton sits in a panel, kc_nameSpeedButton in the tool row. nullptr means that
    // the item is switched alone.
    const char* button;
};

// The same rows drive buildMenu(), which makes the actions, and applyRights(), which switches
// them, so a new row is handled by both. Within a group the items keep the table order. For 销售明细 a
// click opens xfdm_mx, while the right asked for is margin_xf1.
const MenuEntry kMenu[] = {
    {"资料管理", "计量单位", "units", "units", "unitsSpeedButton"},
    {"资料管理", "本单位资料", "mycompany", "mycompany", "mycompanySpeedButton"},
    {"资料管理", "部门资料", "department", "department", "departmentSpeedButton"},
    {"资料管理", "颜色资料", "color", nullptr, nullptr},
    {"资料管理", "地区资料", "region", "region", "regionSpeedButton"},
    {"资料管理", "仓库资料", "ck", "ck", "ckSpeedButton"},
    {"资料管理", "商品类别", "wzdml", "wzdml", "wzdmlSpeedButton"},
    {"资料管理", "商品资料", "wzdm", "wzdm", "wzdmSpeedButton"},
    {"资料管理", "供应商资料", "gfdm", "gfdm", "gfdmSpeedButton"},
    {"资料管理", "客户资料", "xfdm", "xfdm", "xfdmSpeedButton"},
    {"资料管理", "员工资料", "name", "name", "nameSpeedButton"},
    {"资料管理", "收付款方式", "sfk", "sfk", nullptr},
    {"资料管理", "币种汇率", "rmb", "rmb", nullptr},
    {"资料管理", "数据选择", "base", "base", nullptr},
    {"资料管理", "产品BOM表", "bom", nullptr, nullptr},
    {"进仓管理 > 采购订单", "采购订单", "buy1", "buy1", "buy1SpeedButton"},
    {"进仓管理 > 采购订单", "采购订单查询", "buy1_cx", "buy1_cx", nullptr},
    {"进仓管理 > 进仓", "进仓单", "in", "in", "inSpeedButton"},
    {"进仓管理 > 进仓", "工业进仓单", "in_gy", "in_gy", "in_gySpeedButton"},
    {"进仓管理 > 进仓", "进仓单据查询", "in_cx", "in_cx", nullptr},
    {"进仓管理 > 进仓", "进仓付款单", "in_fk", "in_fk", "in_fkSpeedButton"},
    {"进仓管理 > 进仓", "进仓付款单据查询", "in_fk_cx", "in_fk_cx", nullptr},
    {"进仓管理 > 进仓", "进仓退货退款单", "togf", "togf", "togfSpeedButton"},
    {"进仓管理 > 进仓", "进货退货退款单据查询", "togf_cx", "togf_cx", nullptr},
    {"进仓管理 > 进仓", "进货流水帐", "in_lsz", "in_lsz", nullptr},
    {"进仓管理 > 进仓", "进仓单价查询", "gfdm_price", "gfdm_price", nullptr},
    {"进仓管理 > 报废", "报废单", "bad", "bad", "badSpeedButton"},
    {"进仓管理 > 报废", "报废单查询", "bad_cx", "bad_cx", nullptr},
    {"进仓管理 > 领料", "领料单", "out", "out", "outSpeedButton"},
    {"进仓管理 > 领料", "领料单查询", "out_cx", "out_cx", nullptr},
    {"进仓管理 > 转仓", "转仓单", "chg", "chg", "chgSpeedButton"},
    {"进仓管理 > 转仓", "转仓单据查询", "chg_cx", "chg_cx", nullptr},
    {"进仓管理 > 退料", "退料单", "turn", "turn", "turnSpeedButton"},
    {"进仓管理 > 退料", "退料单据查询", "turn_cx", "turn_cx", nullptr},
    {"进仓管理 > 借出/归还", "借出/归还单", "loan", "loan", "loanSpeedButton"},
    {"进仓管理 > 借出/归还", "借出/归还单据查询", "loan_cx", "loan_cx", nullptr},
    {"销售管理", "销售订单", "reshow", "reshow", "reshowSpeedButton"},
    {"销售管理", "销售订单查询", "reshow_cx", "reshow_cx", nullptr},
    {"销售管理", "销售出库单", "show", "show", "showSpeedButton"},
    {"销售管理", "销售出库单据查询", "show_cx", "show_cx", nullptr},
    {"销售管理", "销售收款单", "show_sk", "show_sk", "show_skSpeedButton"},
    {"销售管理", "销售收款单据查询", "show_sk_cx", "show_sk_cx", nullptr},
    {"销售管理", "销售退货退款单", "toxf", "toxf", "toxfSpeedButton"},
    {"销售管理", "销售退货退款单据查询", "toxf_cx", "toxf_cx", nullptr},
    {"销售管理", "销售流水账", "show_lsz", "show_lsz", nullptr},
    {"销售管理", "超市零售", "show_ls", "show_ls", "show_lsSpeedButton"},
    {"销售管理", "现款销售", "show_xk", "show_xk", "show_xkSpeedButton"},
    {"销售管理", "销售单价查询", "xfdm_price", "xfdm_price", nullptr},
    {"仓库管理", "库存盘点单", "check", "check", "checkSpeedButton"},
    {"仓库管理", "盘点单据查询", "check_cx", "check_cx", nullptr},
    {"仓库管理", "库存明细表", "kc_mx", "kc_mx", "kc_mxSpeedButton"},
    {"仓库管理", "库存数量表", "kc_name", "kc_name", "kc_nameSpeedButton"},
    {"仓库管理", "库存金额表", "kc_money", "kc_money", "kc_moneySpeedButton"},
    {"仓库管理", "库存告警表", "kc_alarm", "kc_alarm", "kc_alarmSpeedButton"},
    {"统计管理 > 应收应付", "应收帐汇总", "un_sk", "un_sk", "un_skSpeedButton"},
    {"统计管理 > 应收应付", "应收帐明细", "show_sk_mx", "show_sk_mx", "show_sk_mxSpeedButton"},
    {"统计管理 > 应收应付", "应付帐汇总", "un_fk", "un_fk", "un_fkSpeedButton"},
    {"统计管理 > 应收应付", "未付款明细", "in_fk_mx", "in_fk_mx", "in_fk_mxSpeedButton"},
    {"统计管理 > 销售统计分析", "销售年统计", "tj_show_year", "tj_show_year", "tj_show_yearSpeedButton"},
    {"统计管理 > 销售统计分析", "销售月统计", "tj_show_month", "tj_show_month", "tj_show_monthSpeedButton"},
    {"统计管理 > 销售统计分析", "销售日统计", "tj_show_day", "tj_show_day", "tj_show_daySpeedButton"},
    {"统计管理 > 销售统计分析", "毛利分析表", "margin_xf2", "margin_xf2", "margin_xf2SpeedButton"},
    {"统计管理 > 销售统计分析", "销售明细", "xfdm_mx", "margin_xf1", "margin_xf1SpeedButton"},
    {"统计管理 > 销售统计分析", "客户请款明细", "margin_xf1", "xfdm_mx", "xfdm_mxSpeedButton"},
    {"统计管理 > 进仓统计分析", "进仓年统计", "tj_in_year", "tj_in_year", "tj_in_yearSpeedButton"},
    {"统计管理 > 进仓统计分析", "进仓月统计", "tj_in_month", "tj_in_month", "tj_in_monthSpeedButton"},
    {"统计管理 > 进仓统计分析", "进仓日统计", "tj_in_day", "tj_in_day", "tj_in_daySpeedButton"},
    {"统计管理 > 进仓统计分析", "供货明细", "gfdm_mx", "gfdm_mx", "gfdm_mxSpeedButton"},
    {"统计管理 > 领料统计分析", "领料日统计", "tj_out_day", "tj_out_day", nullptr},
    {"统计管理 > 领料统计分析", "领料月统计", "tj_out_month", "tj_out_month", nullptr},
    {"统计管理 > 领料统计分析", "领料年统计", "tj_out_year", "tj_out_year", nullptr},
    {"统计管理 > 领料统计分析", "领料流水帐", "out_lsz", "out_lsz", nullptr},
    {"资金管理", "其它收入输入", "zj2_in", "zj2_in", nullptr},
    {"资金管理", "其它收入查询", "zj2_in_cx", "zj2_in_cx", nullptr},
    {"资金管理", "其它支出输入", "zj2_out", "zj2_out", nullptr},
    {"资金管理", "其它支出查询", "zj2_out_cx", "zj2_out_cx", nullptr},
    {"系统维护", "清空数据库", "clear_db_all", nullptr, nullptr},
    {"系统维护", "设置所有密码", "chg_passw_all", nullptr, nullptr},
    {"系统维护", "密码修改", "chg_passw", nullptr, nullptr},
    {"系统维护", "授权", "empowers", nullptr, nullptr},
    {"系统维护", "权限设置", "empower1", nullptr, nullptr},
    {"系统维护", "功能限制", "function_limited", nullptr, nullptr},
    {"系统维护", "系统维护工具", "delete_code", nullptr, nullptr},
    {"系统维护", "系统维护日志", "delete_record", nullptr, nullptr},
    {"系统维护", "数据校验及升级", "database_check", nullptr, nullptr},
    {"系统维护", "数据备份", "backup", nullptr, nullptr},
    {"系统维护", "数据恢复", "restore", nullptr, nullptr},
    {"系统维护", "库存校验", "kc_name_all", "kc_name_all", "kc_name_allSpeedButton"},
    {"帮助", "关于", "about_k7", nullptr, nullptr},
    {"帮助", "如何初始化", "explain", nullptr, nullptr},
    {"帮助", "帮助", nullptr, nullptr, nullptr},
};

// Enabled for the super user alone, whatever the rights rows say.
const char* const kSuperUserItems[] = {"清空数据库", "授权", "权限设置", "数据校验及升级", "设置所有密码"};

// The tool row, left to right; `name` where a rights entry switches it.
struct ToolEntry {
    // Tooltip, accessible name and key in tools_ at once, so it must be unique in the table;
    // applyRights() finds the button again by this text.
    const char* hint;
    const char* glyph;
    const char* opens;
    const char* name;
    // Puts a separator after the button and moves the following ones to the next entry of
    // kToolColors.
    bool groupEnds;
};

const ToolEntry kTools[] = {
    {"进仓单", "进", "in", nullptr, false},
    {"领料单", "领", "out", nullptr, false},
    {"报废单", "废", "bad", nullptr, false},
    {"借出/归还", "借", "loan", nullptr, false},
    {"转仓单", "转", "chg", nullptr, false},
    {"退料单", "退", "turn", nullptr, false},
    {"进仓付款", "付", "in_fk", nullptr, false},
    {"进货退货退款", "返", "togf", nullptr, false},
    {"仓库盘点单", "盘", "check", nullptr, true},
    {"销售单", "销", "show", nullptr, false},
    {"现款销售", "现", "show_xk", nullptr, false},
    {"超市零售", "零", "show_ls", nullptr, false},
    {"销售收款", "收", "show_sk", nullptr, false},
    {"销售退货退款", "退", "toxf", nullptr, true},
    {"库存明细", "明", "kc_mx", nullptr, false},
    {"库存数量", "数", "kc_name", "kc_nameSpeedButton", false},
    {"库存金额", "金", "kc_money", nullptr, true},
    {"未付款汇总", "付", "un_fk", nullptr, false},
    {"未收款汇总", "收", "un_sk", nullptr, true},
    {"按日统计进仓", "日", "tj_in_day", nullptr, false},
    {"按月进仓统计", "月", "tj_in_month", nullptr, false},
    {"按日銷售统计", "日", "tj_show_day", nullptr, false},
    {"按月统计销售", "月", "tj_show_month", nullptr, false},
    {"客户销售明细", "客", "margin_xf1", "margin_xf1SpeedButton", false},
    {"供货明细汇总表", "供", "gfdm_mx", nullptr, false},
    {"毛利", "利", "margin_xf2", "margin_xf2SpeedButton", true},
    {"数据备份", "备", "backup", nullptr, false},
    {"恢复数据", "恢", "restore", nullptr, true},
    {"库存告警表", "警", "kc_alarm", nullptr, false},
    {"如何初始化", "?", "explain", nullptr, true},
};

// The values index the titles, the colours, the rows and columns of kPanelStates and the arrays in
// buildPanels() and showPanels(). Changing the order means changing all of them together, and
// PanelCount has to stay last because it sizes them.
enum PanelId { Base, In, Show, Ck, Tj, Maintains, PanelCount };

// Buttons of the shortcut panels; `small` ones sit in the panel's
// stock-information block.
struct PanelEntry {
    PanelId panel;
    // Key in buttons_, shared with the named tool buttons, so it must differ from those too. That
    // is why the buttons for kc_mx are called kc_mxSpeedButton, kc_mxSpeedButton2 and
    // kc_mxSpeedButton3.
    const char* name;
    const char* label;
    const char* glyph;
    const char* opens;
    // May be true for In and Show alone: the other panels have no stock block, and their null
    // entry in stockGrids would be dereferenced.
    bool small;
};

// The order within a panel decides the place in its grid, counted apart for large and small
// buttons. Moving a row moves the button on screen, but not its rights, which go by name.
const PanelEntry kPanelButtons[] = {
    {Base, "unitsSpeedButton", "计量单位", "计", "units", false},
    {Base, "mycompanySpeedButton", "本单位资料", "本", "mycompany", false},
    {Base, "departmentSpeedButton", "部门资料", "部", "department", false},
    {Base, "regionSpeedButton", "地区资料", "地", "region", false},
    {Base, "ckSpeedButton", "仓库资料", "仓", "ck", false},
    {Base, "wzdmlSpeedButton", "商品类别", "类", "wzdml", false},
    {Base, "wzdmSpeedButton", "商品资料", "商", "wzdm", false},
    {Base, "gfdmSpeedButton", "供应商资料", "供", "gfdm", false},
    {Base, "xfdmSpeedButton", "客户资料", "客", "xfdm", false},
    {Base, "nameSpeedButton", "员工资料", "员", "name", false},
    {Base, "bomSpeedButton", "产品BOM表", "产", "bom", false},
    {In, "buy1SpeedButton", "采购单", "采", "buy1", false},
    {In, "inSpeedButton", "进仓单", "进", "in", false},
    {In, "in_gySpeedButton", "工业进仓单", "工", "in_gy", false},
    {In, "in_fkSpeedButton", "进仓付款单", "付", "in_fk", false},
    {In, "togfSpeedButton", "进仓退货退款单", "退", "togf", false},
    {In, "badSpeedButton", "报废单", "废", "bad", false},
    {In, "outSpeedButton", "领料单", "领", "out", false},
    {In, "chgSpeedButton", "转仓单", "转", "chg", false},
    {In, "turnSpeedButton", "领料退回单", "回", "turn", false},
    {In, "loanSpeedButton", "借出/归还单", "借", "loan", false},
    {In, "checkSpeedButton", "仓库盘点单", "盘", "check", false},
    {In, "kc_mxSpeedButton2", "库存明细表 ", "明", "kc_mx", true},
    {In, "kc_nameSpeedButton2", "库存数量表 ", "数", "kc_name", true},
    {In, "kc_mioneySpeedButton", "库存金额表 ", "金", "kc_money", true},
    {In, "kc_alarmSpeedButton2", "库存告警表 ", "警", "kc_alarm", true},
    {In, "kc_name_allSpeedButton2", "库存校验表 ", "校", "kc_name_all", true},
    {Show, "reshowSpeedButton", "销售订单", "订", "reshow", false},
    {Show, "showSpeedButton", "销售出库单", "销", "show", false},
    {Show, "show_skSpeedButton", "销售收款单", "收", "show_sk", false},
    {Show, "toxfSpeedButton", "销售退货退款单", "退", "toxf", false},
    {Show, "show_lsSpeedButton", "超市零售", "零", "show_ls", false},
    {Show, "show_xkSpeedButton", "现款销售", "现", "show_xk", false},
    {Show, "kc_mxSpeedButton3", "库存明细表 ", "明", "kc_mx", true},
    {Show, "kc_name1SpeedButton", "仓库", "仓", "kc_name", true},
    {Show, "kc_nameSpeedButton3", "库存数量表 ", "数", "kc_name", true},
    {Show, "kc_moneySpeedButton3", "库存金额表 ", "金", "kc_money", true},
    {Show, "kc_alarmSpeedButton3", "库存告警表 ", "警", "kc_alarm", true},
    {Show, "kc_name_allSpeedButton3", "库存校验表 ", "校", "kc_name_all", true},
    {Ck, "check1SpeedButton", "库存盘点表", "盘", "check", false},
    {Ck, "kc_mxSpeedButton", "库存明细表", "明", "kc_mx", false},
    {Ck, "kc_numSpeedButton", "库存数量表", "数", "kc_name", false},
    {Ck, "kc_moneySpeedButton", "库存金额表", "金", "kc_money", false},
    {Ck, "kc_alarmSpeedButton", "库存告警表", "警", "kc_alarm", false},
    {Ck, "kc_name_allSpeedButton", "仓库校验表", "校", "kc_name_all", false},
    {Tj, "un_skSpeedButton", "应收帐汇总", "收", "un_sk", false},
    {Tj, "show_sk_mxSpeedButton", "应收帐明细", "应", "show_sk_mx", false},
    {Tj, "un_fkSpeedButton", "应付帐汇总", "付", "un_fk", false},
    {Tj, "in_fk_mxSpeedButton", "应付帐明细", "欠", "in_fk_mx", false},
    {Tj, "tj_show_yearSpeedButton", "销售年统计", "年", "tj_show_year", false},
    {Tj, "tj_show_monthSpeedButton", "销售月统计", "月", "tj_show_month", false},
    {Tj, "tj_show_daySpeedButton", "销售日统计", "日", "tj_show_day", false},
    {Tj, "margin2SpeedButton", "毛利分析表", "利", "margin_xf2", false},
    {Tj, "margin1SpeedButton", "客户销售明细", "客", "xfdm_mx", false},
    {Tj, "xfdm_mxSpeedButton", "客户请款明细表", "请", "margin_xf1", false},
    {Tj, "tj_in_yearSpeedButton", "进仓年统计", "年", "tj_in_year", false},
    {Tj, "tj_in_monthSpeedButton", "进仓月统计", "月", "tj_in_month", false},
    {Tj, "tj_in_daySpeedButton", "进仓日统计", "日", "tj_in_day", false},
    {Tj, "gfdm_mxSpeedButton", "供货明细", "供", "gfdm_mx", false},
    {Tj, "gfdm_totalSpeedButton", "进仓汇总表", "汇", "gfdm_total", false},
    {Tj, "xfdm_totalSpeedButton", "销售汇总表", "总", "xfdm_total", false},
    {Maintains, "clear_all_dbSpeedButton", "清空数据库", "清", "clear_db_all", false},
    {Maintains, "set_all_passwSpeedButton", "设置所有密码", "密", "chg_passw_all", false},
    {Maintains, "chg_passwSpeedButton", "密码修改", "改", "chg_passw", false},
    {Maintains, "empower1SpeedButton", "操作员授权", "授", "empowers", false},
    {Maintains, "empower2SpeedButton", "权限设置", "权", "empower1", false},
    {Maintains, "delete_codeSpeedButton", "系统维护工具", "具", "delete_code", false},
    {Maintains, "delete_recordSpeedButton", "系统维护日志", "志", "delete_record", false},
    {Maintains, "database_checkSpeedButton", "数据校验及升级", "校", "database_check", false},
    {Maintains, "backupSpeedButton", "数据备份", "备", "backup", false},
    {Maintains, "restoreSpeedButton", "数据恢复", "恢", "restore", false},
};

const char* const kPanelTitles[PanelCount] = {"资料管理", "进仓管理", "销售管理", "仓库管理", "统计管理", "系统维护"};
const QColor kPanelColors[PanelCount] = {QColor(0x2f, 0x6f, 0xb3), QColor(0x2e, 0x8b, 0x57), QColor(0xd0, 0x7a, 0x1e),
                                         QColor(0x1f, 0x86, 0x8a), QColor(0x7b, 0x4f, 0xb3), QColor(0xa8, 0x3a, 0x3a)};
// One colour for each tool group. Seven rows of kTools end a group, and there are seven colours
// here; an eighth group would read past the end. The array copies from kPanelColors and so has to
// follow it.
const QColor kToolColors[] = {kPanelColors[In], kPanelColors[Show], kPanelColors[Ck], kPanelColors[Tj],
                              kPanelColors[Tj], kPanelColors[Maintains], QColor(0x55, 0x66, 0x77)};

// Which panels each launcher state shows (and enables), outermost first.
const bool kPanelStates[PanelCount][PanelCount] = {
    {true, false, false, false, false, false}, {true, true, false, false, false, false},
    {true, true, true, false, false, false},   {true, true, true, true, false, false},
    {true, true, true, true, true, false},     {true, true, true, true, true, true},
};

// The pictures are drawn, not shipped: a rounded tile with one character.
QIcon glyphIcon(const QString& glyph, const QColor& color, int size)
{
    // The icon gets the same picture at the asked size and at twice that size, for instance 24 and
    // 48 pixels, so that it need not be blown up where a larger one is wanted.
    QIcon icon;
    for (int scale : {1, 2}) {
        const int px = size * scale;
        QPixmap pm(px, px);
        // A new pixmap has undefined contents; without this fill the corners outside the rounded
        // tile would show them.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, px);
        g.setColorAt(0, color.lighter(135));
        g.setColorAt(1, color.darker(110));
        QPainterPath tile;
        // The inset leaves room for the outline, half of which falls outside the path. At 24
        // pixels the margin is 1.44 and the pen 1 wide, so the half pixel outside still fits.
        const qreal m = px * 0.06;
        tile.addRoundedRect(QRectF(m, m, px - 2 * m, px - 2 * m), px * 0.2, px * 0.2);
        p.fillPath(tile, g);
        p.setPen(QPen(color.darker(140), qMax(1, scale)));
        p.drawPath(tile);
        QFont f = QApplication::font();
        f.setBold(true);
        // Sized in pixels, not points, so that the character keeps its proportion to the tile
        // whatever the screen resolution: 24 gives 13 and 48 gives 26 after truncation.
        f.setPixelSize(int(px * 0.56));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, px, px), Qt::AlignCenter, glyph);
        // Painting has to be finished before the pixmap is handed to the icon, as the painter
        // would otherwise still be active on it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

// The order of the builders matters in one place: buildPanels() ends with a call to showPanels(),
// which touches the launcher buttons, so buildLauncher() must come before it. Neither rights nor
// the database are needed yet; those wait for activate().
Tmenu_k7Form::Tmenu_k7Form(QWidget* parent) : ui::Window(parent)
{
    menu_k7Form = this;
    setCaption(kCaption);
    setObjectName(QStringLiteral("menu_k7Form"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1060, 700);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    // Keeps the menu inside the window on desktops that would otherwise move it to a shared bar at
    // the screen's edge.
    MainMenu1->setNativeMenuBar(false);
    outer->setMenuBar(MainMenu1);
    buildMenu();

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    outer->addWidget(Panel3);
    buildToolRow();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    body->addWidget(Panel2);
    buildLauncher();
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("panelHost"));
    // The stretch gives all extra width to the panels, and the launcher column keeps its own.
    body->addWidget(host, 1);
    buildPanels(host);
    outer->addLayout(body, 1);
    outer->addWidget(buildFooter());

    // The selectors rely on the object names and on the properties shortcutPanel, panelTitle and
    // current that the builders and showPanels() set. Renaming one of those raises no error; the
    // widget just loses its look.
    setStyleSheet(QStringLiteral(
        "#Panel3 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fc, stop:1 #dde4ee);"
        "  border-bottom: 1px solid #aab6c6; }"
        "#Panel2 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3f6e, stop:1 #2b5a96); }"
        "#Panel2 QToolButton { color: white; border: 1px solid transparent; border-radius: 6px; padding: 4px; }"
        "#Panel2 QToolButton:hover { background: rgba(255,255,255,40); border-color: rgba(255,255,255,90); }"
        "#Panel2 QToolButton[current=\"true\"] { background: rgba(255,255,255,70); border-color: white; }"
        "QFrame[shortcutPanel=\"true\"] { background: #f4f7fb; }"
        "QLabel[panelTitle=\"true\"] { font-size: 18px; font-weight: bold; padding: 10px 16px; color: white; }"
        "QFrame[shortcutPanel=\"true\"] QToolButton { border: 1px solid transparent; border-radius: 6px; }"
        "QFrame[shortcutPanel=\"true\"] QToolButton:hover { background: #dde9f7; border-color: #9db8da; }"
        "QGroupBox { font-weight: bold; border: 1px solid #b7c4d4; border-radius: 4px; margin-top: 10px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
        "#footer { background: #e6ebf2; border-top: 1px solid #aab6c6; }"));

    // Creation adds the notification-area icon; clicks on it do nothing.
    QIcon appIcon = QApplication::windowIcon();
    // Without an application icon a drawn tile stands in, so the window and the notification area
    // both have a picture.
    if (appIcon.isNull())
        appIcon = glyphIcon(QStringLiteral("Z"), kPanelColors[Base], 32);
    setWindowIcon(appIcon);
    trayIcon = os::addTrayIcon(appIcon, kTrayTip, this);

    // The base-data check opens the empty lists through the openers.
    if (grobalsForm)
        grobalsForm->openListWindow = [](const QString& key) { return openers::show(key); };
}

Tmenu_k7Form::~Tmenu_k7Form()
{
    // If a newer form has already put itself into the global pointer, destroying this one must
    // leave that pointer alone.
    if (menu_k7Form == this)
        menu_k7Form = nullptr;
}

void Tmenu_k7Form::buildMenu()
{
    // Menus made so far, keyed by their full path rather than their title, so that equal titles
    // under different parents stay separate menus. Needed only while building.
    QHash<QString, QMenu*> menus;
    auto menuFor = [&](const QString& path) {
        QString sofar;
        QMenu* menu = nullptr;
        for (const QString& part : path.split(QStringLiteral(" > "))) {
            // For "进仓管理 > 领料" the first pass finds or makes "进仓管理" in the menu bar, and the second
            // looks up the whole path and, when it is new, adds "领料" inside the menu from the
            // first pass.
            sofar += (sofar.isEmpty() ? QString() : QStringLiteral(" > ")) + part;
            // A reference into the hash: assigning to it stores the new menu for later rows. It is
            // used up before the next lookup, which might insert and move the entries.
            QMenu*& m = menus[sofar];
            if (!m)
                m = menu ? menu->addMenu(part) : MainMenu1->addMenu(part);
            menu = m;
        }
        return menu;
    };
    // The groups in their order, 资金管理 before 系统维护 and 帮助.
    for (const char* group : {"资料管理", "进仓管理", "销售管理", "仓库管理", "统计管理", "资金管理", "系统维护", "帮助"})
        menuFor(QString::fromUtf8(group));
    for (const MenuEntry& e : kMenu) {
        const QString text = QString::fromUtf8(e.item);
        QAction* a = menuFor(QString::fromUtf8(e.group))->addAction(text);
        items_.insert(text, a);
        if (e.opens) {
            // The lambda keeps its own copy of the key, since this local is gone by the time the
            // item is clicked.
            const QString key = QString::fromUtf8(e.opens);
            connect(a, &QAction::triggered, this, [key] { openers::open(key); });
        }
    }
    // An action directly in the menu bar, added after the menus and therefore last. It has no row
    // in kMenu, so applyRights() never hides or disables it.
    QAction* quit = MainMenu1->addAction(kQuitItem);
    items_.insert(kQuitItem, quit);
    connect(quit, &QAction::triggered, this, &Tmenu_k7Form::quitClick);
}

void Tmenu_k7Form::buildToolRow()
{
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(1);
    // Index into kToolColors, raised after each row that ends a group. It reaches 7 after the last
    // row, when no further button reads a colour.
    int group = 0;
    int index = 0;
    for (const ToolEntry& t : kTools) {
        auto* b = new QToolButton(Panel3);
        const QString hint = QString::fromUtf8(t.hint);
        // The number advances for unnamed buttons alone: the first fifteen are toolButton1 to
        // toolButton15, then comes kc_nameSpeedButton, and the next one is toolButton16.
        b->setObjectName(t.name ? QString::fromUtf8(t.name) : QStringLiteral("toolButton%1").arg(++index));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setIcon(glyphIcon(QString::fromUtf8(t.glyph), kToolColors[group], 24));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        tools_.insert(hint, b);
        // Named buttons also go into buttons_, where applyRights() looks for the button of a menu
        // row. Unnamed ones are found through tools_ alone, and there just to be disabled when
        // their window is not registered.
        if (t.name)
            buttons_.insert(QString::fromUtf8(t.name), b);
        const QString key = QString::fromUtf8(t.opens);
        connect(b, &QToolButton::clicked, this, [key] { openers::open(key); });
        if (t.groupEnds) {
            ++group;
            auto* bar = new QFrame(Panel3);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            row->addSpacing(4);
            row->addWidget(bar);
            row->addSpacing(4);
        }
    }
    row->addStretch(1);
}

void Tmenu_k7Form::buildLauncher()
{
    auto* column = new QVBoxLayout(Panel2);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(6);
    struct Launcher {
        // Address of the form's pointer for this button; the loop stores the new button through
        // it, so that showPanels() and the connections below can use the members.
        ui::HoverButton** member;
        const char* name;
        const char* label;
        const char* glyph;
        QColor color;
    };
    // The first six rows have to stand in the order of the panel states, because the loop numbers
    // them from 0 instead of naming the state. The quit row belongs last.
    const Launcher launchers[] = {
        {&basemenuSpeedButton, "basemenuSpeedButton", "资料管理", "资", kPanelColors[Base]},
        {&inmenuSpeedButton, "inmenuSpeedButton", "进仓管理", "进", kPanelColors[In]},
        {&showmenuSpeedButton, "showmenuSpeedButton", "销售管理", "销", kPanelColors[Show]},
        {&ckmenuSpeedButton, "ckmenuSpeedButton", "仓库管理", "仓", kPanelColors[Ck]},
        {&tjmenuSpeedButton, "tjmenuSpeedButton", "统计管理", "统", kPanelColors[Tj]},
        {&maintainsmenuSpeedButton, "maintainsmenuSpeedButton", "系统维护", "维", kPanelColors[Maintains]},
        {&quitmenuSpeedButton, "quitmenuSpeedButton", "系统退出", "退", QColor(0x60, 0x68, 0x70)},
    };
    int state = 0;
    for (const Launcher& l : launchers) {
        auto* b = new ui::HoverButton(Panel2);
        b->setObjectName(QString::fromUtf8(l.name));
        b->setText(QString::fromUtf8(l.label));
        b->setIcon(glyphIcon(QString::fromUtf8(l.glyph), l.color, 36));
        b->setIconSize(QSize(36, 36));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedWidth(92);
        b->setFocusPolicy(Qt::NoFocus);
        *l.member = b;
        // The member has been assigned just above, so in the quit row both sides are the same
        // button. It gets no panel state, and pointing at it leaves the panels as they are.
        if (b != quitmenuSpeedButton) {
            // Counts 0 to 5 and converts the number to the state: the third row, 销售管理, gets 2, the
            // row of kPanelStates that shows base, in and show.
            const auto panels = Panels(state++);
            connect(b, &ui::HoverButton::pointed, this, [this, panels] { showPanels(panels); });
        }
        column->addWidget(b);
    }
    column->addStretch(1);
    // The other panel launchers react to pointing alone; this one also takes a click, with the
    // same result.
    connect(inmenuSpeedButton, &QToolButton::clicked, this, [this] { showPanels(Panels::In); });
    connect(quitmenuSpeedButton, &QToolButton::clicked, this, &Tmenu_k7Form::quitClick);
}

// Works in two passes: first the six nested frames with their empty grids, then the buttons, which
// are spread over the grids by their panel number. The frames float over their containers instead
// of sitting in a layout, so coverWith() has to keep their sizes equal.
void Tmenu_k7Form::buildPanels(QWidget* host)
{
    QFrame** members[PanelCount] = {&basePanel, &inPanel, &showPanel, &ckPanel, &tjPanel, &maintainsPanel};
    const char* names[PanelCount] = {"basePanel", "inPanel", "showPanel", "ckPanel", "tjPanel", "maintainsPanel"};
    // Each panel's container: base in the host, in in base, show and tj in
    // in, ck in show, maintains in tj.
    const int containers[PanelCount] = {-1, Base, In, Show, In, Tj};
    QFrame* panels[PanelCount] = {};
    QGridLayout* grids[PanelCount] = {};
    QGridLayout* stockGrids[PanelCount] = {};
    for (int i = 0; i < PanelCount; ++i) {
        QWidget* container = containers[i] < 0 ? host : panels[containers[i]];
        auto* p = new QFrame(container);
        p->setObjectName(QString::fromUtf8(names[i]));
        p->setProperty("shortcutPanel", true);
        // A panel lies on top of its container's title and buttons, so it has to paint its whole
        // area or they would show through.
        p->setAutoFillBackground(true);
        auto* v = new QVBoxLayout(p);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        auto* title = new QLabel(QString::fromUtf8(kPanelTitles[i]), p);
        title->setProperty("panelTitle", true);
        const QColor c = kPanelColors[i];
        title->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);")
                                 .arg(c.name(), c.lighter(160).name()));
        v->addWidget(title);
        auto* content = new QWidget(p);
        grids[i] = new QGridLayout(content);
        grids[i]->setContentsMargins(24, 8, 24, 8);
        grids[i]->setHorizontalSpacing(18);
        grids[i]->setVerticalSpacing(14);
        v->addWidget(content);
        // Only these two panels get the block; elsewhere the stockGrids entry stays nullptr.
        if (i == In || i == Show) {
            auto* block = new QGroupBox(QStringLiteral("库存信息"), p);
            stockGrids[i] = new QGridLayout(block);
            stockGrids[i]->setContentsMargins(10, 14, 10, 8);
            auto* line = new QHBoxLayout;
            line->setContentsMargins(24, 0, 24, 0);
            line->addWidget(block);
            // Takes up the rest of the line, so the block keeps its natural width at the left.
            line->addStretch(1);
            v->addLayout(line);
        }
        v->addStretch(1);
        panels[i] = p;
        *members[i] = p;
        coverWith(container, p);
    }

    // Buttons placed so far in each panel. Large and small ones fill different grids and therefore
    // need separate counters.
    int count[PanelCount] = {};
    int stockCount[PanelCount] = {};
    for (const PanelEntry& e : kPanelButtons) {
        QFrame* p = panels[e.panel];
        // The frame is the parent for a moment only: adding the button to a grid below moves it to
        // the content widget or the group box that owns the grid.
        auto* b = new QToolButton(p);
        const QString label = QString::fromUtf8(e.label);
        b->setObjectName(QString::fromUtf8(e.name));
        b->setText(label);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        if (e.small) {
            b->setIcon(glyphIcon(QString::fromUtf8(e.glyph), kPanelColors[Ck], 20));
            b->setIconSize(QSize(20, 20));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            const int n = stockCount[e.panel]++;
            // Three to a row: the fifth small button of a panel has n = 4 and lands in row 1,
            // column 1, both counted from 0.
            stockGrids[e.panel]->addWidget(b, n / 3, n % 3);
        } else {
            b->setIcon(glyphIcon(QString::fromUtf8(e.glyph), kPanelColors[e.panel], 48));
            b->setIconSize(QSize(48, 48));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setMinimumWidth(104);
            const int n = count[e.panel]++;
            // Five to a row: 仓库盘点单 is the eleventh large button of the In panel, so n is 10 and it
            // opens row 2 at column 0.
            grids[e.panel]->addWidget(b, n / 5, n % 5, Qt::AlignLeft | Qt::AlignTop);
        }
        buttons_.insert(b->objectName(), b);
        const QString key = QString::fromUtf8(e.opens);
        connect(b, &QToolButton::clicked, this, [key] { openers::open(key); });
    }
    // The buttons occupy columns 0 to 4. The empty column 5 takes all spare width, which keeps
    // them together at the left when the window grows.
    for (int i = 0; i < PanelCount; ++i)
        grids[i]->setColumnStretch(5, 1);
    // Inner panels lie over their container's own buttons; tj over show.
    for (int i = 1; i < PanelCount; ++i)
        panels[i]->raise();
    // Needs all six panel members and the launcher members to be set, so it has to stay behind
    // both loops.
    showPanels(Panels::In);
}

QWidget* Tmenu_k7Form::buildFooter()
{
    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("footer"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(10, 3, 10, 3);
    row->setSpacing(16);
    // Empty until activate() fills in the operator.
    operatorLabel = new QLabel(footer);
    operatorLabel->setObjectName(QStringLiteral("operatorLabel"));
    row->addWidget(operatorLabel);
    // The date is read once, while the window is being built.
    auto* date = new QLabel(QStringLiteral("日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), footer);
    row->addWidget(date);
    row->addStretch(1);
    // Either label hides itself when its setting is empty, and the row then closes up without it.
    row->addWidget(new LinkLabel(LinkLabel::webAddress(), footer));
    row->addWidget(new LinkLabel(LinkLabel::mailAddress(), footer));
    row->addWidget(new QLabel(kTrayTip, footer));
    return footer;
}

// Makes the panel fill the container now and after each later resize. A container may be given
// several times, as the In panel is for show and tj; its list then grows, while Qt keeps a single
// registration of the filter.
void Tmenu_k7Form::coverWith(QWidget* container, QWidget* panel)
{
    covering_[container].append(panel);
    container->installEventFilter(this);
    // The container may not have its final size yet; eventFilter() corrects the geometry when that
    // arrives.
    panel->setGeometry(container->rect());
}

bool Tmenu_k7Form::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        // Just the containers have an entry. The resize travels down by itself: a new size for the
        // In panel sets show and tj here, and the resize of show in turn comes back to set ck.
        const auto it = covering_.constFind(static_cast<QWidget*>(watched));
        if (it != covering_.constEnd())
            for (QWidget* p : *it)
                p->setGeometry(static_cast<QWidget*>(watched)->rect());
    }
    // The event is passed on, not swallowed, so the container still lays out its own title and
    // buttons.
    return ui::Window::eventFilter(watched, e);
}

// This lookup and the two below give nullptr for an unknown text or name, so the caller has to
// check before using the result.
QAction* Tmenu_k7Form::menuItem(const QString& text) const { return items_.value(text); }

QToolButton* Tmenu_k7Form::panelButton(const QString& name) const { return buttons_.value(name); }

QToolButton* Tmenu_k7Form::toolButton(const QString& hint) const { return tools_.value(hint); }

// Shows the panels of one launcher state. The panels are nested, so a state has to include the
// containers of its panel: ck is visible only if show, in and base are visible too.
void Tmenu_k7Form::showPanels(Panels state)
{
    QFrame* panels[PanelCount] = {basePanel, inPanel, showPanel, ckPanel, tjPanel, maintainsPanel};
    // The state is the row number: state 4 reads the row that shows panels 0 to 4, where tj covers
    // show, its neighbour in the In panel.
    const bool* shown = kPanelStates[int(state)];
    // Showing or enabling a panel does not undo what applyRights() set on single buttons: Qt keeps
    // a child hidden or disabled if that was asked of the child itself.
    for (int i = 0; i < PanelCount; ++i) {
        panels[i]->setVisible(shown[i]);
        // maintains keeps its own enabled flag; as a child of tj it is disabled along with that
        // panel anyway.
        if (i != Maintains)
            panels[i]->setEnabled(shown[i]);
    }
    // Pointing reports every mouse movement; restyle only on a change.
    if (panels_ == int(state))
        return;
    // Stored after the comparison, so that the next call for the same state stops before the
    // restyling.
    panels_ = int(state);
    ui::HoverButton* launchers[PanelCount] = {basemenuSpeedButton, inmenuSpeedButton, showmenuSpeedButton,
                                              ckmenuSpeedButton,   tjmenuSpeedButton, maintainsmenuSpeedButton};
    for (int i = 0; i < PanelCount; ++i) {
        // Exactly one launcher gets true, since the launchers stand here in the order of the
        // states. The style sheet draws that one as selected.
        launchers[i]->setProperty("current", i == int(state));
        // Qt evaluates property selectors when a widget is polished. Without this pair the old
        // highlight would stay although the property has changed.
        launchers[i]->style()->unpolish(launchers[i]);
        launchers[i]->style()->polish(launchers[i]);
    }
}

// Run it once the login has succeeded, with dm1 already created: the table is used without a
// check. It can run again for another operator, because the label and the rights are worked out
// anew each time.
void Tmenu_k7Form::activate()
{
    // The task-switching keys are the desktop's own here; nothing to block.
    if (login_)
        login_->hide();
    setCaption(kCaption);
    db::Table* userunit = dm1->userunitADOTable;
    // The table may have been opened elsewhere already, and is then read at its current row.
    if (!userunit->active())
        userunit->open();
    // An empty table gives an empty name, so no field is read without a row; the label then shows
    // its caption alone.
    const QString current = userunit->isEmpty() ? QString() : userunit->field(QStringLiteral("username")).asString();
    operatorLabel->setText(QStringLiteral("操作员：") + current);
    applyRights();
}

// Works in three passes whose order counts: rights, then the super-user items, then windows that
// are not registered. The last pass can only disable, so it has the final word even over what the
// first two enabled for the super user.
void Tmenu_k7Form::applyRights()
{
    const bool super = session::isSuperUser();
    for (const MenuEntry& e : kMenu) {
        if (!e.rights)
            continue;
        // Used without a null check: buildMenu() made an action for each row of this very table.
        // The button is checked, as a row may name none.
        QAction* item = items_.value(QString::fromUtf8(e.item));
        const bool right = openers::hasEitherRight(QString::fromUtf8(e.rights));
        QToolButton* button = e.button ? buttons_.value(QString::fromUtf8(e.button)) : nullptr;
        // The super user skips the rights result for rows that have a button. Rows without one,
        // such as 收付款方式, fall through and follow hasEitherRight() for everyone.
        if (button && super) {
            item->setEnabled(true);
            button->setEnabled(true);
            continue;
        }
        // An item without the right is both disabled and hidden, and its button with it. Setting
        // both flags from the result, not just clearing them, brings the item back when the next
        // operator has the right.
        item->setEnabled(right);
        item->setVisible(right);
        if (button) {
            button->setEnabled(right);
            button->setVisible(right);
        }
    }
    // The logged-in operator, not the last login of any workstation that
    // userunit records.
    for (const char* text : kSuperUserItems)
        items_.value(QString::fromUtf8(text))->setEnabled(super);

    // What no library has registered a window for cannot be opened.
    for (const MenuEntry& e : kMenu)
        if (e.opens && !openers::registered(QString::fromUtf8(e.opens)))
            items_.value(QString::fromUtf8(e.item))->setEnabled(false);
    // Unnamed tool buttons are not touched by the rights pass, so nothing in this function enables
    // them again. The windows must therefore be registered before the first call.
    for (const ToolEntry& t : kTools)
        if (!openers::registered(QString::fromUtf8(t.opens)))
            tools_.value(QString::fromUtf8(t.hint))->setEnabled(false);
    // Goes through all panel buttons, including those that no menu row names, such as
    // kc_mxSpeedButton2.
    for (const PanelEntry& p : kPanelButtons)
        if (!openers::registered(QString::fromUtf8(p.opens)))
            buttons_.value(QString::fromUtf8(p.name))->setEnabled(false);

    // Each login starts from the In panel, whatever the launcher showed before. This comes last,
    // when the single buttons already have their state.
    showPanels(Panels::In);
}

// Shared by the menu bar item and the launcher button. It only asks and closes; the work to be
// done on leaving is in closing().
void Tmenu_k7Form::quitClick()
{
    // On a refusal nothing has been changed yet, so the form simply stays in use.
    if (!ui::confirm(QStringLiteral("确定要退出菜单吗?")))
        return;
    close();
}

void Tmenu_k7Form::closing()
{
    // However the window closes, the steps run once.
    if (closed_)
        return;
    // Set before the work and not after it, so that a second call arriving during the backup
    // returns at once.
    closed_ = true;
    // The file goes first and does not depend on the database; the day's backup follows only if
    // dm1 exists, since it needs its connection.
    os::removeFile(os::workFile(QStringLiteral("code.txt")));
    if (dm1)
        daybackup::writeDay(*dm1->ADOConnection1);
}
