#pragma once
// The lines of a mission file as the reader takes them: the bytes decoded from Windows-1252 and
// split at CR LF, a lone LF or a lone CR. A last line without a line end is still a line.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace plotar {

class MissionLines {
public:
    explicit MissionLines(QByteArrayView bytes);

    bool atEnd() const { return next_ >= spans_.size(); }
    // The next line, and the cursor past it; the empty line at the end.
    QStringView next();
    // The line read last (the header a section reader starts from).
    QStringView current() const { return current_; }
    std::size_t count() const { return spans_.size(); }

private:
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    QString text_;
    std::vector<Span> spans_;
    std::size_t next_ = 0;
    QStringView current_;
};

}  // namespace plotar
