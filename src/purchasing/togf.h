#pragma once
// The return-to-supplier window: goods sent back to a supplier for a refund
// leave the warehouse, after the stock check.
#include "documents/documentform.h"

class TtogfForm : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit TtogfForm(QWidget* parent = nullptr);

    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selgfdmBitBtn = partnerButton;
    ui::ComboBox*& in_codeBox = orderBox;
    db::Table*& togfADOTable = lines;
    QLineEdit* gfdmEdit;

    // A typed supplier code shows that supplier's name.
    void gfdmEditChange();
    // 编辑商品 keeps the state it had.
    void appendBitBtnClick() override;

protected:
    // The supplier code box is emptied with the header.
    void editfirst() override;
    void stateApplied(State s) override;
    // A number with no stored return leaves the grid read-only.
    void headerShown(const db::Query* header) override;
    // A double click on the supplier box chooses the supplier, as 选择 does.
    bool eventFilter(QObject* watched, QEvent* e) override;
    std::unique_ptr<QDialog> createLineDialog() override;
    bool saveBeforePrint(const documents::PrintSave& route) override;
    void printValues(QHash<QString, QString>& values) const override;
};

extern TtogfForm* togfForm;
