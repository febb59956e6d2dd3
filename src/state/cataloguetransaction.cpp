#include "state/cataloguetransaction.h"

namespace plotar {

namespace {

[[noreturn]] void Fail(const QString& error, const char* fallback)
{
    throw CatalogueError(error.isEmpty() ? std::string(fallback) : error.toStdString());
}

}  // namespace

CatalogueTransaction::CatalogueTransaction(Catalogue& db) : db_(db)
{
    if (!db_.isOpen())
        throw CatalogueError("The catalogue database is not open.");
    db_.releaseReading();
    QString error;
    if (!db_.control("BEGIN", &error)) {
        db_.resumeReading();
        Fail(error, "The catalogue could not begin a transaction.");
    }
    open_ = true;
}

CatalogueTransaction::~CatalogueTransaction()
{
    if (open_) {
        db_.control("ROLLBACK");
        finish();
    }
}

void CatalogueTransaction::finish()
{
    open_ = false;
    db_.resumeReading();
}

void CatalogueTransaction::commit()
{
    QString error;
    const bool committed = db_.control("COMMIT", &error);
    if (!committed)
        db_.control("ROLLBACK");
    finish();
    if (!committed)
        Fail(error, "The catalogue could not save the change.");
}

}  // namespace plotar
