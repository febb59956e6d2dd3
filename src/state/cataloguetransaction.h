#pragma once
// One catalogue write as a whole: every statement between begin and commit takes effect, or none.

#include "state/catalogue.h"

#include <optional>
#include <string>

namespace plotar {

// Begins a transaction on the catalogue; leaving the scope without commit() rolls it back, also
// when an exception leaves it. Failures throw CatalogueError.
class CatalogueTransaction {
public:
    explicit CatalogueTransaction(Catalogue& db);
    ~CatalogueTransaction();
    CatalogueTransaction(const CatalogueTransaction&) = delete;
    CatalogueTransaction& operator=(const CatalogueTransaction&) = delete;

    void commit();

private:
    void rollback();
    bool run(const char* sql, std::string& error, const char* fallback);

    Catalogue& db_;
    bool open_ = false;
};

// The reads of one task as one: a read transaction, in which the catalogue is locked and checked
// once rather than per statement, and lookups recall the rows they read before (see
// Catalogue::beginRecall). Inside another reading it only joins it. It ends with a commit however
// the scope ends, so that anything written on the way stays written as it would without it. When
// no transaction can begin, each statement locks on its own and nothing is recalled.
class CatalogueReading {
public:
    explicit CatalogueReading(Catalogue& db);
    ~CatalogueReading();
    CatalogueReading(const CatalogueReading&) = delete;
    CatalogueReading& operator=(const CatalogueReading&) = delete;

private:
    Catalogue& db_;
    std::optional<CatalogueTransaction> t_;
    bool joined_ = false;
};

}  // namespace plotar
