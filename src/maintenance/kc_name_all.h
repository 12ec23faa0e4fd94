#pragma once
// 库存校验: rebuilds the running stock (kc_name_all) from the stored lines
// of every kind, for every warehouse of ck, then fills the article names.
#include "platform/os/files.h"
#include "platform/ui/window.h"

class QLabel;
class QProgressBar;
class QPushButton;
namespace db {
class Connection;
}
namespace ui {
class DataGrid;
}

namespace maintenance {

enum class Rebuild {
    Done,     // kc_name_all replaced
    Carried,  // kc_lastnum has rows: nothing computed, nothing changed
    Failed,   // nothing changed
};

// The rebuild without its window, all of it in one save unit: the old
// stock stays untouched unless the new one is complete.
Rebuild rebuildRunningStock(db::Connection& c);

}  // namespace maintenance

class Tkc_name_allForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tkc_name_allForm(QWidget* parent = nullptr);

    QPushButton* findBitBtn;      // 运行
    QPushButton* out_dateBitBtn;  // 导出数据
    QPushButton* quitBitBtn;      // 退出
    ui::DataGrid* DBGrid1;        // the running stock, read-only
    QProgressBar* ProgressBar1;
    QLabel* tjLabel;

    // The rebuild rewrites the stock table: it takes "录入"; "查询" only shows it.
    void findBitBtnClick();
    void tj();
    // Writes the shown stock rows to a comma-separated file the operator
    // names; nothing when there are none.
    void out_dataBitBtnClick();
    // The export itself: header line and one line per stock row, written
    // whole or not at all.
    os::Written exportTo(const QString& path);

protected:
    void activate() override;
    void closing() override;

private:
    void reopenStock();
};

extern Tkc_name_allForm* kc_name_allForm;
