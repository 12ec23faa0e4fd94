#pragma once
// What one customer bought over a range of days, per article, with its cost
// at the article's average purchase price and the margin.
#include "documents/reportwindow.h"

class QLineEdit;

namespace ui {
class DateEdit;
}

namespace statistics {

class Tmargin_xf1Form : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit Tmargin_xf1Form(QWidget* parent = nullptr);

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    QLineEdit* xfmcEdit;
    QPushButton* NewxfdmBitBtn;
    QLineEdit* all_moneyEdit;
    QLineEdit* all_inEdit;
    QLineEdit* all_marginEdit;

    void pickCustomer();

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
    // Sales lines in the period and documents of the customer: decided
    // before the customer's lines are picked out of them.
    bool found_ = false;
};

}  // namespace statistics
