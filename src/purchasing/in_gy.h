#pragma once
// The order-based stock-in window: goods received against a purchase
// order, never more of an article than the order leaves open.
#include "documents/documentform.h"

namespace purchasing {

const documents::Kind& inGyKind();

// The order's lines against what was received on it: the messages of the
// lines over the order; a single empty text when no line is on the order.
QStringList cacu_can_in(db::Connection& c, const QString& order, const QString& workTable);
// Marks the order delivered (已交货) once every line of it is received.
void cacu_buy1_status(db::Connection& c, const QString& order);
// Before the stock-in `number` is deleted: an order it completed reads
// delivered no more (its status is emptied), as nothing of it is received
// in full then.
void withdraw_delivery(db::Connection& c, const QString& number);

}  // namespace purchasing

class Tin_gyForm : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit Tin_gyForm(QWidget* parent = nullptr);

    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    ui::ComboBox*& buy1_codeBox = orderBox;
    db::Table*& inADOTable = lines;
    QPushButton* print_22X14BitBtn;
    QPushButton* in_fkBitBtn;
    QPushButton* gfdm_priceBitBtn;

    void appendBitBtnClick() override;
    // 打印: the A4 print; 打印(22X14): the short one.
    void printBitBtnClick() override;
    void print_22X14BitBtnClick();

protected:
    void closing() override;
};

extern Tin_gyForm* in_gyForm;
