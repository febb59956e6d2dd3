#include "state/cataloguetransaction.h"

#include <QSqlError>

namespace plotar {

namespace {

std::string ErrorOf(const QSqlDatabase& db, const char* fallback)
{
    const QString text = db.lastError().text().trimmed();
    return text.isEmpty() ? std::string(fallback) : text.toStdString();
}

}  // namespace

CatalogueTransaction::CatalogueTransaction(Catalogue& db) : db_(db)
{
    QSqlDatabase c = db_.gDB();
    if (!c.isOpen())
        throw CatalogueError("The catalogue database is not open.");
    if (!c.transaction())
        throw CatalogueError(ErrorOf(c, "The catalogue could not begin a transaction."));
    open_ = true;
}

CatalogueTransaction::~CatalogueTransaction()
{
    if (open_)
        db_.gDB().rollback();
}

void CatalogueTransaction::commit()
{
    QSqlDatabase c = db_.gDB();
    if (!c.commit()) {
        const std::string error = ErrorOf(c, "The catalogue could not save the change.");
        c.rollback();
        open_ = false;
        throw CatalogueError(error);
    }
    open_ = false;
}

}  // namespace plotar
