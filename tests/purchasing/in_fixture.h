#pragma once
// A catalog with the master data a stock-in document needs, scripted
// pickers, and the stock-in window opened on it.
#include "support/fixture.h"

#include "documents/pickers.h"
#include "purchasing/in.h"
#include "shell/session.h"

#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <ostream>
#include <memory>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace purchasing_tests {

class InTest : public testing_support::CatalogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, shown so that its opening step has run.
    TinForm& open();
    void closeWindow();
    // A complete header: department (proposes the number), buyer,
    // warehouse, supplier.
    void fillHeader();
    // The article picker hands these codes to the next double-click.
    void pick(const QStringList& codes) { picks_.push_back(codes); }
    void pickBom(const QStringList& codes) { bomPicks_.push_back(codes); }
    // Sets a field of the line of that article through the grid's dataset.
    void setLine(const QString& code, const QString& field, const QVariant& value);
    QStringList articleLines();
    // The same on any document window.
    void setLine(documents::DocumentForm& form, const QString& code, const QString& field, const QVariant& value);
    QStringList articleLines(const documents::DocumentForm& form);
    // A window of another kind, shown so that its opening step has run.
    template <class W>
    std::unique_ptr<W> openForm(W*& instance)
    {
        auto form = std::make_unique<W>();
        instance = form.get();
        form->show();
        return form;
    }
    // Header of any kind's window: department, person, warehouse, partner.
    void fillHeader(documents::DocumentForm& form);
    // The opener keys open plain dialogs named after them, whose names the
    // next as many modal windows add to `shown`.
    void openAsNamedDialogs(const QStringList& keys, QStringList& shown);
    double stock(const QString& code, const QString& store = QStringLiteral("一号仓"));
    int count(const QString& sql, const QVariantList& values = {});

    std::unique_ptr<TinForm> w;
    std::deque<QStringList> picks_;
    std::deque<QStringList> bomPicks_;
    QString today;  // yyMMdd
};

}  // namespace purchasing_tests
