#pragma once
// The grid windows of the small lists: a grid bound straight to its table
// (typing edits the stored rows), 增加 / 确定 (or 存盘) / 删除 / 退出, and
// where a list has them the navigator and 导出数据 / 导入数据 / 帮助. A list
// window states only its table, columns and differences.
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/window.h"

#include <QPushButton>

class QHBoxLayout;
class QVBoxLayout;

namespace masterdata {

struct ListSpec {
    QString caption{};
    QString rightsKey{};
    db::Table* table = nullptr;      // the data module's component
    QList<db::FieldDef> columns{};     // what the grid shows
    QString okCaption = QStringLiteral("确定");
    bool navigator = false;          // first / prior / next / last
    // One-column lists exchange their values: the column and the title
    // line of the file. Empty: no export, import or help.
    QString exchangeColumn{};
    QString exchangeTitle{};
    bool newRowWhenEmpty = false;    // an empty table shows a new row at once
};

class ListWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ListWindow(ListSpec spec, QWidget* parent = nullptr);
    ~ListWindow() override;

    ui::DataGrid* DBGrid1;
    QPushButton* firstBitBtn = nullptr;
    QPushButton* priorBitBtn = nullptr;
    QPushButton* nextBitBtn = nullptr;
    QPushButton* lastBitBtn = nullptr;
    QPushButton* addBitBtn;
    QPushButton* okBitBtn;
    QPushButton* deleteBitBtn;
    QPushButton* quitBitBtn;
    QPushButton* out_dataBitBtn = nullptr;
    QPushButton* in_dataBitBtn = nullptr;
    QPushButton* helpBitBtn = nullptr;

    db::Table* table() const { return spec_.table; }
    bool mayChangeList() const { return mayChange_; }

    void addBitBtnClick();
    void okBitBtnClick();
    void deleteBitBtnClick();
    void out_dataBitBtnClick();
    void in_dataBitBtnClick();
    void helpBitBtnClick();

protected:
    void activate() override;
    void closing() override;
    // Runs before the table is posted and reopened by 确定 / 存盘.
    virtual void beforeSave() {}
    // Ends a pending grid edit as leaving the row does: a row typed into is
    // written (false, after the message, when refused); a new row nothing
    // was typed into is no value and is dropped, never stored.
    bool settlePending();
    void reopen();

    QVBoxLayout* mainLayout() const { return layout_; }
    QHBoxLayout* buttonRow() const { return buttons_; }

private:
    QPushButton* button(const QString& caption, const char* name);

    ListSpec spec_;
    bool mayChange_ = false;
    QVBoxLayout* layout_;
    QHBoxLayout* buttons_;
};

}  // namespace masterdata
