/*
 * Cuts a script into statements in one pass from left to right. Each turn of the loop takes a
 * whole comment, quoted part or word, or else a single character, and collects what belongs to the
 * statement. The words met so far decide whether a ";" closes the statement or belongs to a
 * trigger's body.
 */
#include "state/sqlscript.h"

namespace plotar {

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The words of a statement so far, upper-cased, skipping quoted parts; enough to tell a trigger
// (whose body holds ";") from other statements and to find its END.
struct WordTracker {
    QStringList first;  // the first few words
    QString last;       // the last word met

    void add(const QString& word)
    {
        const QString upper = word.toUpper();
        if (first.size() < 4)
            first.append(upper);
        last = upper;
    }
    // TRIGGER may be the second word or, after TEMP or TEMPORARY, the third.
    bool inTrigger() const
    {
        // CREATE [TEMP|TEMPORARY] TRIGGER
        for (int i = 1; i < first.size() && i < 3; ++i)
            if (first[i] == QLatin1String("TRIGGER"))
                return first[0] == QLatin1String("CREATE");
        return false;
    }
};

}  // namespace

QStringList SplitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    WordTracker words;
    const int n = int(script.size());
    int i = 0;

    auto finish = [&]() {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            statements.append(s);
        current.clear();
        words = WordTracker();
    };

    while (i < n) {
        const QChar c = script[i];
        // The line break is not consumed, so it still separates the words on either side of the
        // comment.
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            current.append(QLatin1Char(' '));
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (script[j] == close) {
                    // A doubled quote stands for itself inside the text.
                    if (close != QLatin1Char(']') && j + 1 < n && script[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int end = j < n ? j + 1 : n;
            current.append(script.mid(i, end - i));
            // A quoted part after END means that END is no longer the last thing before the ";".
            words.last.clear();
            i = end;
            continue;
        }
        if (IsWordChar(c)) {
            int j = i;
            while (j < n && IsWordChar(script[j]))
                ++j;
            const QString word = script.mid(i, j - i);
            current.append(word);
            words.add(word);
            i = j;
            continue;
        }
        if (c == QLatin1Char(';')) {
            // In "CREATE TRIGGER t ... BEGIN DELETE FROM a; END;" the first ";" follows A and is
            // kept as text; the second follows END and closes the statement.
            if (!words.inTrigger() || words.last == QLatin1String("END")) {
                finish();
                ++i;
                continue;
            }
            words.last.clear();
        }
        current.append(c);
        ++i;
    }
    // The last statement may lack its ";"; an empty rest is dropped by finish.
    finish();
    return statements;
}

}  // namespace plotar
