#pragma once
// The purchase order window: what the firm ordered from a supplier. No
// warehouse, no stock; an order marked 已完成 is shown read-only.
#include "documents/documentform.h"

class Tbuy1Form : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit Tbuy1Form(QWidget* parent = nullptr);

    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    db::Table*& buy1ADOTable = lines;
    ui::DateEdit* jhDateTimePicker;
    ui::ComboBox* statusBox;
    QLineEdit* gfdmEdit;
    QPushButton* gfdm_priceBitBtn;

    void statusBoxEnter();
    void findBitBtnClick() override;

protected:
    // The supplier code box is emptied with the header.
    void editfirst() override;
    // The delivery date to today as well.
    void Forminit() override;
    void closing() override;
    std::unique_ptr<QDialog> createLineDialog() override;
    // A print stores the order again only under the number of the stored
    // order on screen (or under a number not yet stored).
    bool saveBeforePrint(const documents::PrintSave& route) override;
    void stateApplied(State s) override;

private:
    // The editing buttons and the grid as the last step left them: loading
    // an order changes none of them (a completed one aside), so a completed
    // order shown before keeps them off until 增加一张单 or 查找单号.
    struct Held {
        bool save = true, addLine = true, editLine = true, deleteLine = true, deleteDocument = true, readOnly = false;
    };
    Held held_;
    // 查找单号 is loading the order it found.
    bool finding_ = false;
};

extern Tbuy1Form* buy1Form;
