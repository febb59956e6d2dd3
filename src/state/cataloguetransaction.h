#pragma once
// One catalogue write as a whole: every statement between begin and commit takes effect, or none.

#include "state/catalogue.h"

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
    Catalogue& db_;
    bool open_ = false;
};

}  // namespace plotar
