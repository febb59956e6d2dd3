/*
 * Checks that an SQL script is cut into statements only at semicolons that end one, not at those
 * inside quotes, brackets, comments or a trigger body.
 */
#include "state/sqlscript.h"

#include <gtest/gtest.h>

using namespace plotar;

TEST(SqlScript, SplitsAtSemicolonsThatEndStatements)
{
    struct Case {
        const char* name;
        QString script;
        QStringList statements;
    };
    // Expected statements lose their closing semicolon and surrounding blanks. Comments between
    // statements vanish, and their apostrophes must not open a string. A trigger stays whole up to
    // its END, and a script of blanks and comments gives an empty list.
    const std::vector<Case> cases = {
        {"plain", QStringLiteral("CREATE TABLE a (x);\nINSERT INTO a VALUES (1);"),
         {QStringLiteral("CREATE TABLE a (x)"), QStringLiteral("INSERT INTO a VALUES (1)")}},
        {"quoted", QStringLiteral("INSERT INTO a VALUES ('x;y', 'it''s; \"so\"');SELECT \"a;b\", [c;d] FROM a"),
         {QStringLiteral("INSERT INTO a VALUES ('x;y', 'it''s; \"so\"')"), QStringLiteral("SELECT \"a;b\", [c;d] FROM a")}},
        {"comments", QStringLiteral("-- a pilot's; note\nSELECT 1; /* a; 'b */ SELECT 2; -- end's"),
         {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        {"trigger",
         QStringLiteral("CREATE TRIGGER t AFTER DELETE ON a\nBEGIN\n  DELETE FROM b WHERE x = OLD.x;\n  DELETE FROM c;\nEND;\n"
                        "SELECT 3;"),
         {QStringLiteral("CREATE TRIGGER t AFTER DELETE ON a\nBEGIN\n  DELETE FROM b WHERE x = OLD.x;\n  DELETE FROM c;\nEND"),
          QStringLiteral("SELECT 3")}},
        {"blank", QStringLiteral(" ;\n; -- only a comment\n"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitSqlScript(c.script), c.statements);
    }
}
