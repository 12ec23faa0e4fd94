#pragma once
// Goods received from each supplier, or sold to each customer, over a range
// of days: one row per partner, net of that side's own returns.
#include "partner_mx.h"

class QLabel;

namespace statistics {

class TpartnerTotalForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit TpartnerTotalForm(Side side, QWidget* parent = nullptr);

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    QLineEdit* all_moneyEdit;
    QLineEdit* all_numEdit;
    QPushButton* BitBtn1;       // "打印"
    QLabel* WaitPanel = nullptr;  // customer side: shown until the first tally
    QLabel* operatorLabel = nullptr;

protected:
    void setDefaults() override;
    bool checkInputs() override;
    void fill() override;
    void showTotals() override;
    void afterTally(bool ok) override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;

private:
    Side side_;
};

class Tgfdm_totalForm : public TpartnerTotalForm {
public:
    explicit Tgfdm_totalForm(QWidget* parent = nullptr) : TpartnerTotalForm(Side::Purchase, parent) {}
};

class Txfdm_totalForm : public TpartnerTotalForm {
public:
    explicit Txfdm_totalForm(QWidget* parent = nullptr) : TpartnerTotalForm(Side::Sales, parent) {}
};

}  // namespace statistics
