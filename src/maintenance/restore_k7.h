#pragma once
// 数据恢复: replaces the catalog, or the second catalog, with a backup file;
// the program ends afterwards, so every connection opens anew.
#include "platform/ui/window.h"

class QLabel;
class QPushButton;

class Trestore_k7Form : public ui::Window {
    Q_OBJECT
public:
    explicit Trestore_k7Form(QWidget* parent = nullptr);

    QPushButton* okBitBtn;  // 恢复vexra
    QPushButton* BitBtn1;   // 恢复vexra_temp
    QLabel* restoreLabel;   // shown while a restore runs

    void okBitBtnClick();
    void BitBtn1Click();
    // True when the catalog was replaced.
    bool restore5(const QString& file);
    bool restore3(const QString& file);

protected:
    void activate() override;

private:
    void restoreClick(bool second);
    bool restoreInto(const QString& catalog, const QString& file);
};

extern Trestore_k7Form* restore_k7Form;
