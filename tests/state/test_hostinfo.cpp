/*
 * Checks how the game's folder is found, either from an environment variable or from the text
 * registry of a Wine prefix. ReadWineRegistryValue picks one value out of a section, and
 * WineGameFolder turns that Windows path into an existing folder below the prefix. Each prefix
 * test writes its own small registry file first. An empty string stands for every kind of miss.
 */
#include "state/hostinfo.h"

#include "state/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plotar {
namespace {

// A made-up Wine prefix: a registry file and a C: drive holding the game's folder, the folder
// names in another case than the registry writes them.
struct WinePrefix : ::testing::Test {
    QTemporaryDir tmp;
    QString prefix;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        prefix = tmp.filePath(QStringLiteral("wine"));
        QDir().mkpath(prefix + QStringLiteral("/drive_c/Program Files/Microsoft Games/Combat Flight Simulator"));
    }
    // Opening for writing empties the file, so a second call within a test replaces the registry
    // instead of adding to it.
    void writeSystemReg(const QByteArray& text)
    {
        QFile f(prefix + QStringLiteral("/system.reg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString gameFolder() const
    {
        return prefix + QStringLiteral("/drive_c/Program Files/Microsoft Games/Combat Flight Simulator");
    }
};

const QByteArray kRegHead = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";

// An earlier section also has a "path" value, so the reader must keep to the section asked for.
// Section and value names match without regard to case, and a dword value gives an empty text.
TEST_F(WinePrefix, GameFolderFromTheMachineKeys)
{
    writeSystemReg(kRegHead +
                   "[Software\\\\Microsoft\\\\Other] 1690000000\n\"path\"=\"C:\\\\Elsewhere\"\n\n"
                   "[Software\\\\Microsoft\\\\Microsoft Games\\\\Combat Flight Simulator\\\\1.00] 1690000000\n"
                   "#time=1d9a1b2c3d4e5f6\n"
                   "\"Launched\"=dword:00000001\n"
                   "\"Path\"=\"C:\\\\PROGRAM FILES\\\\Microsoft Games\\\\combat flight simulator\"\n\n");
    EXPECT_EQ(ReadWineRegistryValue(prefix + QStringLiteral("/system.reg"), QString(kGameRegistryKey),
                                    QStringLiteral("path")),
              QStringLiteral("C:\\PROGRAM FILES\\Microsoft Games\\combat flight simulator"));
    EXPECT_TRUE(ReadWineRegistryValue(prefix + QStringLiteral("/system.reg"), QString(kGameRegistryKey),
                                      QStringLiteral("Launched"))
                    .isEmpty());
    EXPECT_EQ(WineGameFolder(prefix), gameFolder());
}

// Here the key sits one level deeper, its header has no time stamp and the value carries a str(2)
// prefix; the same folder must still come out.
TEST_F(WinePrefix, SixtyFourBitPrefixKeepsTheKeyBelowWow6432Node)
{
    writeSystemReg(kRegHead +
                   "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Combat Flight Simulator\\\\1.00]\n"
                   "\"path\"=str(2):\"C:\\\\Program Files\\\\Microsoft Games\\\\Combat Flight Simulator\"\n");
    EXPECT_EQ(WineGameFolder(prefix), gameFolder());
}

TEST_F(WinePrefix, MissingEntryOrFolderGivesNothing)
{
    EXPECT_TRUE(WineGameFolder(prefix).isEmpty());  // no registry file
    writeSystemReg(kRegHead + "[Software\\\\Microsoft\\\\Microsoft Games\\\\Combat Flight Simulator\\\\1.00]\n"
                              "\"path\"=\"D:\\\\Games\\\\CFS\"\n");
    EXPECT_TRUE(WineGameFolder(prefix).isEmpty());  // drive D: is not mapped
    // Drive C: exists this time but the folder does not, so a registry entry alone is not enough.
    writeSystemReg(kRegHead + "[Software\\\\Microsoft\\\\Microsoft Games\\\\Combat Flight Simulator\\\\1.00]\n"
                              "\"path\"=\"C:\\\\Gone\"\n");
    EXPECT_TRUE(WineGameFolder(prefix).isEmpty());
}

// Escapes are decoded inside the quotes, with \x00e9 giving one character. A value whose closing
// quote is missing counts as absent.
TEST_F(WinePrefix, EscapesInValues)
{
    writeSystemReg(kRegHead + "[Test]\n\"a\"=\"quote \\\" tab \\t e \\x00e9 end\"\n\"b\"=\"unclosed\n");
    const QString reg = prefix + QStringLiteral("/system.reg");
    EXPECT_EQ(ReadWineRegistryValue(reg, QStringLiteral("test"), QStringLiteral("A")),
              QStringLiteral("quote \" tab \t e \u00E9 end"));
    EXPECT_TRUE(ReadWineRegistryValue(reg, QStringLiteral("Test"), QStringLiteral("b")).isEmpty());
}

TEST(SystemHost, EnvironmentNamesTheGameFolder)
{
    QTemporaryDir tmp;
    // The environment belongs to the whole process, so the old value is put back afterwards. The
    // flag is needed because qgetenv returns an empty array for an unset variable as well as for
    // an empty one.
    const bool had = qEnvironmentVariableIsSet(kGameDirVariable);
    const QByteArray saved = qgetenv(kGameDirVariable);
    qputenv(kGameDirVariable, tmp.path().toLocal8Bit());
    EXPECT_EQ(SystemHost().gameInstallFolder(), QFileInfo(tmp.path()).absoluteFilePath());
    if (had)
        qputenv(kGameDirVariable, saved);
    else
        qunsetenv(kGameDirVariable);
    // The account's name may be anything, empty included; it is read without failing.
    const QString name = SystemHost().registeredUserName();
    EXPECT_FALSE(name.contains(QLatin1Char(',')));
}

}  // namespace
}  // namespace plotar
