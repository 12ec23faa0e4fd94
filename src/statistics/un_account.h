#pragma once
// The open account of every customer (receivables) or every supplier
// (payables) over all documents ever entered: billed, settled and open.
#include "partner_mx.h"

class QRadioButton;

namespace statistics {

class TunAccountForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit TunAccountForm(Side side, QWidget* parent = nullptr);

    QLineEdit* all_moneyEdit;
    QLineEdit* all_unmoneyEdit;
    QLineEdit* all_moneyedEdit;
    QRadioButton* allButton;      // "包括未收款金额为0"
    QRadioButton* not_allButton;  // "不包括未收款金额为0"
    QPushButton* firstBitBtn;
    QPushButton* priorBitBtn;
    QPushButton* nextBitBtn;
    QPushButton* lastBitBtn;

    // "打印": the preview, then the window closes.
    void printAndClose();

protected:
    void fill() override;
    void showTotals() override;
    void afterTally(bool ok) override;
    documents::ReportPrint printSpec() override;

private:
    Side side_;
    // Some party was billed: decided before the rows that cancel out (or
    // are settled) are dropped.
    bool billed_ = false;
};

class Tun_fkForm : public TunAccountForm {
public:
    explicit Tun_fkForm(QWidget* parent = nullptr) : TunAccountForm(Side::Purchase, parent) {}
};

class Tun_skForm : public TunAccountForm {
public:
    explicit Tun_skForm(QWidget* parent = nullptr) : TunAccountForm(Side::Sales, parent) {}
};

}  // namespace statistics
