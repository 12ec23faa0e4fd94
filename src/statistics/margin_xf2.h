#pragma once
// The gross margin of a period's sales, each line at its article's average
// purchase cost, summed by article, document, salesperson, customer or
// article category.
#include "documents/reportwindow.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {
class ComboBox;
class DateEdit;
}  // namespace ui

namespace statistics {

class Tmargin_xf2Form : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit Tmargin_xf2Form(QWidget* parent = nullptr);

    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    ui::ComboBox* queryComboBox;
    QLineEdit* findEdit;
    QRadioButton* inButton;
    QRadioButton* wzdmButton;
    QLineEdit* all_moneyEdit;
    QLineEdit* all_inEdit;
    QLineEdit* all_marginEdit;
    QLabel* signer;
    QLabel* operator_;
    QLabel* now_date;

    // Rebuilds the list of groupings; no choice stands until one is picked.
    void queryComboBoxEnter();
    // The grouping chosen, -1 for none.
    int grouping() const;
    // Both follow the grouping the box shows now: none does nothing; one
    // other than the last query's has an empty table.
    void print() override;
    void exportData() override;

protected:
    void activate() override;
    void setDefaults() override;
    bool checkInputs() override;
    void fill() override;
    void showTotals() override;
    void afterTally(bool ok) override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;

private:
    // Sums the period's lines into the grouping's table by one key.
    void group(const QString& key, const QString& templ);
    void writeRates(const QString& key);
    int shown_ = 0;
    bool noLines_ = false;
};

}  // namespace statistics
