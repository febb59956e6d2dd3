// Writes a stand-in for the host game's folder: an empty missions folder, the sound effects the
// program plays (short 16-bit PCM waves synthesised here, each recognisably different), and an
// Aircraft/<ShortName>/aircraft.cfg with a title= line for every aircraft of the catalogue given,
// or of a small built-in list when there is no catalogue.
//
// usage: mkgame <game folder> [<catalogue file>]

#include "state/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Turns six synthesised effects and a list of aircraft into files under one game folder. Render
// samples a function of time into a vector, LowPass and Normalise rework that vector in place, and
// WriteWave turns it into bytes with PutLe. The aircraft names come from ReadCatalogue or the
// fallback table, and WriteAircraft makes a folder and a cfg file from a name. main makes the
// folders first, since the file writers need them, and carries on after a failed file so that one
// run reports as many problems as it can. kRate is shared by the rendering, the filter and the
// wave header, so pitch and length stay right when it changes.
constexpr int kRate = 22050;

// A fixed noise source, so that every build writes the same files.
class Noise {
public:
    double next()
    {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits are scaled to 0 up to just under 1, then stretched to the range from -1
        // up to, but not including, 1.
        return double(state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

using Signal = std::function<double(double t)>;

// Calls f once per sample in rising time order. Signals that carry state from call to call, such
// as a noise source or a running phase, depend on that order.
std::vector<double> Render(double seconds, const Signal& f)
{
    // The cast drops a part sample: 0.03 s at 22050 is 661.5, giving 661 samples.
    std::vector<double> s(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = f(double(i) / kRate);
    return s;
}

// A one-pole low-pass over a sample run, for the softer noises.
void LowPass(std::vector<double>& s, double cutoffHz)
{
    // The share of the gap to the input that the output closes per sample. A cutoff of 500 Hz
    // gives about 0.13, and 1400 Hz about 0.33, so a higher cutoff follows the input faster.
    const double a = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / kRate);
    double y = 0;
    for (double& v : s) {
        y += a * (v - y);
        v = y;
    }
}

// Scales the run so that its largest swing in either direction equals peak. It comes last in the
// sound functions because filtering and mixing change the level.
void Normalise(std::vector<double>& s, double peak)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    // Silence has no peak to scale by; it is left as it is rather than divided by zero.
    if (m > 0)
        for (double& v : s)
            v *= peak / m;
}

// Appends the lowest `bytes` bytes of v, least significant first, as RIFF wants whatever the byte
// order of the machine. 36 in four bytes becomes 24 00 00 00 in hex.
void PutLe(QByteArray& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

bool WriteWave(const QString& path, const std::vector<double>& samples)
{
    QByteArray data;
    for (double v : samples) {
        const double c = std::clamp(v, -1.0, 1.0);
        // Scaling by 32767 keeps both ends within 16 bits. A negative sample is sign-extended by
        // the cast and then masked: -1.0 becomes -32767, or 0x8001, stored as 01 80.
        PutLe(data, std::uint32_t(std::int16_t(std::lround(c * 32767))) & 0xFFFFu, 2);
    }
    QByteArray out("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    PutLe(out, std::uint32_t(36 + data.size()), 4);
    out.append("WAVEfmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);          // PCM
    PutLe(out, 1, 2);          // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);          // bytes per frame
    PutLe(out, 16, 2);         // bits per sample
    out.append("data");
    PutLe(out, std::uint32_t(data.size()), 4);
    out.append(data);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) {
        std::fprintf(stderr, "mkgame: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

std::vector<double> CheckboxSound()
{
    // Two quick ticks, a latch closing.
    auto tick = [](double t, double at, double hz) {
        // Time since this tick began. Before that the tick must be silent, as the decay term would
        // otherwise grow backwards in time, to about 106 at 28 ms early.
        const double u = t - at;
        return u < 0 ? 0.0 : std::sin(2 * M_PI * hz * u) * std::exp(-u / 0.006);
    };
    auto s = Render(0.07, [&](double t) { return tick(t, 0.0, 1800) + 0.7 * tick(t, 0.028, 2500); });
    Normalise(s, 0.8);
    return s;
}

std::vector<double> ClickSound()
{
    Noise n;
    // The noise source is captured by reference so that it moves on with every sample.
    auto s = Render(0.03, [&](double t) {
        return (std::sin(2 * M_PI * 3200 * t) + 0.4 * n.next()) * std::exp(-t / 0.004);
    });
    Normalise(s, 0.7);
    return s;
}

std::vector<double> FlakSound()
{
    // A sharp crack, then a rolling burst of low noise.
    Noise n;
    auto s = Render(0.6, [&](double t) {
        // A 4 ms ramp from zero, so the burst does not start with a jump.
        const double attack = std::min(1.0, t / 0.004);
        return attack * (n.next() * std::exp(-t / 0.12) + 0.6 * std::sin(2 * M_PI * 55 * t) * std::exp(-t / 0.2));
    });
    LowPass(s, 1400);
    Normalise(s, 0.9);
    return s;
}

std::vector<double> WheelHitSound()
{
    // A low thump falling in pitch, like a tyre meeting the runway.
    Noise n;
    double phase = 0;
    auto s = Render(0.22, [&](double t) {
        const double hz = 95 - 45 * (t / 0.22);
        // The phase is summed step by step because the pitch falls from 95 to 50 Hz. Putting hz
        // straight into sin(2 * pi * hz * t) would make the heard pitch fall twice as far, to
        // about 5 Hz.
        phase += 2 * M_PI * hz / kRate;
        return std::sin(phase) * std::exp(-t / 0.07) + 0.25 * n.next() * std::exp(-t / 0.02);
    });
    LowPass(s, 900);
    Normalise(s, 0.9);
    return s;
}

std::vector<double> AmbientSound()
{
    // Wind with a slow swell and a distant engine drone.
    Noise n;
    auto s = Render(3.0, [&](double t) {
        // The swell moves between 0.2 and 1.0, once every 2.5 seconds.
        const double swell = 0.6 + 0.4 * std::sin(2 * M_PI * 0.4 * t);
        // Fades in and out over 0.4 s at the two ends. The 3.0 here must match the length given to
        // Render.
        const double fade = std::min(1.0, std::min(t, 3.0 - t) / 0.4);
        return fade * (swell * n.next() + 0.3 * std::sin(2 * M_PI * 110 * t) * std::sin(2 * M_PI * 1.5 * t));
    });
    LowPass(s, 500);
    Normalise(s, 0.35);
    return s;
}

std::vector<double> ExplosionSound()
{
    Noise n;
    auto s = Render(1.2, [&](double t) {
        const double attack = std::min(1.0, t / 0.01);
        return attack * (n.next() * std::exp(-t / 0.3) + 0.8 * std::sin(2 * M_PI * 38 * t) * std::exp(-t / 0.45));
    });
    LowPass(s, 700);
    Normalise(s, 0.95);
    return s;
}

struct AircraftName {
    QString shortName;
    QString longName;
};

// Used when the build has no catalogue to read.
const AircraftName kFallbackAircraft[] = {
    {QStringLiteral("Spitfire1"), QStringLiteral("Supermarine Spitfire Mk I")},
    {QStringLiteral("Hurricane1"), QStringLiteral("Hawker Hurricane Mk I")},
    {QStringLiteral("Bf109e"), QStringLiteral("Messerschmitt Bf 109 E-4")},
    {QStringLiteral("Ju87b"), QStringLiteral("Junkers Ju 87 B-2")},
    {QStringLiteral("He111h"), QStringLiteral("Heinkel He 111 H-3")},
    {QStringLiteral("B17g"), QStringLiteral("Boeing B-17G Flying Fortress")},
};

// Appends to names in AcID order. True means that the query ran, even if it gave no rows, so the
// caller also tests for an empty list.
bool ReadCatalogue(const QString& path, std::vector<AircraftName>& names)
{
    bool ok = false;
    {
        // The inner block destroys the query and the database handle before removeDatabase; Qt
        // warns that a connection is still in use when handles to it remain.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mkgame"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT ShortName, LongName FROM Aircraft ORDER BY AcID"))) {
                while (q.next())
                    names.push_back({q.value(0).toString(), q.value(1).toString()});
                ok = true;
            } else {
                std::fprintf(stderr, "mkgame: %s\n", qPrintable(q.lastError().text()));
            }
            db.close();
        } else {
            std::fprintf(stderr, "mkgame: %s\n", qPrintable(db.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mkgame"));
    return ok;
}

// A folder name from the catalogue, as parts below Aircraft; empty when it would leave that folder.
QStringList SafeParts(const QString& shortName)
{
    // Both kinds of slash separate, and empty parts are dropped, so a leading slash cannot make
    // the path absolute: "\A//B" gives A and B.
    QStringList parts = shortName.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char(':')))
            return {};
    return parts;
}

bool WriteAircraft(const QDir& aircraftDir, const AircraftName& a)
{
    const QStringList parts = SafeParts(a.shortName);
    if (parts.isEmpty()) {
        std::fprintf(stderr, "mkgame: skipping aircraft folder name \"%s\"\n", qPrintable(a.shortName));
        // A skipped name counts as done, so it does not fail the build.
        return true;
    }
    const QString folder = aircraftDir.filePath(parts.join(QLatin1Char('/')));
    if (!QDir().mkpath(folder))
        return false;
    QFile f(QDir(folder).filePath(QStringLiteral("aircraft.cfg")));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString title = a.longName.isEmpty() ? a.shortName : a.longName;
    // The game's text files are Windows-1252.
    const QByteArray text = "[fltsim.0]\r\ntitle=" + plotar::EncodeWindows1252(title) + "\r\n";
    return f.write(text) == text.size();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: mkgame <game folder> [<catalogue file>]\n");
        return 2;
    }
    const QDir game(QString::fromLocal8Bit(argv[1]));
    const QString missions = game.filePath(QStringLiteral("missions"));
    const QString sound = game.filePath(QStringLiteral("sound"));
    const QString aircraft = game.filePath(QStringLiteral("Aircraft"));
    for (const QString& d : {missions, sound, aircraft}) {
        if (!QDir().mkpath(d)) {
            std::fprintf(stderr, "mkgame: cannot make %s\n", qPrintable(QDir::toNativeSeparators(d)));
            return 1;
        }
    }

    bool ok = true;
    const QDir soundDir(sound);
    const std::pair<const char*, std::vector<double>> waves[] = {
        {"Checkbox.wav", CheckboxSound()}, {"Click.wav", ClickSound()},   {"xflak.wav", FlakSound()},
        {"whlhit2.wav", WheelHitSound()},  {"amb9.wav", AmbientSound()}, {"exp.wav", ExplosionSound()},
    };
    // WriteWave stands before `&& ok` so that the later waves are still written after one has
    // failed.
    for (const auto& [name, samples] : waves)
        ok = WriteWave(soundDir.filePath(QLatin1String(name)), samples) && ok;

    std::vector<AircraftName> names;
    const QString catalogue = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The tests run left to right, so the catalogue is opened only when a path was given and
    // exists. Any failure leads to the built-in list, with a message only if a catalogue was
    // named.
    if (catalogue.isEmpty() || !QFileInfo::exists(catalogue) || !ReadCatalogue(catalogue, names) || names.empty()) {
        names.assign(std::begin(kFallbackAircraft), std::end(kFallbackAircraft));
        if (!catalogue.isEmpty())
            std::fprintf(stderr, "mkgame: no aircraft read from %s; writing the built-in list\n",
                         qPrintable(QDir::toNativeSeparators(catalogue)));
    }
    const QDir aircraftDir(aircraft);
    for (const AircraftName& a : names) {
        if (!WriteAircraft(aircraftDir, a)) {
            std::fprintf(stderr, "mkgame: cannot write the aircraft.cfg of %s\n", qPrintable(a.shortName));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
