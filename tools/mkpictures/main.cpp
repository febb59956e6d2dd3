// Draws the stand-in pictures into the folder given: the eight briefing maps, each with parallels
// and meridians every half degree placed through the program's own map geometry (so a label that
// sits on its line shows that the conversions agree with the picture), a few towns at their real
// positions, and the summary, splash and about pictures. Every picture is our own drawing.

#include "maps/briefingmaps.h"
#include "state/picturefile.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace plotar;

namespace {

// One size for every map, so that each fits the Ground Units map picture (5016 x 4860 twips).
constexpr int kMapWidthPx = 334;
// At 15 twips to the pixel 4860 twips are exactly 324 pixels, while 5016 come to 334.4, so the
// width is cut to 334 to stay inside.
constexpr int kMapHeightPx = 324;

struct Town {
    const char* name;
    double lat;
    double lon;  // east positive
};

// Most important first: a town whose name would cover another's is left out.
const Town kTowns[] = {
    {"London", 51.5074, -0.1278},     {"Paris", 48.8566, 2.3522},       {"Berlin", 52.5200, 13.4050},
    {"Amsterdam", 52.3676, 4.9041},   {"Brussels", 50.8503, 4.3517},    {"Hamburg", 53.5511, 9.9937},
    {"Cologne", 50.9375, 6.9603},     {"Frankfurt", 50.1109, 8.6821},   {"Munich", 48.1351, 11.5820},
    {"Bristol", 51.4545, -2.5879},    {"Portsmouth", 50.8198, -1.0880}, {"Dover", 51.1279, 1.3134},
    {"Calais", 50.9513, 1.8587},      {"Le Havre", 49.4944, 0.1079},    {"Cherbourg", 49.6337, -1.6222},
    {"Brest", 48.3904, -4.4861},      {"Rouen", 49.4432, 1.0999},       {"Amiens", 49.8941, 2.2958},
    {"Lille", 50.6292, 3.0573},       {"Reims", 49.2583, 4.0317},       {"Caen", 49.1829, -0.3707},
    {"Boulogne", 50.7264, 1.6147},    {"Dunkirk", 51.0344, 2.3768},     {"Antwerp", 51.2194, 4.4025},
    {"Rotterdam", 51.9244, 4.4777},   {"Norwich", 52.6309, 1.2974},     {"Cambridge", 52.2053, 0.1218},
    {"Canterbury", 51.2802, 1.0789},  {"Brighton", 50.8225, -0.1372},
};

// A map position in twips as a point of the picture in pixels.
QPointF Pixel(const MapGeometry& g, double lat, double lon)
{
    // The geometry must have been built from the picture's size in twips for this division to land
    // on its pixels. Nothing is clipped here, so callers test the result against the edges
    // themselves.
    const QPointF t = MapPositionOf(g, lat, lon);
    return QPointF(t.x() / kTwipsPerPixel, t.y() / kTwipsPerPixel);
}

// Counts in half degrees so that the rounding is done once: -1.5 becomes 3 halves, which gives 1
// whole degree and an odd remainder, hence "W01 30". Zero takes the positive letter, and a value
// between two half degrees goes to the nearer one.
QString DegreeLabel(double value, QChar positive, QChar negative)
{
    const QChar letter = value < 0 ? negative : positive;
    const int halfDegrees = int(std::lround(std::abs(value) * 2));
    const int degrees = halfDegrees / 2;
    const QString whole = QStringLiteral("%1%2").arg(letter).arg(degrees, 2, 10, QLatin1Char('0'));
    return halfDegrees % 2 ? whole + QStringLiteral(" 30") : whole;
}

// The smallest label step of the graticule (in degrees) whose labels stand at least minPx apart.
double LabelStep(double pxPerDegree, double minPx)
{
    // The steps must stay in ascending order, because the first that is wide enough wins. With 60
    // pixels per degree and a minimum of 36, 0.5 gives 30 and fails, and 1.0 gives 60 and is
    // returned.
    for (double step : {0.5, 1.0, 2.0, 5.0})
        if (pxPerDegree * step >= minPx)
            return step;
    // The fallback is not tested against minPx, so on a very small scale labels may still stand
    // closer than asked.
    return 10.0;
}

bool OnStep(double value, double step)
{
    // Tests for a whole quotient within a small tolerance instead of exact equality: 51.5 on a
    // step of 1.0 leaves 0.5 and fails, on a step of 0.5 it gives 103 and passes. Negative values
    // work alike, but step must not be zero.
    const double q = value / step;
    return std::abs(q - std::round(q)) < 1e-6;
}

// Paints in layers whose order matters: graticule, town names, then title and frame on top. Labels
// and towns share one list of occupied rectangles, so whatever is written first keeps its place
// and later text gives way.
void DrawMap(const BriefingMap& row, int index, QImage& img)
{
    const MapGeometry g = MakeMapGeometry(index, kMapWidthPx * kTwipsPerPixel, kMapHeightPx * kTwipsPerPixel);
    const double north = g.gMapNorth, south = g.gMapSouth;
    // The image arrives with uninitialised pixels, so the whole of it is filled before anything is
    // drawn.
    img.fill(QColor(0xF3, 0xF0, 0xE4));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    const QFontMetrics fm(font);

    // Longitudes (east positive) that the trapezoid covers: its left and right edges at top and bottom.
    const LonScale top = CalcLonScale(g, north), bottom = CalcLonScale(g, south);
    // The negation turns the geometry's edge longitudes into east positive ones. The edges lean,
    // so the wider of top and bottom is taken on each side; left edges at -5 and -4 give lonMin
    // -5, and no meridian that shows at one end only is missed.
    const double lonMin = std::min(-top.gMapLeftAtLat, -bottom.gMapLeftAtLat);
    const double lonMax = std::max(-top.gMapRightAtLat, -bottom.gMapRightAtLat);

    // Degrees per twip times twips per pixel is degrees per pixel, and the reciprocal is pixels
    // per degree: 0.01 degrees per pixel makes 100 pixels per degree.
    const double latPx = 1.0 / (g.gMapLatPerUnit * kTwipsPerPixel);
    // The longitude scale changes with latitude and is measured here at the southern edge only.
    // Where labels crowd at the top, the overlap test in label drops the surplus.
    const double lonPx = 1.0 / (bottom.gMapLonPerUnit * kTwipsPerPixel);
    const double latStep = LabelStep(latPx, 16);
    const double lonStep = LabelStep(lonPx, 36);

    const QPen minor(QColor(0xB8, 0xC4, 0xCC), 1);
    const QPen major(QColor(0x70, 0x84, 0x94), 1);
    const QColor labelColour(0x20, 0x34, 0x48);

    // Room taken by labels, so that town names keep clear of them.
    std::vector<QRectF> taken;
    // Takes the left end of the text's baseline and either writes the text and records its room,
    // or does nothing at all. A dropped label reserves no space.
    auto label = [&](QPointF baseline, const QString& text) {
        const QRectF r(baseline.x(), baseline.y() - fm.ascent(), fm.horizontalAdvance(text), fm.height());
        // Only the sides are tested, so callers must choose a baseline that keeps the text inside
        // at top and bottom.
        if (r.left() < 1 || r.right() > kMapWidthPx - 1)
            return;
        // A label that would run into one already written is left out.
        const QRectF clear = r.adjusted(-3, -1, 3, 1);
        for (const QRectF& other : taken)
            if (clear.intersects(other))
                return;
        p.setPen(labelColour);
        p.drawText(baseline, text);
        // The bare rectangle is stored, not the padded one. The padding belongs to the newcomer
        // alone, so neighbouring labels keep 3 pixels apart and not 6.
        taken.push_back(r);
    };

    // Parallels are straight across the picture: Y depends on the latitude alone.
    for (double lat = std::ceil(south * 2) / 2; lat <= north + 1e-9; lat += 0.5) {
        // The loop starts at the first half degree on or above the southern edge: 50.2 doubles to
        // 100.4, rounds up to 101 and halves to 50.5. Steps of 0.5 are exact in binary, so no
        // error builds up along the way.
        const double y = Pixel(g, lat, 0).y();
        p.setPen(OnStep(lat, 1.0) ? major : minor);
        p.drawLine(QPointF(0, y), QPointF(kMapWidthPx, y));
        // The top row belongs to the meridians' labels.
        if (OnStep(lat, latStep) && y > fm.height() + 4) {
            const QString text = DegreeLabel(lat, QLatin1Char('N'), QLatin1Char('S'));
            // Subtracting the text's width lines the labels up on the right, 3 pixels from the
            // edge, and each sits 2 pixels above its own line.
            label(QPointF(kMapWidthPx - 3 - fm.horizontalAdvance(text), y - 2), text);
        }
    }
    // Meridians lean with the map's edges, so each is drawn through the geometry along its length.
    for (double lon = std::ceil(lonMin * 2) / 2; lon <= lonMax + 1e-9; lon += 0.5) {
        QPainterPath path;
        const int steps = 32;
        for (int k = 0; k <= steps; ++k) {
            // The product is a double before it is divided, so k / steps is never an integer
            // division. k runs from 0 at the southern edge to 32 at the northern one.
            const double lat = south + (north - south) * k / steps;
            const QPointF pt = Pixel(g, lat, lon);
            if (k == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(OnStep(lon, 1.0) ? major : minor);
        // No brush has been set yet, so the path is only stroked. The towns below set one, and a
        // meridian drawn after them could be filled.
        p.drawPath(path);
        if (OnStep(lon, lonStep)) {
            const QString text = DegreeLabel(lon, QLatin1Char('E'), QLatin1Char('W'));
            // The two ends of a leaning meridian have different x positions, so each label is
            // placed from its own end. If one end lies beyond a side of the picture, label drops
            // that one and can still write the other.
            label(QPointF(Pixel(g, south, lon).x() + 2, kMapHeightPx - 3), text);
            label(QPointF(Pixel(g, north, lon).x() + 2, fm.ascent() + 1), text);
        }
    }

    // Towns at their real positions, named beside their dot where the name fits.
    for (const Town& t : kTowns) {
        const QPointF pt = Pixel(g, t.lat, t.lon);
        // The dot has a radius of 2, so a town nearer than that to an edge would be cut and is
        // passed over.
        if (pt.x() < 2 || pt.y() < 2 || pt.x() > kMapWidthPx - 2 || pt.y() > kMapHeightPx - 2)
            continue;
        const QString name = QLatin1String(t.name);
        const double w = fm.horizontalAdvance(name);
        QRectF nameBox(pt.x() + 4, pt.y() - fm.ascent() / 2.0 - 1, w, fm.height());
        // A name that would run off the right goes to the left of its dot with its width kept. For
        // a town at x 320 with a 30 pixel name the right end would be 354, so the box moves to
        // span 286 to 316.
        if (nameBox.right() > kMapWidthPx - 2)
            nameBox.moveRight(pt.x() - 4);
        const QRectF dot(pt.x() - 3, pt.y() - 3, 6, 6);
        // A name moved to the left can in turn run off that side, which counts as a clash too.
        bool clash = nameBox.left() < 2;
        for (const QRectF& r : taken)
            clash = clash || r.intersects(nameBox) || r.intersects(dot);
        if (clash)
            continue;
        // Both rectangles are recorded, so a later town can cover neither this name nor this dot.
        // On a clash the dot is left out along with the name.
        taken.push_back(nameBox);
        taken.push_back(dot);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xA0, 0x30, 0x28));
        p.drawEllipse(pt, 2.0, 2.0);
        p.setPen(QColor(0x60, 0x20, 0x18));
        p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    }

    // The map's name in a box at the top left, and a frame round the picture.
    QFont title = font;
    title.setPixelSize(11);
    title.setBold(true);
    p.setFont(title);
    const QString name = QLatin1String(row.listItem);
    // Measured with the title font, since fm still holds the widths of the 9 pixel label font.
    const QRectF box(4, 14, QFontMetrics(title).horizontalAdvance(name) + 10, 17);
    p.setPen(QPen(labelColour, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xE0));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, name);
    // Without this the frame below would be filled with the box's translucent white over the whole
    // map.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(labelColour, 1));
    // The half pixel offsets centre the 1 pixel pen on the outermost rows and columns, so
    // antialiasing does not smear the frame over two pixels.
    p.drawRect(QRectF(0.5, 0.5, kMapWidthPx - 1, kMapHeightPx - 1));
}

