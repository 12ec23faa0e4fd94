#pragma once
// The running stock valued at each article's average purchase price.
#include "kc_selection.h"

class QLineEdit;

namespace warehouse {

class Tkc_moneyForm : public StockReportWindow {
    Q_OBJECT
public:
    explicit Tkc_moneyForm(QWidget* parent = nullptr);

    QLineEdit* all_moneyEdit;

protected:
    void fill() override;
    void showTotals() override;
    void afterTally(bool ok) override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;

private:
    bool namesMissing_ = false;
};

extern Tkc_moneyForm* kc_moneyForm;

}  // namespace warehouse
