#pragma once
// Goods sold by weight and delivered by vehicle or ship: net weight,
// deduction and settlement weight per line; dock, inspection number,
// vehicle, other charges and surcharge in the header.
#include "salesform.h"

class Tshow_tieForm : public sales::SalesForm {
    Q_OBJECT
public:
    explicit Tshow_tieForm(QWidget* parent = nullptr);

    ui::DateEdit* bgDateTimePicker;
    QLineEdit *bj_codeEdit, *cc_codeEdit, *qt_add_moneyEdit, *qt_moneyEdit;
    ui::ComboBox *fh_nameBox, *zxmtBox, *fh_addressBox, *sfk_typeBox;
    ui::ComboBox* reshow_codeBox;
    QLineEdit *all_jz_numEdit, *all_kz_numEdit, *all_wz_numEdit;
    QPushButton* show_skBitBtn;

protected:
    void fillArticle(const QString& code) override;
    void lineChanged(const QString& field) override;
    void showTotal(double total) override;
    void printValues(QHash<QString, QString>& values) const override;
    void editfirst() override;
    // The port-report date to today as well; the header reset leaves it.
    void Forminit() override;
    // The window stays on a new empty document: the saved one's header, the
    // next number, 合计金额 empty.
    void afterSave() override;
    void headerShown(const db::Query* header) override;

private:
    double linesTotal_ = 0;
};

extern Tshow_tieForm* show_tieForm;
