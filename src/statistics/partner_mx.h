#pragma once
// What was bought from one supplier or sold to one customer over a range of
// days, per article: the twins of the purchase and the sales side.
#include "documents/reportwindow.h"

class QLineEdit;

namespace ui {
class DateEdit;
}

namespace statistics {

enum class Side { Purchase, Sales };

class TpartnerMxForm : public documents::ReportWindow {
    Q_OBJECT
public:
    explicit TpartnerMxForm(Side side, QWidget* parent = nullptr);

    QLineEdit* partnerEdit;     // gfmcEdit / xfmcEdit
    QPushButton* pickBitBtn;    // NewgfdmBitBtn / NewxfdmBitBtn
    ui::DateEdit* DateTimePicker1;
    ui::DateEdit* DateTimePicker2;
    QLineEdit* all_moneyEdit;
    QLineEdit* all_numEdit;

    // The partner picker; the chosen partner's full name into the edit.
    void pickPartner();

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
    bool noBusiness_ = false;
};

class Tgfdm_mxForm : public TpartnerMxForm {
public:
    explicit Tgfdm_mxForm(QWidget* parent = nullptr)
        : TpartnerMxForm(Side::Purchase, parent), gfmcEdit(partnerEdit), NewgfdmBitBtn(pickBitBtn)
    {
    }
    QLineEdit* gfmcEdit;
    QPushButton* NewgfdmBitBtn;
};

class Txfdm_mxForm : public TpartnerMxForm {
public:
    explicit Txfdm_mxForm(QWidget* parent = nullptr)
        : TpartnerMxForm(Side::Sales, parent), xfmcEdit(partnerEdit), NewxfdmBitBtn(pickBitBtn)
    {
    }
    QLineEdit* xfmcEdit;
    QPushButton* NewxfdmBitBtn;
};

}  // namespace statistics
