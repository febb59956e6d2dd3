#pragma once
// One catalogue write as a whole: every statement between begin and commit takes effect, or none.

#include "state/catalogue.h"

namespace plotar {

// Begins a transaction on the catalogue; leaving the scope without commit() rolls it back, also
// when an exception leaves it. Failures throw CatalogueError. Inside a reading it ends the
// reading's transaction first and begins it again after.
class CatalogueTransaction {
public:
    explicit CatalogueTransaction(Catalogue& db);
    ~CatalogueTransaction();
    CatalogueTransaction(const CatalogueTransaction&) = delete;
    CatalogueTransaction& operator=(const CatalogueTransaction&) = delete;

    void commit();

private:
    // The transaction is over: a reading under way takes up its own again.
    void finish();

    Catalogue& db_;
    bool open_ = false;
};

// The reads of one task as one reading of the catalogue (Catalogue::beginReading): one
// transaction, and lookups that recall the rows they read before. Inside another reading it only
// joins it. It ends with a commit however the scope ends, so that anything written on the way
// stays written as it would without it.
class CatalogueReading {
public:
    explicit CatalogueReading(Catalogue& db) : db_(db) { db_.beginReading(); }
    ~CatalogueReading() { db_.endReading(); }
    CatalogueReading(const CatalogueReading&) = delete;
    CatalogueReading& operator=(const CatalogueReading&) = delete;

private:
    Catalogue& db_;
};

}  // namespace plotar
