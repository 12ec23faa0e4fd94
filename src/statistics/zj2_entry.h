#pragma once
// Money that comes in or goes out outside the purchase and sales documents:
// the entries of one day, one in the panel, new ones numbered per day.
#include "platform/ui/window.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace db {
class Table;
}
namespace report {
class Report;
}
namespace ui {
class ComboBox;
class DataGrid;
class DateEdit;
}  // namespace ui

namespace statistics {

enum class Money { In, Out };

class Tzj2Form : public ui::Window {
    Q_OBJECT
public:
    explicit Tzj2Form(Money kind, QWidget* parent = nullptr);
    ~Tzj2Form() override;

    ui::DateEdit* DateTimePicker1;
    ui::ComboBox* departmentBox;
    ui::ComboBox* name1Box;
    QLineEdit* briefEdit;
    QLineEdit* codeEdit;
    QLineEdit* moneyEdit;  // in_moneyEdit / out_moneyEdit
    QLineEdit* remarksEdit;
    ui::DataGrid* DBGrid1;
    db::Table* entries;  // the day's entries, in the work table
    QPushButton* firstBitBtn;
    QPushButton* priorSpeedButton;
    QPushButton* nextBitBtn;
    QPushButton* lastBitBtn;
    QPushButton* addBitBtn;
    QPushButton* okBitBtn;
    QPushButton* printBitBtn;
    QPushButton* quitBitBtn;

    QString workTable() const { return work_; }
    bool panelWritable() const;

    void loadDay();
    void addBitBtnClick();
    void okBitBtnClick();
    void printBitBtnClick();
    // The print form of the panel's entry (tests read it back).
    std::unique_ptr<report::Report> printForm() const;

protected:
    void activate() override;

private:
    bool mayEnter() const;
    void setWritable(bool on);
    void showRow();
    void clearPanel();
    void codeEditChange();
    void departmentBoxEnter();
    void name1BoxEnter();
    bool stored(const QString& code) const;
    bool save();

    Money kind_;
    QString work_;
};

class Tzj2_inForm : public Tzj2Form {
public:
    explicit Tzj2_inForm(QWidget* parent = nullptr) : Tzj2Form(Money::In, parent), in_moneyEdit(moneyEdit) {}
    QLineEdit* in_moneyEdit;
};

class Tzj2_outForm : public Tzj2Form {
public:
    explicit Tzj2_outForm(QWidget* parent = nullptr) : Tzj2Form(Money::Out, parent), out_moneyEdit(moneyEdit) {}
    QLineEdit* out_moneyEdit;
};

}  // namespace statistics
