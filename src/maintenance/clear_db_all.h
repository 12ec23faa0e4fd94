#pragma once
// 清空数据库: empties the documents, with or without the master data.
#include "platform/ui/window.h"

class QPushButton;

class Tclear_db_allForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tclear_db_allForm(QWidget* parent = nullptr);

    QPushButton* clear_db_alltempBitBtn;  // 清空部分数据库，保留基本数据
    QPushButton* clear_db_allBitBtn;      // 清空全部数据库

    void clear_db_alltempBitBtnClick();
    void clear_db_allBitBtnClick();
};

extern Tclear_db_allForm* clear_db_allForm;
