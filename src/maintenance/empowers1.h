#pragma once
// 操作员及授权维护: the rights of each employee who may log in, one set for
// "录入" and one for "查询", written to empowers (one row per operator, key
// and right, which the rights test of every opener reads).
#include "platform/ui/window.h"

#include <QString>
#include <vector>

class QCheckBox;
class QPushButton;
class QTabWidget;
namespace db {
class Table;
}
namespace ui {
class DataGrid;
}

// tab (menu1), rights key, box, caption; per tab in the order saves write them.
#define STOREMAN_RIGHTS_BOXES(X)                                                                                     \
    X(base, mycompany, mycompanyCheckBox, "本单位资料")                                                              \
    X(base, units, unitsCheckBox, "计量单位")                                                                        \
    X(base, color, colorCheckBox, "颜色资料")                                                                        \
    X(base, department, departmentCheckBox, "部门资料")                                                              \
    X(base, region, regionCheckBox, "地区资料")                                                                      \
    X(base, ck, ckCheckBox, "仓库资料")                                                                              \
    X(base, wzdml, wzdmlCheckBox, "商品代码类")                                                                      \
    X(base, wzdm, wzdmCheckBox, "商品名称")                                                                          \
    X(base, gfdm, gfdmCheckBox, "供应商资料")                                                                        \
    X(base, xfdm, xfdmCheckBox, "客户资料")                                                                          \
    X(base, name, nameCheckBox, "员工资料")                                                                          \
    X(base, sfk, sfkCheckBox, "收付款方式")                                                                          \
    X(base, rmb, rmbCheckBox, "币种汇率")                                                                            \
    X(base, base, baseCheckBox, "项目选择")                                                                          \
    X(base, wzdm_com, wzdm_comCheckBox, "商品组合")                                                                  \
    X(base, bom, bomCheckBox, "产品BOM表")                                                                           \
    X(base, base1, base1CheckBox, "装卸码头及发货地点")                                                              \
    X(in, buy1, buy1CheckBox, "采购订货单")                                                                          \
    X(in, buy1_cx, buy1_cxCheckBox, "采购订货单查询")                                                                \
    X(in, in, inCheckBox, "进仓单")                                                                                  \
    X(in, in_gy, in_gyCheckBox, "工业进仓单")                                                                        \
    X(in, in_cx, in_cxCheckBox, "进仓单据查询")                                                                      \
    X(in, out, outCheckBox, "领料单")                                                                                \
    X(in, out_cx, out_cxCheckBox, "领料单据查询")                                                                    \
    X(in, turn, turnCheckBox, "退料单")                                                                              \
    X(in, turn_cx, turn_cxCheckBox, "退料单据查询")                                                                  \
    X(in, bad, badCheckBox, "报废单")                                                                                \
    X(in, bad_cx, bad_cxCheckBox, "报废单据查询")                                                                    \
    X(in, chg, chgCheckBox, "转仓单")                                                                                \
    X(in, chg_cx, chg_cxCheckBox, "转仓单据查询")                                                                    \
    X(in, loan, loanCheckBox, "借出/归还")                                                                           \
    X(in, loan_cx, loan_cxCheckBox, "借出/归还单据查询")                                                             \
    X(in, in_fk, in_fkCheckBox, "进仓付款")                                                                          \
    X(in, in_fk_cx, in_fk_cxCheckBox, "进仓付款单据查询")                                                            \
    X(in, togf, togfCheckBox, "进仓退货退款")                                                                        \
    X(in, togf_cx, togf_cxCheckBox, "进仓退货退款单据查询")                                                          \
    X(in, gfdm_price, gfdm_priceCheckBox, "进仓单价查询")                                                            \
    X(in, in_lsz, in_lszCheckBox, "进货流水帐")                                                                      \
    X(show, reshow, reshowCheckBox, "销售订单")                                                                      \
    X(show, reshow_cx, reshow_cxCheckBox, "销售订单据查询")                                                          \
    X(show, show, showCheckBox, "销售单")                                                                            \
    X(show, show_cx, show_cxCheckBox, "销售单据查询")                                                                \
    X(show, show_sk, show_skCheckBox, "销售收款")                                                                    \
    X(show, show_sk_cx, show_sk_cxCheckBox, "销售收款单据查询")                                                      \
    X(show, toxf, toxfCheckBox, "销售退货退款")                                                                      \
    X(show, toxf_cx, toxf_cxCheckBox, "销售退货退款单据查询")                                                        \
    X(show, xfdm_price, xfdm_priceCheckBox, "销售单价查询")                                                          \
    X(show, show_lsz, show_lszCheckBox, "销售流水帐")                                                                \
    X(show, show_ls, show_lsCheckBox, "超市零售")                                                                    \
    X(show, show_xk, show_xkCheckBox, "现款销售")                                                                    \
    X(ck_zj2, check, checkCheckBox, "库存盘点")                                                                      \
    X(ck_zj2, check_cx, check_cxCheckBox, "库存盘点单据查询")                                                        \
    X(ck_zj2, kc_mx, kc_mxCheckBox, "库存明细表")                                                                    \
    X(ck_zj2, kc_name, kc_nameCheckBox, "库存数量表")                                                                \
    X(ck_zj2, kc_money, kc_moneyCheckBox, "库存金额表")                                                              \
    X(ck_zj2, kc_alarm, kc_alarmCheckBox, "库存告警表")                                                              \
    X(ck_zj2, zj2_in, zj2_inCheckBox, "其他收入输入")                                                                \
    X(ck_zj2, zj2_in_cx, zj2_in_cxCheckBox, "其他收入查询")                                                          \
    X(ck_zj2, zj2_out, zj2_outCheckBox, "其他支出输入")                                                              \
    X(ck_zj2, zj2_out_cx, zj2_out_cxCheckBox, "其他支出查询")                                                        \
    X(tj, un_fk, un_fkCheckBox, "应付款汇总")                                                                        \
    X(tj, un_sk, un_skCheckBox, "应收款汇总")                                                                        \
    X(tj, tj_in_year, tj_in_yearCheckBox, "进仓年统计")                                                              \
    X(tj, tj_in_month, tj_in_monthCheckBox, "进仓月统计")                                                            \
    X(tj, tj_in_day, tj_in_dayCheckBox, "进仓日统计")                                                                \
    X(tj, tj_show_year, tj_show_yearCheckBox, "销售年统计")                                                          \
    X(tj, tj_show_month, tj_show_monthCheckBox, "销售月统计")                                                        \
    X(tj, tj_show_day, tj_show_dayCheckBox, "销售日统计")                                                            \
    X(tj, gfdm_mx, gfdm_mxCheckBox, "供货明细表")                                                                    \
    X(tj, margin_xf1, margin_xf1checkBox, "客户销售明细表")                                                          \
    X(tj, margin_xf2, margin_xf2CheckBox, "毛利分析表")                                                              \
    X(tj, xfdm_mx, xfdm_mxCheckBox, "客户请款明细表")                                                                \
    X(tj, tj_out_year, tj_out_yearCheckBox, "领料年统计")                                                            \
    X(tj, tj_out_month, tj_out_monthCheckBox, "领料月统计")                                                          \
    X(tj, tj_out_day, tj_out_dayCheckBox, "领料日统计")                                                              \
    X(tj, out_lsz, out_lszCheckBox, "领料流水帐")                                                                    \
    X(tj, in_fk_mx, in_fk_mxCheckBox, "应付款明细")                                                                  \
    X(tj, show_sk_mx, show_sk_mxCheckBox, "应收款明细")                                                              \
    X(tj, gfdm_total, gfdm_totalCheckBox, "进货汇总")                                                                \
    X(tj, xfdm_total, xfdm_totalCheckBox, "销售汇总")                                                                \
    X(tj, tj_income_month, tj_income_monthCheckBox, "月收入统计")                                                    \
    X(Maintenance, backup, backupCheckBox, "数据备份")                                                               \
    X(Maintenance, restore, restoreCheckBox, "数据恢复")                                                             \
    X(Maintenance, unifier, unifierCheckBox, "数据合并")                                                             \
    X(Maintenance, delete_code, delete_codeCheckBox, "系统维护工具")                                                 \
    X(Maintenance, delete_record, delete_recordCheckBox, "系统维护日志")                                             \
    X(Maintenance, kc_name_all, kc_name_allCheckBox, "库存校验")

