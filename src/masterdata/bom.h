#pragma once
// Bills of materials: one product's components in a work table, stored
// under the product (or copied to another) by the save buttons.
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QLineEdit>
#include <QPushButton>

class TBOMForm : public ui::Window {
    Q_OBJECT
public:
    explicit TBOMForm(QWidget* parent = nullptr);
    ~TBOMForm() override;

    QLineEdit* wzdmEdit;
    QLineEdit* wzmcEdit;
    QLineEdit* remarksEdit;
    QLineEdit* wzdm_newEdit;
    QLineEdit* wzmc_newEdit;
    QLineEdit* remarks_newEdit;
    QPushButton* select1BitBtn;
    QPushButton* selectBitBtn;
    QPushButton* okBitBtn;
    QPushButton* ok2BitBtn;
    QPushButton* addBitBtn;
    QPushButton* deleteBitBtn;
    QPushButton* firstBitBtn;
    QPushButton* priorSpeedButton;
    QPushButton* nextBitBtn;
    QPushButton* lastBitBtn;
    QPushButton* appendBitBtn;
    QPushButton* deleteBitBtn1;
    QPushButton* out_dateBitBtn;
    QPushButton* in_dataBitBtn;
    QPushButton* helpBitBtn;
    QPushButton* printBitBtn;
    QPushButton* BitBtn1;
    ui::DataGrid* DBGrid1;
    db::Table* work;  // the private copy of bomtemp

    const QStringList& products() const { return products_; }

    void select1BitBtnClick();
    void selectBitBtnClick();
    bool okBitBtnClick();
    bool ok2BitBtnClick();
    void addBitBtnClick();
    void deleteBitBtnClick();
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void appendBitBtnClick();
    void deleteBitBtn1Click();
    void out_dateBitBtnClick();
    void in_dataBitBtnClick();
    void printBitBtnClick();
    // Double-click on the grid: components chosen in the article picker.
    void addComponents();

protected:
    void activate() override;

private:
    void showProduct(int index);
    void loadBill(const QString& product);
    void fillProductBoxes(const QString& product, QLineEdit* name, QLineEdit* remark);
    // Ends a grid edit of the work table: a row typed into is written, a new
    // row nothing was typed into is dropped (it is no component).
    bool settleWork();
    bool saveAs(const QString& product);
    void amountsChanged(db::Table& t);
    void reopenWork();
    bool inWork(const QString& component) const;

    QString workName_;
    QStringList products_;
    int current_ = -1;
    bool mayChange_ = false;
    bool hadRows_ = false;
};

extern TBOMForm* BOMForm;
