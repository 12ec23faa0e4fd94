#pragma once
// The pickers: a result listed 30 rows a page (one query per page), ticks in
// the first column, and the chosen codes handed back through code.txt. A
// picker states its table, columns, filters and what a row adds (stock).
#include "platform/ui/checkgrid.h"
#include "platform/ui/window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariantList>

namespace masterdata {

struct PickerSpec {
    QString caption{};
    QString table{};               // the program's own table name
    QStringList columns{};         // selected, the first is the code
    QStringList captions{};        // grid headings of columns 1.., extras included
    QStringList searchColumns{};   // what the search text is looked for in
    QString rightsKey{};           // 增加 needs "录入" on it
    int pageRows = 30;
    QString orderBy{};             // empty: the code
};

class PickerWindow : public ui::Window {
    Q_OBJECT
public:
    explicit PickerWindow(PickerSpec spec, QWidget* parent = nullptr);

    ui::CheckGrid* StringGrid1;
    QLabel* pagesLabel;
    QLabel* pageLabel;
    QPushButton* priorBitBtn;
    QPushButton* allBitBtn;
    QPushButton* noneBitBtn;
    QPushButton* okBitBtn;
    QPushButton* cancelBitBtn;
    QPushButton* addBitBtn;
    QPushButton* nextBitBtn;

    int resultSize() const { return size_; }
    int page() const { return page_; }
    int pages() const { return size_ / spec_.pageRows + 1; }

    void priorBitBtnClick();
    void nextBitBtnClick();
    void allBitBtnClick() { StringGrid1->tickAll(true); }
    void noneBitBtnClick() { StringGrid1->tickAll(false); }
    // Writes the ticked codes to code.txt; closes unless none was ticked.
    void okBitBtnClick();

protected:
    void activate() override;
    // The result: rows of the table matching the condition (constant SQL
    // with '?' marks), ordered by code; shows page 1. `count`, when given,
    // counts the same rows.
    void setResult(const QString& condition, const QVariantList& values, const QString& count = QString(),
                   const QVariantList& countValues = {});
    // Rows whose search columns contain the text, in upper case.
    void searchFor(const QString& text);
    void showPage(int page);
    // Texts a shown row adds after its columns, for all shown codes at once.
    virtual QList<QStringList> extraTexts(const QStringList& codes) { return QList<QStringList>(codes.size()); }
    virtual void addBitBtnClick() {}
    // The stock of each code in the warehouse named by code1.txt (or, with
    // none named, its first stock row), in one statement.
    QList<QStringList> stockTexts(const QStringList& codes);

    QHBoxLayout* filterRow() const { return filters_; }
    const PickerSpec& spec() const { return spec_; }

private:
    PickerSpec spec_;
    QHBoxLayout* filters_;
    QString condition_;
    QVariantList values_;
    int size_ = 0;
    int page_ = 1;
};

}  // namespace masterdata
