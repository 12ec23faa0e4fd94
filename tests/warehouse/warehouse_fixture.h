#pragma once
// A catalog with two warehouses, articles, a department and its person,
// scripted pickers, and the warehouse document windows opened on it.
#include "support/fixture.h"

#include "documents/documentform.h"
#include "documents/pickers.h"
#include "shell/session.h"

#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <functional>
#include <vector>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace warehouse_tests {

// Makes a warehouse document window into its global instance, for tables
// of cases over the kinds.
using Make = std::function<std::unique_ptr<documents::DocumentForm>()>;
template <class W>
Make maker(W*& instance)
{
    return [&instance]() -> std::unique_ptr<documents::DocumentForm> {
        auto w = std::make_unique<W>();
        instance = w.get();
        return w;
    };
}

class WarehouseTest : public testing_support::CatalogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class W>
    std::unique_ptr<W> openForm(W*& instance)
    {
        auto form = std::make_unique<W>();
        instance = form.get();
        form->show();
        return form;
    }
    // Department (proposes the number), person, warehouse.
    void fillHeader(documents::DocumentForm& form, const QString& store = QStringLiteral("一号仓"));
    // The header as fillHeader, and the transfer's receiving warehouse, so
    // that any kind's document can be stored.
    void fillStorableHeader(documents::DocumentForm& form);
    // Lines of these articles through the picker, with their quantities.
    void enterLines(documents::DocumentForm& form, const QList<QPair<QString, double>>& lines);
    void setLine(documents::DocumentForm& form, const QString& code, const QString& field, const QVariant& value);
    QStringList articleLines(const documents::DocumentForm& form);
    void setStock(const QString& code, const QString& store, double num);
    double stock(const QString& code, const QString& store = QStringLiteral("一号仓"));
    int count(const QString& sql);
    void setOutLimit(const char* yes1);

    // One case of a kind's checks before its save: what to spoil on a fresh
    // document (header filled, one line of A001 x 1) and the messages then.
    template <class W>
    struct SaveCase {
        const char* what;
        std::function<void(W&)> spoil;
        QStringList expected;
    };
    // Each case on a fresh window: the messages of 存盘 and nothing stored.
    template <class W>
    void expectRefusals(W*& instance, const QString& headerTable, const std::vector<SaveCase<W>>& cases,
                        const std::function<void(W&)>& fill = nullptr)
    {
        for (const SaveCase<W>& c : cases) {
            SCOPED_TRACE(c.what);
            auto form = openForm(instance);
            fill ? fill(*form) : fillHeader(*form);
            enterLines(*form, {{QStringLiteral("A001"), 1}});
            c.spoil(*form);
            messages.clear();
            form->okBitBtn->click();
            EXPECT_EQ(messages.texts(), c.expected);
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where input_name is not null").arg(headerTable)),
                      0);
            conn().exec(QStringLiteral("delete from %1").arg(headerTable));
        }
    }
    // Spoilers: the number stored already, a remark of 41 Chinese characters
    // (82 bytes), a line whose article has no name.
    void storeNumber(const QString& headerTable, const QString& number);
    static QString longExplain() { return QString(41, QChar(0x7528)); }
    void nameless(const documents::DocumentForm& form);

    std::deque<QStringList> picks_;
    QString today;  // yyMMdd
};

}  // namespace warehouse_tests
