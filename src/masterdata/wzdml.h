#pragma once
// Article categories: a new category is typed after 增加 and stored by 存盘;
// stored ones are only shown. Articles name their category.
#include "recordwindow.h"

class TwzdmlForm : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TwzdmlForm(QWidget* parent = nullptr);

    QLineEdit* codeEdit;
    QLineEdit* nameEdit;
    QLineEdit* shortEdit;
    ui::ComboBox* unitBox;
    QLineEdit* remarksEdit;

protected:
    void activate() override;
    void startEmpty() override;
    void proposeNew() override;
    QStringList checks() override;
    QHash<QString, QVariant> valuesToStore() override;
    QString deleteRefusal() override;
    QStringList exchangeLines() override;
    QString importTitleMark() override { return QStringLiteral("商品类别名称"); }
    bool importLine(const QString& line) override;
};

extern TwzdmlForm* wzdmlForm;
