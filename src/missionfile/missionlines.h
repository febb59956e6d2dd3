#pragma once
// The lines of a mission file as the reader takes them: the bytes decoded from Windows-1252 and
// split at CR LF, a lone LF or a lone CR. A last line without a line end is still a line.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstring>
#include <vector>

namespace plotar {

// Bytes split into lines at CR LF, a lone CR or a lone LF; a last line without a line end is
// still a line. The next LF is kept, so a file of lone CRs is searched for it only once.
class ByteLines {
public:
    ByteLines(const char* begin, const char* end) : p_(begin), end_(end) {}

    // The next line, without its line end; false past the last one.
    bool next(QByteArrayView& line)
    {
        if (p_ >= end_)
            return false;
        if (!lf_ || lf_ < p_) {
            lf_ = static_cast<const char*>(std::memchr(p_, '\n', std::size_t(end_ - p_)));
            if (!lf_)
                lf_ = end_;
        }
        const char* cr = static_cast<const char*>(std::memchr(p_, '\r', std::size_t(lf_ - p_)));
        const char* e = cr ? cr : lf_;
        line = QByteArrayView(p_, e - p_);
        p_ = e + 1;
        if (cr && p_ == lf_)
            ++p_;
        return true;
    }

private:
    const char* p_;
    const char* end_;
    const char* lf_ = nullptr;
};

class MissionLines {
public:
    explicit MissionLines(QByteArrayView bytes);

    bool atEnd() const { return next_ >= spans_.size(); }
    // The next line, and the cursor past it; the empty line at the end.
    QStringView next();
    // The next line, the cursor left before it; the empty line at the end.
    QStringView peek() const;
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