void DrawPaper(QImage& img, QColor from, QColor to)
{
    QPainter p(&img);
    QLinearGradient grad(0, 0, img.width(), img.height());
    grad.setColorAt(0, from);
    grad.setColorAt(1, to);
    p.fillRect(img.rect(), grad);
}

void DrawSummary(QImage& img)
{
    // DrawPaper's painter ends when it returns. That has to happen before the next one is opened,
    // as an image takes only one active painter at a time.
    DrawPaper(img, QColor(0xEE, 0xEA, 0xDC), QColor(0xDD, 0xE3, 0xE6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xCC, 0xD2, 0xD4), 1));
    for (int x = 0; x < img.width(); x += 40)
        p.drawLine(x, 0, x, img.height());
    for (int y = 0; y < img.height(); y += 40)
        p.drawLine(0, y, img.width(), y);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(40);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(0xB8, 0xBE, 0xC0));
    // The negative insets hold the word 16 pixels from the right edge and 10 from the bottom.
    p.drawText(img.rect().adjusted(0, 0, -16, -10), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Plotar"));
}

// Draws two rings and eight points round c, and leaves its own pen and brush set in the caller's
// painter.
void DrawCompass(QPainter& p, QPointF c, double r)
{
    p.setPen(QPen(QColor(0xE8, 0xD8, 0xA0), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.8, r * 0.8);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        // Even k gives the four long points and odd k the short diagonals: with r 90 they reach 90
        // and 49.5 pixels.
        const double len = k % 2 ? r * 0.55 : r;
        QPainterPath point;
        point.moveTo(c);
        // Each point is a thin kite from the centre through two shoulders, 0.12 radians either
        // side of its axis at 35 percent of its length, to the tip.
        point.lineTo(c + QPointF(std::cos(a - 0.12) * len * 0.35, std::sin(a - 0.12) * len * 0.35));
        point.lineTo(c + QPointF(std::cos(a) * len, std::sin(a) * len));
        point.lineTo(c + QPointF(std::cos(a + 0.12) * len * 0.35, std::sin(a + 0.12) * len * 0.35));
        point.closeSubpath();
        p.setBrush(k % 2 ? QColor(0x9A, 0x8A, 0x5A) : QColor(0xE8, 0xD8, 0xA0));
        p.drawPath(point);
    }
}

