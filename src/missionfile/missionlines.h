#pragma once
// The lines of a mission file as the reader takes them: the bytes decoded from Windows-1252 and
// split at CR LF, a lone LF or a lone CR. A last line without a line end is still a line.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plotar {

// Bytes split into lines at CR LF, a lone CR or a lone LF; a last line without a line end is
// still a line. Each line end is found in one pass over the line.
class ByteLines {
public:
    ByteLines(const char* begin, const char* end) : p_(begin), end_(end) {}

    // The next line, without its line end; false past the last one.
    bool next(QByteArrayView& line)
    {
        if (p_ >= end_)
            return false;
        const char* e = lineEnd(p_);
        line = QByteArrayView(p_, e - p_);
        p_ = e + 1;
        if (e < end_ && *e == '\r' && p_ < end_ && *p_ == '\n')
            ++p_;
        return true;
    }

private:
    // The first CR or LF from p on, or the end.
    const char* lineEnd(const char* p) const
    {
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (; end_ - p >= 16; p += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(c, cr), _mm_cmpeq_epi8(c, lf)));
            if (found != 0)
                return p + std::countr_zero(unsigned(found));
        }
#endif
        while (p < end_ && *p != '\r' && *p != '\n')
            ++p;
        return p;
    }

    const char* p_;
    const char* end_;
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
