#pragma once
// The own company: one row, whose name heads the prints.
#include "recordwindow.h"

class TmycompanyForm : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TmycompanyForm(QWidget* parent = nullptr);

    QLineEdit* unitnameEdit;
    QLineEdit* telEdit;
    QLineEdit* faxEdit;
    QLineEdit* addressEdit;
    QLineEdit* postEdit;
    QLineEdit* emailEdit;
    QLineEdit* unitnetEdit;
    QLineEdit* banknameEdit;
    QLineEdit* bankcodeEdit;
    QLineEdit* bankname2Edit;
    QLineEdit* bankcode2Edit;
    QLineEdit* taxcodeEdit;

    // Replaces the company row and sets the title of the prints, all of it
    // or nothing.
    bool saveBitBtnClick() override;

protected:
    void activate() override;
};

extern TmycompanyForm* mycompanyForm;
