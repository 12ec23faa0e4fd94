#pragma once
// 系统维护工具: deletes one stored document of any kind by its number,
// takes back the stock it moved and logs the deletion in delete_mx.
#include "platform/ui/window.h"

#include <QString>

class QLineEdit;
class QPushButton;
namespace db {
class Query;
}
namespace documents {
struct Kind;
}
namespace ui {
class ComboBox;
}

class Tdelete_codeForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tdelete_codeForm(QWidget* parent = nullptr);

    ui::ComboBox* functionBox;  // the document kind
    QLineEdit* codeEdit;        // the document number
    QLineEdit* remarksEdit;     // the reason
    QPushButton* okBitBtn;      // 执行删除
    QPushButton* quitBitBtn;    // 退出
    db::Query* ADOQuery2;       // handed to the stock routines

    void functionBoxEnter();
    void okBitBtnClick();
    // Right, confirmation, then the kind's deletion. True when a document
    // was deleted.
    bool delete1();

    // How a kind is deleted.
    enum class Family { Plain, Typed, Transfer, Order, Settlement, Entry };
    struct Kind {
        QString name;    // as in function_name
        QString header;  // header table (the one table of one-table kinds)
        QString lines;   // line table; empty for one-table kinds
        Family family;
        int sign;        // factor of each line's quantity: the opposite of the save's
        QString type1;   // typed kinds: the type the rows carry
        // Loans and stocktakes take their type from the header: this one
        // (with `sign`) when it says so, else the other one.
        QString otherType;
        int otherSign;
        // The document kind whose own rows and marks on other documents go
        // with it (null: none).
        const documents::Kind* document;
        // A sale finds a document without a kind marker too: the weighed
        // sale, reversed as its own kind moved the stock.
        bool reachesUnmarked;
    };
    static const QList<Kind>& kinds();

protected:
    void activate() override;

private:
    bool deleteDocument(const Kind& kind, const QString& number);
    bool deleteEntry(const Kind& kind, const QString& number);
    bool opening_ = false;
};

extern Tdelete_codeForm* delete_codeForm;
