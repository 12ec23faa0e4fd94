#pragma once
// The bill picker: a product's components, ten a page with their stock; the
// ticked component codes go back through code.txt.
#include "pickerwindow.h"

#include <QLineEdit>

class TbomselForm : public masterdata::PickerWindow {
    Q_OBJECT
public:
    explicit TbomselForm(QWidget* parent = nullptr);

    QLineEdit* wzdmEdit;
    QLineEdit* wzmcEdit;
    QPushButton* NewgfdmBitBtn;
    ui::CheckGrid* wzdmGrid;
    QLabel* page_alllabel;
    QLabel* page_nowlabel;
    QPushButton* priorSpeedButton;

    // Chooses the product in the article picker and lists its components.
    void NewgfdmBitBtnClick();
    // Lists the components of a product.
    void showProduct(const QString& product);

    void addBitBtnClick() override { reject(); }

protected:
    void activate() override;
    QList<QStringList> extraTexts(const QStringList& codes) override { return stockTexts(codes); }
};

extern TbomselForm* bomselForm;
