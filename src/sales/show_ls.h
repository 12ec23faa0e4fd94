#pragma once
// The retail counter: a till that sells by scanning. The header is set once
// for many sales; each scan adds a line or one to its quantity; printing the
// till receipt saves the sale (kind 零售, one receipt row, stock checked).
#include "documents/kind.h"

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Tshow_lsForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tshow_lsForm(QWidget* parent = nullptr);

    QString workTable() const { return workTable_; }
    documents::Document document() const;

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* inputDateTimePicker;
    QLineEdit* tableEdit;
    ui::ComboBox *sfk_lxBox, *departmentBox, *storeBox, *sfkBox, *sfk_sourceBox;
    QLineEdit* xfmcEdit;
    QPushButton* NewxfdmBitBtn;
    QLineEdit *cardEdit, *codeEdit, *txm_codeEdit, *wz_nameEdit, *wz_numEdit, *wz_priceEdit, *show_rateEdit, *moneyEdit,
        *all_moneyEdit, *sk_moneyEdit, *rest_moneyEdit;
    QFrame* skPanel;
    QLabel *totalLabel, *receivedLabel, *changeLabel;
    QLabel *signer, *operatorLabel, *now_date;
    ui::DataGrid* DBGrid1;
    db::Table* lines;
    db::Query* seekADOQuery;
    QPushButton *printBitBtn, *deleteBitBtn, *okBitBtn, *print1BitBtn, *quitBitBtn;
    QPushButton *firstBitBtn, *priorSpeedButton, *nextBitBtn, *lastBitBtn, *appendBitBtn, *deleteBitBtn1, *seeBitBtn,
        *findBitBtn;

    void editfirst();
    void editfirst1();
    void daytoalldbfirst(const QDate& date);
    QString cac_codefirst(const QDate& date) const;
    void toshow(const QString& number);
    void dbgridtoedit();
    void txm_codeEditChange();
    void cacu1();
    void All_money11();
    void sk_moneyEditChange();
    void tableEditChange();
    void departmentBoxChange();
    void cardEditChange();
    void xfdmBitBtnClick();
    void DBGrid1DblClick();
    // The save checks; their messages shown. True when all passed.
    bool cansave1();
    // Checks, stock and the save unit; true when the sale was stored.
    bool save1();
    void okBitBtnClick();
    void printBitBtnClick();
    void print1BitBtnClick();
    void deleteBitBtnClick();
    void deleteBitBtn1Click();
    void appendBitBtnClick();
    void findBitBtnClick();
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    // The lines of the receipt and of the day summary.
    QStringList p_show() const;
    QStringList p_show1();

protected:
    void activate() override;
    void closing() override;
    // The counter's keys (below).
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Where Enter, Down and Up move the focus from a control of the counter;
    // Enter in a price box recomputes the line after the move.
    struct KeyMove {
        QWidget* control;
        QWidget* enter;
        QWidget* down;
        QWidget* up;
        bool recompute;
    };
    QList<KeyMove> keys_;
    // The line again from a box holding a number ("0" skipped when asked);
    // other non-empty text: "请输入数字".
    void recomputeFrom(QLineEdit* box, bool skipZero);
    // The current line into 商品名称, 数量, 单价, 折扣 and 金额; a sale
    // without lines empties them.
    void lineToBoxes();
    void emptyLineBoxes();
    // A scanned text that also begins a longer code or barcode.
    bool beginsLongerCode(const QString& text) const;
    void scan(bool whole);
    void showPanel();
    void setSaved(bool saved);
    void refresh();
    void goToList(int row);
    bool mayEdit_ = false;
    // The window moves the grid's cursor itself and sets the boxes itself.
    int steering_ = 0;
    // The box (数量 or 折扣) whose text the key now down changed.
    QLineEdit* typedInto_ = nullptr;
    // The scanned text held back for the next character or Enter.
    QString waiting_;
    QString workTable_;
    QString summaryTable_;
};

extern Tshow_lsForm* show_lsForm;
