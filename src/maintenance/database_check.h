#pragma once
// 数据校验及升级: recomputes the stored line amounts and document totals of
// stock-in, sales and both return kinds, and adds columns older catalogs lack.
#include "platform/ui/window.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class Tdatabase_checkForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tdatabase_checkForm(QWidget* parent = nullptr);

    QLabel* tjLabel;
    QPushButton* database_checkBitBtn;  // 数据校验
    QPushButton* updateBitBtn;          // 升级
    QProgressBar* ProgressBar1;
    // What the last check changed, one line per table.
    QPlainTextEdit* reportMemo;

    // Both rewrite the catalog: they take "录入"; "查询" only opens the window.
    void database_checkBitBtnClick();
    void updateBitBtnClick();

    // One table's outcome: rows changed, or the table whose step failed.
    struct Outcome {
        QString table;
        int changed = 0;
        bool failed = false;
    };
    // Every table in one save unit: when a step fails, nothing of any table
    // is changed ("数据库出错,恢复原来数据库").
    QList<Outcome> database_check1();
    void addfield();

protected:
    void activate() override;

private:
    void step();
    void report(const QList<Outcome>& outcomes);
};

extern Tdatabase_checkForm* database_checkForm;
