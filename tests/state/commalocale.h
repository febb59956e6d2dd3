#pragma once
// Puts the process's numeric locale and Qt's default locale on ones that write "1,5", and puts
// both back afterwards, so a test can show that number texts still use ".".

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <string>

namespace plotar::test {

class CommaLocale {
public:
    CommaLocale()
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        savedNumeric_ = current ? current : "C";
        savedQt_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!trySetComma())
            compileGermanLocale();
        if (processName_.empty())
            std::setlocale(LC_NUMERIC, savedNumeric_.c_str());
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, savedNumeric_.c_str());
        QLocale::setDefault(savedQt_);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the process's numeric locale writes a comma now; no such locale may be installed.
    bool processLocaleSet() const { return !processName_.empty(); }

private:
    bool trySetComma()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "it_IT.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8", "pt_BR.UTF-8", "da_DK.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
                processName_ = name;
                return true;
            }
        }
        return false;
    }

    // Machines often carry no locale but C; build a German one for this process from the
    // system's locale sources, once, and point the C library at it.
    void compileGermanLocale()
    {
        static QTemporaryDir dir;
        static bool built = false;
        if (!built && dir.isValid()) {
            built = QProcess::execute(QStringLiteral("localedef"),
                                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                       QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))}) == 0
                    || QDir(dir.filePath(QStringLiteral("de_DE.UTF-8"))).exists();
            if (built)
                qputenv("LOCPATH", QFile::encodeName(dir.path()));
        }
        if (built)
            trySetComma();
    }

    std::string savedNumeric_;
    std::string processName_;
    QLocale savedQt_;
};

}  // namespace plotar::test