void DrawSplash(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // For a 400 by 300 image the radius is 280 and the farthest corner lies about 259 from the
    // centre, so the shading runs on into every corner.
    QRadialGradient grad(img.width() * 0.5, img.height() * 0.45, img.width() * 0.7);
    grad.setColorAt(0, QColor(0x2C, 0x4A, 0x6E));
    grad.setColorAt(1, QColor(0x0E, 0x1A, 0x2C));
    p.fillRect(img.rect(), grad);
    p.setPen(QPen(QColor(0x3E, 0x5C, 0x80), 1));
    for (int x = 20; x < img.width(); x += 40)
        p.drawLine(x, 0, x + 30, img.height());
    for (int y = 20; y < img.height(); y += 40)
        p.drawLine(0, y, img.width(), y);
    DrawCompass(p, QPointF(img.width() * 0.5, img.height() * 0.45), img.height() * 0.3);
}

void DrawAbout(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(0x1C, 0x22, 0x48));
    sky.setColorAt(0.7, QColor(0xC8, 0x70, 0x48));
    sky.setColorAt(1, QColor(0xE8, 0xB0, 0x70));
    p.fillRect(img.rect(), sky);
    // A skyline by a river at dusk.
    const QColor dark(0x14, 0x12, 0x1C);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    const int base = int(img.height() * 0.78);
    const int heights[] = {22, 30, 18, 40, 26, 34, 20, 28, 44, 24, 32, 18, 26, 36, 22, 30};
    int x = 0;
    for (int i = 0; x < img.width(); ++i) {
        // Widths vary between 14 and 24 without a random source, so each run draws the same
        // skyline: 14, 21, 17 and so on. Buildings stand edge to edge until the width is filled,
        // and the last may be clipped.
        const int w = 14 + (i * 7) % 11;
        p.drawRect(x, base - heights[i % 16], w, heights[i % 16]);
        x += w;
    }
    const QPointF dome(img.width() * 0.62, base - 40);
    p.drawEllipse(dome, 16, 16);
    // The block is wider than the circle and starts at its centre, so it hides the lower half and
    // leaves a dome standing on the base line.
    p.drawRect(QRectF(dome.x() - 18, dome.y(), 36, 40));
    p.drawRect(QRectF(dome.x() - 2, dome.y() - 26, 4, 12));
    p.drawRect(QRectF(img.width() * 0.2, base - 70, 8, 70));
    p.setBrush(QColor(0x30, 0x34, 0x50));
    p.drawRect(0, base, img.width(), img.height() - base);
    p.setPen(QPen(QColor(0xE8, 0xB0, 0x70, 0x90), 1));
    for (int y = base + 4; y < img.height(); y += 5)
        p.drawLine(int(img.width() * 0.55), y, int(img.width() * 0.7), y);
}

