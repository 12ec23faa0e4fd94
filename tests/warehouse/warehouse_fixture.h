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
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace warehouse_tests {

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
    // Lines of these articles through the picker, with their quantities.
    void enterLines(documents::DocumentForm& form, const QList<QPair<QString, double>>& lines);
    void setLine(documents::DocumentForm& form, const QString& code, const QString& field, const QVariant& value);
    QStringList articleLines(const documents::DocumentForm& form);
    void setStock(const QString& code, const QString& store, double num);
    double stock(const QString& code, const QString& store = QStringLiteral("一号仓"));
    int count(const QString& sql);
    void setOutLimit(const char* yes1);

    std::deque<QStringList> picks_;
    QString today;  // yyMMdd
};

}  // namespace warehouse_tests
