#pragma once
// A fresh working folder and a fresh catalog for each test, on the engine
// that STOREMAN_TEST_ENGINE names (sqlite, the default, or postgres).
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "modals.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <memory>
#include <vector>

namespace testing_support {

bool onPostgres();

// Records every message box and answers confirmations from a script
// (OK when the script is empty).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    void answer(bool ok) { answers_.push_back(ok); }
    const std::vector<ui::Message>& shown() const { return shown_; }
    QStringList texts() const;
    QString last() const { return shown_.empty() ? QString() : shown_.back().text; }
    void clear() { shown_.clear(); }

private:
    std::vector<ui::Message> shown_;
    std::deque<bool> answers_;
    ui::MessageHandler previous_;
};

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The working folder (also the current directory during the test).
    QString dir() const { return work_->path(); }
    QString path(const QString& name) const;
    // The program's connection (dm1's) on the fresh catalog, connected.
    db::Connection& conn() { return *conn_; }
    QString catalog() const { return catalog_; }
    // Creates a table of the test's own, with the hidden row identity.
    void createTable(const QString& name, const QList<db::ColumnInfo>& columns);
    // Inserts one row with bound values.
    void insert(const QString& table, const QStringList& columns, const QVariantList& values);
    // The first column of every row of a query, as text.
    QStringList column(const QString& sql);
    // As a catalog made before the code keys: the key column keeps only its
    // lookup index, and a code may be stored twice.
    void withoutKey(const QString& table, const QString& column);
    // Writes ip.txt and storeman.ini pointing at the engine under test.
    void pointAtEngine(const QString& folder) const;

    ScriptedMessages messages;
    // No test waits on a real modal window: unscripted ones close at once.
    ScriptedModals modals;

private:
    std::unique_ptr<QTemporaryDir> work_;
    QString oldDir_;
    QString catalog_;
    std::unique_ptr<Tdm1> dm_;
    std::unique_ptr<TgrobalsForm> grobals_;
    db::Connection* conn_ = nullptr;
};

}  // namespace testing_support
