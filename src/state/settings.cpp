/*
 * Moves Plotar's options between app.vars and one section of a QSettings store, as text in both
 * directions. LoadSettings branches on the stored game folder: when it is set the other options
 * are read, when it is empty the first-run values are used and the folder is looked up or asked
 * for. Loading also switches the numeric locale to "C" and saving puts it back, so a load has to
 * come before its save. The unit-offsets position and the recent files have their own load and
 * save functions, which open the same section for themselves.
 */
#include "state/settings.h"

#include "state/filedialogs.h"
#include "state/numbers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <clocale>

namespace plotar {

namespace {

// Opens the options section for one read or write and closes it again.
class Section {
public:
    // QSettings groups nest, so a Section opened while another is alive would put its keys one
    // level too deep. The destructor closes the group on every way out, including the early return
    // in LoadSettings.
    explicit Section(QSettings& store) : store_(store) { store_.beginGroup(kSettingsSection); }
    ~Section() { store_.endGroup(); }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

private:
    QSettings& store_;
};

// A value as the text it was stored as; a missing key reads as an empty text. An INI file edited
// by hand may hold a comma that the reader splits into a list: join it back.
QString ReadText(const QSettings& store, QAnyStringView key)
{
    // For example, an unquoted 1,5 in the file arrives as the list "1", "5" and leaves here as
    // "1,5".
    const QVariant v = store.value(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

double ReadValue(const QSettings& store, QAnyStringView key)
{
    return ReadNumber(ReadText(store, key));
}

// Halves go to the even neighbour: a stored "2.5" reads as 2 and "3.5" as 4. Fractions do occur,
// because SaveSettings writes the frame's position as a single, not as a whole number.
int ReadWhole(const QSettings& store, QAnyStringView key)
{
    return SaturatingCast<int>(RoundHalfEven(ReadValue(store, key)));
}

bool ReadFlag(const QSettings& store, QAnyStringView key)
{
    return IsTrueString(ReadText(store, key));
}

// IsTrueString looks for "True" anywhere in the text, so the text for off must not contain it.
QString FlagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored page or filter out of range would point at nothing; fall back to the first-run value.
int InRangeOr(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

bool EndsWithSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'));
}

// Makes the game folder the current folder; a folder that is gone leaves the current one, so the
// user can still locate files.
void EnterFolder(const QString& folder)
{
    QString path = folder;
    // Stops at one character, so "/" stays the root folder, while "/games/cfs//" becomes
    // "/games/cfs".
    while (path.size() > 1 && EndsWithSeparator(path))
        path.chop(1);
    if (QFileInfo(path).isDir())
        QDir::setCurrent(path);
}

// Leaves the window position alone; gMDILeft and gMDITop keep the values they already have.
void SetFirstRunValues(SharedState& v)
{
    v.gToolTipsOn = true;
    v.gSoundOn = true;
    v.gMetric = true;
    v.gShowOffsetsWin = true;
    v.gAutoUpdate = false;
    v.gLastTab = kFirstRunLastTab;
    v.gShowAllegiance = kFirstRunShowAllegiance;
    v.gACListScale = kFirstRunACListScale;
}

}  // namespace

QString keys::RecentFile(int entry)
{
    return QStringLiteral("File ") + QString::number(entry);
}

std::unique_ptr<QSettings> OpenSettingsStore()
{
    // A variable that is set but empty counts as not set, and the user's store is used.
    const QString dir = qEnvironmentVariable(kSettingsDirVariable);
    if (!dir.isEmpty())
        return std::make_unique<QSettings>(QDir(dir).filePath(QStringLiteral("Plotar.ini")), QSettings::IniFormat);
    return std::make_unique<QSettings>(QString(kSettingsOrganisation), QString(kSettingsApplication));
}

bool IsTrueString(QStringView text)
{
    return text.contains(u"True", Qt::CaseInsensitive);
}

void SetDecimalSeparator(App& app)
{
    auto& v = app.vars;
    // A null locale only asks for the current one. The text returned may be overwritten by the
    // next setlocale call, so it is copied before the switch to "C". Calling this twice without a
    // restore between would save "C" and lose the process's own locale.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    v.gSavedNumericLocale = current ? QByteArray(current) : QByteArray("C");
    std::setlocale(LC_NUMERIC, "C");
}

void RestoreDecimalSeparator(App& app)
{
    // Still empty when SetDecimalSeparator has not run; the locale is then left as it is.
    const QByteArray& saved = app.vars.gSavedNumericLocale;
    if (!saved.isEmpty())
        std::setlocale(LC_NUMERIC, saved.constData());
}

QString GetRegString(const App& app, RegistryRoot root, const QString& subKey, const QString& valueName)
{
    const HostInfo* host = app.ports.host.get();
    if (!host)
        return {};
    // Registry names ignore case.
    auto is = [](const QString& a, QLatin1String b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Root, key and value name must all match; a known key under the other root gives an empty
    // text.
    if (root == RegistryRoot::LocalMachine && is(subKey, kGameRegistryKey) && is(valueName, kGameRegistryValue))
        return host->gameInstallFolder();
    if (root == RegistryRoot::CurrentUser && is(subKey, kUserRegistryKey) && is(valueName, kUserRegistryValue))
        return host->registeredUserName();
    return {};
}

void LoadSettings(App& app, QSettings& store)
{
    auto& v = app.vars;
    SetDecimalSeparator(app);
    v.gUserName = GetRegString(app, RegistryRoot::CurrentUser, kUserRegistryKey, kUserRegistryValue);

    // Taken before EnterFolder changes the current folder; read later, the default paths could end
    // up below the game folder instead of the start folder.
    const QString startFolder = QDir::currentPath();
    const QString defaultDB = startFolder + kDefaultDBPath;
    const QString defaultMaps = startFolder + kDefaultMapFolder;
    {
        Section section(store);
        v.gCFSFolder = ReadText(store, keys::Path);
        // This one key decides between a later run and a first run. With it empty, other stored
        // options are not looked at.
        if (!v.gCFSFolder.isEmpty()) {
            v.gDBPath = ReadText(store, keys::PlotarDB);
            if (v.gDBPath.isEmpty())
                v.gDBPath = defaultDB;
            v.gMapFolder = ReadText(store, keys::PlotarMap);
            if (v.gMapFolder.isEmpty())
                v.gMapFolder = defaultMaps;
            // A stored 7 falls back to page 1, but a missing key reads as 0, which is in range,
            // and so gives page 0. The fallback covers only values outside 0 to 3.
            v.gLastTab = InRangeOr(ReadWhole(store, keys::LastTab), 0, 3, kFirstRunLastTab);
            v.gShowAllegiance = InRangeOr(ReadWhole(store, keys::ShowAllegiance), 0, 3, kFirstRunShowAllegiance);
            // Held as a single; a value beyond a single's range is not one.
            const double scale = std::clamp(ReadValue(store, keys::ACListSize), -double(FLT_MAX), double(FLT_MAX));
            // Converting a double beyond a float's range is undefined, so the clamp has to come
            // first. Going through float keeps the same precision that SaveSettings writes.
            v.gACListScale = double(float(scale));
            v.gMDILeft = ReadWhole(store, keys::MDILeft);
            v.gMDITop = ReadWhole(store, keys::MDITop);
            v.gSoundOn = ReadFlag(store, keys::SoundOn);
            v.gToolTipsOn = ReadFlag(store, keys::ToolTipsOn);
            v.gAutoUpdate = ReadFlag(store, keys::AutoUpdate);
            v.gMetric = ReadFlag(store, keys::Measurement);
            v.gShowOffsetsWin = ReadFlag(store, keys::ShowDataWin);
            EnterFolder(v.gCFSFolder);
            return;
        }
    }

    // First run: nothing is stored until the settings are saved.
    v.gDBPath = defaultDB;
    v.gMapFolder = defaultMaps;
    QString folder = GetRegString(app, RegistryRoot::LocalMachine, kGameRegistryKey, kGameRegistryValue);
    // An unknown folder is an empty text and becomes "/" here. The size test below therefore asks
    // for more than one character: "/" leads to LocateFolder, while "C:\CFS" becomes "C:\CFS/" and
    // is entered.
    if (!EndsWithSeparator(folder))
        folder += QLatin1Char('/');
    v.gCFSFolder = folder;
    if (v.gCFSFolder.size() > 1) {
        EnterFolder(v.gCFSFolder);
    } else {
        v.gCFSFolder = LocateFolder(app, 
            QStringLiteral("CFS Simulator does not appear to be installed on your computer\n"
                           "Do you want to try and locate it yourself?"),
            QStringLiteral("Unable to locate CFS Simulator Path"), QStringLiteral("(*.exe)|*.exe"));
    }
    SetFirstRunValues(v);
}

bool SaveSettings(App& app, QSettings& store, std::optional<QPointF> framePosition)
{
    auto& v = app.vars;
    // Without a frame there is no shown page to ask for, so the gLastTab that was loaded is
    // written back unchanged.
    if (framePosition)
        v.gLastTab = app.frm.SSTab1.tab();
    {
        Section section(store);
        store.setValue(keys::Path, v.gCFSFolder);
        store.setValue(keys::PlotarDB, v.gDBPath);
        store.setValue(keys::PlotarMap, v.gMapFolder);
        store.setValue(keys::LastTab, QString::number(v.gLastTab));
        store.setValue(keys::ShowAllegiance, QString::number(v.gShowAllegiance));
        store.setValue(keys::ACListSize, ShortestText(float(v.gACListScale)));
        store.setValue(keys::ToolTipsOn, FlagText(v.gToolTipsOn));
        store.setValue(keys::SoundOn, FlagText(v.gSoundOn));
        store.setValue(keys::AutoUpdate, FlagText(v.gAutoUpdate));
        store.setValue(keys::Measurement, FlagText(v.gMetric));
        store.setValue(keys::ShowDataWin, FlagText(v.gShowOffsetsWin));
        // The frame's position goes straight to the store and gMDILeft and gMDITop are not
        // updated. A left edge of 1234.5 is stored as it is and read back as 1234.
        if (framePosition) {
            store.setValue(keys::MDILeft, ShortestText(float(framePosition->x())));
            store.setValue(keys::MDITop, ShortestText(float(framePosition->y())));
        } else {
            store.setValue(keys::MDILeft, QString::number(v.gMDILeft));
            store.setValue(keys::MDITop, QString::number(v.gMDITop));
        }
    }
    // Opens its own Section, so it must stay outside the block above; inside it the entries would
    // land in a nested group where LoadRecentFiles does not look.
    SaveRecentFiles(app, store);
    // Forces the pending writes out, so that the status returned below covers them. The locale is
    // restored whether or not they succeeded.
    store.sync();
    RestoreDecimalSeparator(app);
    return store.status() == QSettings::NoError;
}

void LoadGUOffsetsPos(App& app, QSettings& store)
{
    Section section(store);
    app.vars.gGUOffsetLeft = ReadWhole(store, keys::GUOffsetLeft);
    app.vars.gGUOffsetTop = ReadWhole(store, keys::GUOffsetTop);
}

void SaveGUOffsetsPos(const App& app, QSettings& store)
{
    Section section(store);
    store.setValue(keys::GUOffsetLeft, QString::number(app.vars.gGUOffsetLeft));
    store.setValue(keys::GUOffsetTop, QString::number(app.vars.gGUOffsetTop));
}

void LoadRecentFiles(App& app, QSettings& store)
{
    QStringList entries;
    {
        Section section(store);
        // The list gets four entries whatever is stored, a missing key giving an empty one, so
        // position i - 1 matches "File i".
        for (int i = 1; i <= 4; ++i)
            entries.append(ReadText(store, keys::RecentFile(i)));
    }
    app.vars.gRecentFiles = entries;
    RefreshRecentMenu(app);
}

void SaveRecentFiles(const App& app, QSettings& store)
{
    Section section(store);
    const QStringList& entries = app.vars.gRecentFiles;
    // All four keys are written each time. With two entries, "File 3" and "File 4" are set to
    // empty texts, which clears missions left from an earlier save.
    for (int i = 1; i <= 4; ++i)
        store.setValue(keys::RecentFile(i), i <= entries.size() ? entries.at(i - 1) : QString());
}

}  // namespace plotar
