#include "state/cataloguetransaction.h"

namespace plotar {

CatalogueTransaction::CatalogueTransaction(Catalogue& db) : db_(db)
{
    if (!db_.isOpen())
        throw CatalogueError("The catalogue database is not open.");
    db_.releaseReading();
    QString error;
    if (!db_.control("BEGIN", &error)) {
        if (db_.readingDepth() > 0)
            db_.holdReading();
        throw CatalogueError(error.isEmpty() ? std::string("The catalogue could not begin a transaction.")
                                             : error.toStdString());
    }
    open_ = true;
}

CatalogueTransaction::~CatalogueTransaction()
{
    if (open_)
        end("ROLLBACK");
}

void CatalogueTransaction::end(const char* sql)
{
    open_ = false;
    db_.control(sql);
    if (db_.readingDepth() > 0 && db_.isOpen())
        db_.holdReading();
}

void CatalogueTransaction::commit()
{
    QString error;
    if (!db_.control("COMMIT", &error)) {
        end("ROLLBACK");
        throw CatalogueError(error.isEmpty() ? std::string("The catalogue could not save the change.")
                                             : error.toStdString());
    }
    open_ = false;
    if (db_.readingDepth() > 0)
        db_.holdReading();
}

}  // namespace plotar
