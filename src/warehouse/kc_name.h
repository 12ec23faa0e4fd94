#pragma once
// The running stock of one warehouse, of every warehouse row by row, or
// summed per article over all of them.
#include "kc_selection.h"

class QLineEdit;

namespace warehouse {

class Tkc_nameForm : public StockReportWindow {
    Q_OBJECT
public:
    explicit Tkc_nameForm(QWidget* parent = nullptr);

protected:
    void fill() override;
    void afterTally(bool ok) override;
    documents::ReportPrint printSpec() override;
};

extern Tkc_nameForm* kc_nameForm;

}  // namespace warehouse
