#pragma once
// One customer's receipts (or one supplier's payments) of a period, line by
// line, with its documents that have none in the period, each marked
// settled or unsettled.
#include "partner_mx.h"

namespace ui {
class ComboBox;
}

namespace statistics {

class TaccountMxForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit TaccountMxForm(Side side, QWidget* parent = nullptr);

    QLineEdit* partnerEdit;   // xfmcEdit / gfmcEdit
    QPushButton* pickBitBtn;  // NewxfdmBitBtn / NewgfdmBitBtn
    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    ui::ComboBox* statusBox;
    QLineEdit* all_moneyEdit;
    QLineEdit* settledEdit;  // sk_moneyEdit / fk_moneyEdit
    QLineEdit* un_moneyEdit;

    void pickPartner();

protected:
    void setDefaults() override;
    bool checkInputs() override;
    void fill() override;
    void showTotals() override;
    documents::ReportPrint printSpec() override;

private:
    Side side_;
    QString code_;
};

class Tshow_sk_mxForm : public TaccountMxForm {
public:
    explicit Tshow_sk_mxForm(QWidget* parent = nullptr)
        : TaccountMxForm(Side::Sales, parent), xfmcEdit(partnerEdit), NewxfdmBitBtn(pickBitBtn),
          sk_moneyEdit(settledEdit)
    {
    }
    QLineEdit* xfmcEdit;
    QPushButton* NewxfdmBitBtn;
    QLineEdit* sk_moneyEdit;
};

class Tin_fk_mxForm : public TaccountMxForm {
public:
    explicit Tin_fk_mxForm(QWidget* parent = nullptr)
        : TaccountMxForm(Side::Purchase, parent), gfmcEdit(partnerEdit), NewgfdmBitBtn(pickBitBtn),
          fk_moneyEdit(settledEdit)
    {
    }
    QLineEdit* gfmcEdit;
    QPushButton* NewgfdmBitBtn;
    QLineEdit* fk_moneyEdit;
};

}  // namespace statistics