bool Save(const QImage& img, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    // The format is named outright, so it does not depend on the extension in name. A failure is
    // reported and returned, and the caller decides whether to go on.
    if (!img.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "mkpictures: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform when constructed. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed before any font is measured. It also removes Qt's own options from argc and argv, so
    // the count below sees only the program's arguments.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <picture folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "mkpictures: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int i = 0; i < kBriefingMapCount; ++i) {
        QImage img(kMapWidthPx, kMapHeightPx, QImage::Format_RGB32);
        // The same index selects the table row and the geometry, so both must keep one order.
        DrawMap(BriefingMaps()[std::size_t(i)], i, img);
        // Save stands before ok so that it still runs after an earlier failure; the other way
        // round, the first error would skip every remaining file.
        ok = Save(img, dir, QLatin1String(BriefingMaps()[std::size_t(i)].pictureFile)) && ok;
    }
    QImage summary(620, 410, QImage::Format_RGB32);
    DrawSummary(summary);
    ok = Save(summary, dir, QStringLiteral("Summary.bmp")) && ok;
    QImage splash(400, 300, QImage::Format_RGB32);
    DrawSplash(splash);
    ok = Save(splash, dir, QStringLiteral("Splash.bmp")) && ok;
    QImage about(300, 200, QImage::Format_RGB32);
    DrawAbout(about);
    ok = Save(about, dir, QStringLiteral("London1.bmp")) && ok;
    return ok ? 0 : 1;
}
