#include "state/cataloguetransaction.h"

#include <QSqlError>

namespace plotar {

// BEGIN, COMMIT and ROLLBACK are kept prepared like every other statement, rather than parsed
// anew for each transaction.
bool CatalogueTransaction::run(const char* sql, std::string& error, const char* fallback)
{
    QSqlQuery& q = db_.prepared(QString::fromLatin1(sql)).query;
    const bool ok = q.exec();
    if (!ok) {
        const QString text = q.lastError().text().trimmed();
        error = text.isEmpty() ? std::string(fallback) : text.toStdString();
    }
    q.finish();
    return ok;
}

CatalogueTransaction::CatalogueTransaction(Catalogue& db) : db_(db)
{
    std::string error;
    if (!run("BEGIN", error, "The catalogue could not begin a transaction."))
        throw CatalogueError(error);
    open_ = true;
}

CatalogueTransaction::~CatalogueTransaction()
{
    if (open_)
        rollback();
}

void CatalogueTransaction::rollback()
{
    open_ = false;
    std::string ignored;
    try {
        run("ROLLBACK", ignored, "");
    } catch (const CatalogueError&) {
    }
}

void CatalogueTransaction::commit()
{
    std::string error;
    if (!run("COMMIT", error, "The catalogue could not save the change.")) {
        rollback();
        throw CatalogueError(error);
    }
    open_ = false;
}

CatalogueReading::CatalogueReading(Catalogue& db) : db_(db)
{
    if (db_.recallDepth() > 0) {
        db_.beginRecall();
        joined_ = true;
        return;
    }
    if (!db_.isOpen())
        return;
    try {
        t_.emplace(db_);
    } catch (const CatalogueError&) {
        return;
    }
    db_.beginRecall();
    joined_ = true;
}

CatalogueReading::~CatalogueReading()
{
    if (joined_)
        db_.endRecall();
    try {
        if (t_)
            t_->commit();
    } catch (const CatalogueError&) {
        // The transaction rolls itself back; nothing more can be done here.
    }
}

}  // namespace plotar
