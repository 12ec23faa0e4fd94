#pragma once
#include "dialect.h"

namespace db {

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Postgres; }
    QString typeSql(ColumnType type) const override;
    QString rowIdSql() const override;
    QString emptyTableSql(const QString& table) const override;
    QString datePartSql(DatePart part, const QString& expr) const override;
    bool tableExists(Connection& c, const QString& table) const override;
    QStringList indexNames(Connection& c) const override;
    QList<ColumnInfo> columns(Connection& c, const QString& table) const override;
    void addColumn(Connection& c, const QString& table, const QString& column, ColumnType type) const override;
    void createWorkTable(Connection& c, const QString& name, const QString& templ) const override;
    void backup(Connection& c, const QString& file) const override;
    void checkBackup(const Connection& c, const QString& file) const override;
    void restore(Connection& c, const QString& file) const override;
    QStringList tableNames(Connection& c) const override;
    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    void lockForNumbering(Connection& c, const QString& table) const override;
    QString forUpdate() const override { return QStringLiteral(" FOR UPDATE"); }
    QString forShare() const override { return QStringLiteral(" FOR SHARE"); }
    bool lostRace(const QString& nativeCode) const override;
    QString caseSensitiveEqualsSql(const QString& column) const override;
    QString textOrderSql(const QString& column) const override;
    QString textPageOrderSql(const QString& column) const override;
    std::pair<QString, QVariantList> textRangeSql(const QString& column, const QVariant& low, const QVariant& high,
                                                  bool highTaken) const override;
    std::pair<QString, QVariant> startsWith(const QString& column, const QString& text,
                                            bool caseInsensitive) const override;
    QString plainLikes(const QString& sql) const override;
    void ensureSearchIndex(Connection& c, const QString& table, const QStringList& columns) const override;
    QStringList createIndexSql(const QString& name, const QString& table, const QStringList& columns,
                               const QList<bool>& text, bool unique, bool ordered) const override;
    bool indexIsCurrent(Connection& c, const QString& name, const QList<bool>& text, bool unique,
                        bool ordered) const override;
    QString textKeySql(const QStringList& columns) const override;
    std::pair<QString, QVariantList> containsAnySql(Connection& c, const QString& table, const QStringList& columns,
                                                    const QString& text) const override;
    std::pair<QString, QVariantList> containsAnyCountSql(Connection& c, const QString& table, const QStringList& columns,
                                                         const QString& text) const override;
    bool catalogExists(const Connection& c, const QString& catalog) const override;
    void createCatalog(const Connection& c, const QString& catalog, bool empty = false) const override;
    void replaceCatalog(const Connection& c, const QString& catalog, const QString& from) const override;
    void dropCatalog(const Connection& c, const QString& catalog) const override;
};

}  // namespace db
