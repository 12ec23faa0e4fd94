#pragma once
// The day, month and year statistics of stock-in, sales and requisitions:
// one window driven by what it counts and over which period.
#include "documents/reportwindow.h"

class QLineEdit;
class QRadioButton;

namespace ui {
class ComboBox;
class DateEdit;
}

namespace statistics {

enum class Counted { StockIn, Sales, Requisitions };
enum class Period { Day, Month, Year };

class TtjForm : public documents::ReportWindow {
    Q_OBJECT
public:
    TtjForm(Counted counted, Period period, QWidget* parent = nullptr);

    Counted counted() const { return counted_; }
    Period period() const { return period_; }

    // Period inputs: the picker (day), the year box (month, year), the
    // month box (month).
    ui::DateEdit* DateTimePicker1 = nullptr;
    QLineEdit* yearEdit = nullptr;
    ui::ComboBox* monthBox = nullptr;
    ui::ComboBox* storeBox;
    // Sales only: returns counted or not; the month window's department.
    QRadioButton* toxf_yesButton = nullptr;
    QRadioButton* toxf_noButton = nullptr;
    ui::ComboBox* departmentBox = nullptr;
    QLineEdit* all_moneyEdit;
    QLineEdit* all_numEdit;
    QPushButton* tjBitBtn;

    void storeBoxEnter();
    void departmentBoxEnter();
    // "包括退货退款" or "不包括退货退款".
    QString returnsOption() const;

protected:
    void setDefaults() override;
    bool checkInputs() override;
    void fill() override;
    void showTotals() override;
    documents::ReportPrint printSpec() override;
    QStringList exportHeader() const override;
    QStringList exportFields(int row) const override;

private:
    // First and last day counted.
    bool bounds(QDate& first, QDate& last) const;
    QString periodField() const;

    Counted counted_;
    Period period_;
};

// The nine windows by their own names.
#define STOREMAN_TJ_FORM(name, counted, period)                                                                  \
    class name : public TtjForm {                                                                                  \
    public:                                                                                                        \
        explicit name(QWidget* parent = nullptr) : TtjForm(Counted::counted, Period::period, parent) {}            \
    };
STOREMAN_TJ_FORM(Ttj_in_dayForm, StockIn, Day)
STOREMAN_TJ_FORM(Ttj_in_monthForm, StockIn, Month)
STOREMAN_TJ_FORM(Ttj_in_yearForm, StockIn, Year)
STOREMAN_TJ_FORM(Ttj_show_dayForm, Sales, Day)
STOREMAN_TJ_FORM(Ttj_show_monthForm, Sales, Month)
STOREMAN_TJ_FORM(Ttj_show_yearForm, Sales, Year)
STOREMAN_TJ_FORM(Ttj_out_dayForm, Requisitions, Day)
STOREMAN_TJ_FORM(Ttj_out_monthForm, Requisitions, Month)
STOREMAN_TJ_FORM(Ttj_out_yearForm, Requisitions, Year)
#undef STOREMAN_TJ_FORM

}  // namespace statistics
