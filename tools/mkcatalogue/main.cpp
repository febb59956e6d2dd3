// mkcatalogue OUTPUT SCRIPT...: makes a new catalogue file from SQL scripts, run in order in one
// transaction. The file is written beside OUTPUT and moved into place only when every statement
// ran, so a failed build never leaves a half-made catalogue behind.

#include "state/sqlscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

bool Run(QSqlDatabase& db, const QString& statement, const QString& source)
{
    QSqlQuery q(db);
    if (q.exec(statement))
        return true;
    std::fprintf(stderr, "mkcatalogue: %s: %s\n  in: %s\n", qPrintable(source), qPrintable(q.lastError().text()),
                 qPrintable(statement.left(200)));
    return false;
}

bool Build(const QString& file, const QStringList& scripts)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkcatalogue"));
    db.setDatabaseName(file);
    if (!db.open()) {
        std::fprintf(stderr, "mkcatalogue: cannot create %s: %s\n", qPrintable(file), qPrintable(db.lastError().text()));
        return false;
    }
    bool ok = Run(db, QStringLiteral("BEGIN"), file);
    for (const QString& path : scripts) {
        if (!ok)
            break;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "mkcatalogue: cannot read %s\n", qPrintable(path));
            ok = false;
            break;
        }
        const QString script = QString::fromUtf8(in.readAll());
        for (const QString& statement : plotar::SplitSqlScript(script))
            if (!(ok = Run(db, statement, path)))
                break;
    }
    ok = ok && Run(db, QStringLiteral("COMMIT"), file);
    db.close();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mkcatalogue OUTPUT SCRIPT...\n");
        return 2;
    }
    const QString out = args.first();
    const QString temp = out + QStringLiteral(".new");
    QFile::remove(temp);
    const bool ok = Build(temp, args.mid(1));
    QSqlDatabase::removeDatabase(QStringLiteral("mkcatalogue"));
    if (!ok) {
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(out);
    // A log left by a run that did not close the old catalogue would be replayed onto the new one.
    QFile::remove(out + QStringLiteral("-wal"));
    QFile::remove(out + QStringLiteral("-shm"));
    if (!QFile::rename(temp, out)) {
        std::fprintf(stderr, "mkcatalogue: cannot write %s\n", qPrintable(out));
        QFile::remove(temp);
        return 1;
    }
    return 0;
}
