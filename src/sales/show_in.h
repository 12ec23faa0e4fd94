#pragma once
// The sales line dialog: one line in boxes, its amount, discount or unit
// price computed from the others in the chosen mode. The model of the
// sales-side line dialogs.
#include "documents/linedialog.h"

class QRadioButton;

class Tshow_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Tshow_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    enum Mode { RateGivesMoney, MoneyGivesRate, MoneyGivesPrice };

    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *wz_priceEdit,
        *rateEdit, *wz_moneyEdit, *tax_rateEdit, *tax_moneyEdit, *all_moneyEdit, *remarkEdit;
    QRadioButton* rate_wz_moneyRadioButton;
    QRadioButton* wz_money_rateRadioButton;
    QRadioButton* wz_money_priceRadioButton = nullptr;  // only where prices follow amounts

    Mode mode() const { return mode_; }
    void setMode(Mode m);
    void wz_moneyEditChange();

protected:
    // Dialogs of other sales windows: without the price mode their modes
    // leave every box writable. testsMoney: a 金额 that is no number shows
    // "请输入数字" (else it counts as 0). modeStore keeps the chosen mode
    // between showings.
    Tshow_inForm(documents::LineHost& host, bool priceMode, bool testsMoney, Mode& modeStore,
                 documents::LineTarget target, QWidget* parent);
    void activate() override;
    void cacu1() override;
    // 折扣, 税率, 税金 and 小计 share one reaction, which looks at the 折扣 box.
    void numberChanged(QLineEdit* box, bool enter) override;
    // Enter or Down in an empty code box opens 查找; Up in 备注 goes back
    // to 折扣; 税金 and 小计 lead to 税率, which leads to 备注.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reset();
    bool priceMode_;
    bool testsMoney_;
    Mode& mode_;
};
