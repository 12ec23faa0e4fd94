/*
 * Declares the window as a set of steps for ReportWindow: defaults, check, fill, totals, print and
 * export, each an override. The controls are public members, and the steps read the user's choices
 * straight from them.
 */
#pragma once
// The requisition journal: every requisition and material-return line of a
// range of days, the returns negative.
#include "documents/reportwindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class DateEdit;
}

namespace warehouse {

class Tout_lszForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit Tout_lszForm(QWidget* parent = nullptr);

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    QCheckBox* ckCheckBox;
    ui::ComboBox* storeBox;
    // Must be ticked for the department to filter; the handler has no such box and counts through
    // this one.
    QCheckBox* departmentCheckBox;
    ui::ComboBox* departmentBox;
    ui::ComboBox* name1Box;
    ui::ComboBox* sortBox;
    // Works together with nameEdit: the search applies when both an item and a text are given.
    ui::ComboBox* seleBox;
    QLineEdit* nameEdit;
    QLineEdit* All_MoneyEdit;
    QLineEdit* all_numEdit;
    QLabel* operatorLabel;
    QLabel* now_date;
    QLabel* signer;  // the credit text

    void storeBoxEnter();
    void departmentBoxEnter();
    void name1BoxEnter();
    void seleBoxEnter();

protected:
    void setDefaults() override;
    bool checkInputs() override;
    void fill() override;
    void showTotals() override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;
};

extern Tout_lszForm* out_lszForm;

}  // namespace warehouse
