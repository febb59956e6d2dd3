#include "frame/datagridwriter.h"

#include "state/cataloguetransaction.h"

#include <optional>

namespace plotar {

void DataGridWriter::setTable(const QString& table, const QString& keyField)
{
    table_ = table;
    keyField_ = keyField;
}

QVariant DataGridWriter::insert(const Fields& fields) const
{
    CatalogueTransaction t(db_);
    QString names, marks;
    QVariantList values;
    std::optional<QVariant> typedKey;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        names += (i ? QStringLiteral(", ") : QString()) + fields[i].first;
        marks += (i ? QStringLiteral(", ?") : QStringLiteral("?"));
        values << fields[i].second;
        if (fields[i].first == keyField_)
            typedKey = fields[i].second;
    }
    ExecuteStatement(db_, QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (") + names +
                              QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                     values);
    QVariant key;
    if (typedKey) {
        key = *typedKey;
    } else {
        Snapshot rs(db_, QStringLiteral("SELECT last_insert_rowid()"));
        rs.first();
        key = rs.value(0);
    }
    bool whole = false;
    const qlonglong n = key.toLongLong(&whole);
    if (whole)
        key = n;
    t.commit();
    return key;
}

void DataGridWriter::update(const QVariant& key, const Fields& fields) const
{
    CatalogueTransaction t(db_);
    QString sql = QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ");
    QVariantList values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        sql += (i ? QStringLiteral(", ") : QString()) + fields[i].first + QStringLiteral("=?");
        values << fields[i].second;
    }
    sql += QStringLiteral(" WHERE ") + keyField_ + QStringLiteral("=?");
    values << key;
    if (ExecuteStatement(db_, sql, values) == 0)
        throw CatalogueError("The record is no longer in the catalogue.");
    t.commit();
}

void DataGridWriter::remove(const std::vector<QVariant>& keys) const
{
    const QString sql = QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE ") + keyField_ + QStringLiteral("=?");
    CatalogueTransaction t(db_);
    for (const QVariant& k : keys)
        ExecuteStatement(db_, sql, {k});
    t.commit();
}

}  // namespace plotar
