#pragma once
// The statements by which a data grid stores its edits. SQLite views cannot be written, so an
// editable grid names the base table behind its record source and its key field; a changed row
// is written to that table by key, a new row becomes a new record, and deleted rows go by key,
// each as one transaction. Failures throw CatalogueError.

#include "state/catalogue.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace plotar {

class DataGridWriter {
public:
    // Field names of the base table with the values to store in them.
    using Fields = std::vector<std::pair<QString, QVariant>>;

    explicit DataGridWriter(Catalogue& db) : db_(db) {}

    void setTable(const QString& table, const QString& keyField);
    // Without a base table the grid cannot be changed.
    bool hasTable() const { return !table_.isEmpty(); }

    // Inserts a record and returns its key: the one given to the key field, or else the one the
    // table gave it; a whole number comes back as an integer.
    QVariant insert(const Fields& fields) const;
    // Stores the fields in the record with that key; a record that is gone is a failure.
    void update(const QVariant& key, const Fields& fields) const;
    // Deletes the records with these keys, all or none.
    void remove(const std::vector<QVariant>& keys) const;

private:
    Catalogue& db_;
    QString table_, keyField_;
};

}  // namespace plotar