class Tempower1Form : public ui::Window {
    Q_OBJECT
public:
    explicit Tempower1Form(QWidget* parent = nullptr);
    ~Tempower1Form() override;

    // The list: two rows (录入, 查询) per employee who may log in, held in a
    // work table of this window's own.
    ui::DataGrid* DBGrid1;
    db::Table* empowers_tempADOTable;
    QTabWidget* inPageControl;
    QWidget* baseTabSheet;
    QWidget* inTabSheet;
    QWidget* showTabSheet;
    QWidget* ck_zjTabSheet;
    QWidget* tjTabSheet;
    QWidget* maintainTabSheet;
#define STOREMAN_RIGHTS_DECLARE(tab, key, box, caption) QCheckBox* box;
    STOREMAN_RIGHTS_BOXES(STOREMAN_RIGHTS_DECLARE)
#undef STOREMAN_RIGHTS_DECLARE
    QPushButton* okBitBtn;     // 存盘
    QPushButton* quitBitBtn;   // 退出
    QPushButton* allBitBtn;    // 全部选中
    QPushButton* noallBitBtn;  // 全部不选中

    struct Box {
        QString menu1;
        QString key;
        QCheckBox* box;
    };
    // All boxes in write order.
    const std::vector<Box>& boxes() const { return boxes_; }
    QCheckBox* boxOf(const QString& key) const;

    bool toempower_temp();
    // Shows the stored rights of the current list row.
    void dbtocheckbox();
    void checkboxfirst();
    void DBGrid1CellClick() { dbtocheckbox(); }
    void DBGrid1Enter() { dbtocheckbox(); }
    void allBitBtnClick();
    void noallBitBtnClick();
    // Replaces the rights of the current row's employee and right with the
    // ticked boxes, all or nothing. False when nothing was written.
    bool okBitBtnClick();

protected:
    void activate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Rights are keyed by the employee's name, as every rights test looks
    // them up. The keys stored for the employee and right. Throws db::Error.
    QStringList seek2(const QString& name, const QString& right);
    // The steps of a save, inside its save unit. Throw db::Error.
    void clear_db2(const QString& name, const QString& right);
    void totempowers(const QString& code, const QString& name, const QString& right);
    void inserttoempower(const QString& code, const QString& name, const Box& box, const QString& right);

    std::vector<Box> boxes_;
    QString workTable_;
};

extern Tempower1Form* empower1Form;
