#pragma once
// A catalog with suppliers, articles, departments and staff for the query
// windows, and helpers to store documents as rows and drive a window.
#include "support/fixture.h"

#include "documents/pricewindow.h"
#include "documents/querywindow.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace query_tests {

class QueryTest : public testing_support::CatalogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, shown so that its opening step has run.
    template <class W>
    W& open()
    {
        auto w = std::make_unique<W>();
        W& ref = *w;
        window = std::move(w);
        window->show();
        return ref;
    }
    // Searches the range with the window's filters as set.
    void search(documents::QueryWindow& w, const QDate& from, const QDate& to);
    void search(documents::PriceWindow& w, const QDate& from, const QDate& to);
    // A column of the window's list (or lines view), in table order.
    QStringList listed(const QString& table, const QString& column);
    // Chooses the file of the next save dialog.
    void chooseFile(const QString& file);
    // The texts of the pages of the next list print.
    QList<QStringList> printed(documents::QueryWindow& w);

    // Stores a document header / line as rows.
    void header(const QString& table, const QString& code, const QDate& date, const QString& partner,
                const QVariantMap& more = {});
    void line(const QString& table, const QString& code, const QDate& date, const QString& article,
              const QVariantMap& values);

    const QDate day{2026, 3, 10};
    std::unique_ptr<ui::Window> window;
};

}  // namespace query_tests
