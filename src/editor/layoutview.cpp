/*
 * Draws the layout open in the editor onto mapGroundUnits from scratch at each call: centre marks,
 * runways, compass headings, then the units with their legend. The shift, zoom and chosen unit
 * come from layoutEdit, the base heading from vars and the units straight from the catalogue. The
 * picture's current fill colour links units and legend: DrawLegendEntry paints a row in it and
 * then sets the next type's colour. An exception while the units are read passes to the caller,
 * with the marks already drawn.
 */
#include "editor/layoutview.h"

#include "maps/layoutgeometry.h"
#include "state/catalogue.h"
#include "state/geodesy.h"
#include "state/numbers.h"

#include <array>
#include <cmath>

namespace plotar {

namespace {

constexpr double kUnitRadius = 36;
constexpr double kChosenUnitRadius = 64;
constexpr double kLegendRadius = 48;
constexpr OleColour kCentreFill = Rgb(64, 222, 255);

// A point of the two extra runways of a three-runway airfield, drawn for zoom 1 and moved with the
// zoom about the centre and by the runway shifts.
QPointF RunwayPoint(double p, double q, QPointF c, double zoom, int shiftX, int shiftY)
{
    // The same as c + zoom * (p - c) plus the shift, which isn't zoomed: 3456 about a centre of
    // 4550 at zoom 2 gives 2362. shiftY is subtracted because y grows downwards.
    return QPointF(std::round(p + (zoom - 1) * (p - c.x()) + shiftX), std::round(q + (zoom - 1) * (q - c.y()) - shiftY));
}

void PrintAt(PictureBox& map, double left, double top, const QString& text)
{
    map.setCurrentPos(QPointF(left, top));
    map.print(text);
}

QString HeadingText(double heading)
{
    // Normalising turns a base of 360 plus 90 into 90, where the plain sum would print 450.
    return FormatFixed(NormalizeHeading(heading), "0");
}

}  // namespace

// The mask keeps an index beyond 15 inside the table: 17 gives entry 1.
OleColour LegendPalette(int index)
{
    static constexpr std::array<OleColour, 16> palette{
        Rgb(0, 0, 0),     Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128), Rgb(128, 0, 0),   Rgb(128, 0, 128),
        Rgb(128, 128, 0), Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(0, 0, 255), Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),   Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};
    return palette[std::size_t(index & 15)];
}

// Must run before the next type's first circle, since its own row still needs the old fill colour
// and it leaves the new one set. From 15 the index steps down by 2 to 1, then from 14 to 0 and
// back to 15, so 16 types pass before a colour returns.
void DrawLegendEntry(App& app, QString& curName, const QString& newName, float& X, float& Y, std::int16_t& colorIdx,
                     std::int16_t& /*size*/)
{
    PictureBox& map = app.frm.mapGroundUnits;
    map.setForeColour(kBlack);
    map.circle(QPointF(X, Y), kLegendRadius);
    PrintAt(map, X + 160, Y - 72, curName);
    Y += 120;
    if (colorIdx == 1) {
        colorIdx = 14;
    } else {
        colorIdx = std::int16_t(colorIdx - 2);
        if (colorIdx < 0)
            colorIdx = 15;
    }
    map.setFillColour(LegendPalette(colorIdx));
    curName = newName;
}

void DrawGU(App& app)
{
    auto& f = app.frm;
    PictureBox& map = f.mapGroundUnits;
    const LayoutEditorState& s = app.layoutEdit;
    const double zoom = s.gGUZoom > 0 ? s.gGUZoom : 1.0;
    const double scale = kGUTwipsPerKm * zoom;

    float legendX = float(map.width() - 1000);
    float legendY = 60;
    std::int16_t unitRadius = std::int16_t(kUnitRadius);
    map.cls();
    const QPointF c(map.scaleWidth() / 2, map.scaleHeight() / 2);

    // The cursor cross at the shifted centre.
    const double px = s.XFactor * scale + c.x();
    const double py = s.YFactor * scale + c.y();
    map.setDrawWidth(1);
    map.line(QPointF(px, py + s.CursorSize), QPointF(px, py - s.CursorSize), kRed);
    map.line(QPointF(px - s.CursorSize, py), QPointF(px + s.CursorSize, py), kRed);

    // The layout's own centre.
    map.setFillStyle(FillStyle::Transparent);
    map.circle(c, kUnitRadius + 24, kRed);
    map.setFillColour(kCentreFill);
    map.setFillStyle(FillStyle::Solid);
    map.setForeColour(kBlack);
    map.circle(c, kUnitRadius - 12);

    if (s.GUType < 2) {
        f.picAC.hide();
    } else {
        map.setDrawWidth(2);
        map.line(QPointF(c.x(), c.y() + 860 * zoom), QPointF(c.x(), c.y() - 830 * zoom), kBlack);
        f.picAC.move(c.x() - f.picAC.width() / 2, c.y() + 560 * zoom);
        if (s.GUType == 3) {
            const int sx = f.btnX.value();
            const int sy = f.btnY.value();
            map.line(RunwayPoint(3456, 2100, c, zoom, sx, sy), RunwayPoint(4860, 3180, c, zoom, sx, sy), kBlack);
            map.line(RunwayPoint(3200, 2848, c, zoom, sx, sy), RunwayPoint(4764, 2076, c, zoom, sx, sy), kBlack);
        } else {
            f.btnX.hide();
            f.btnY.hide();
        }
        map.setDrawWidth(1);
    }

    // The compass headings on the four sides; the top one is the base heading as it stands.
    const double rot = app.vars.gRwyROT;
    map.setForeColour(kBlack);
    const QString top = FormatFixed(rot, "0");
    PrintAt(map, c.x() - map.textWidth(top) - 84, 40, top);
    const QString right = HeadingText(rot + 90);
    PrintAt(map, map.scaleWidth() - 360, c.y() - map.textHeight(right), right);
    PrintAt(map, c.x(), map.height() - 250, HeadingText(rot + 180));
    PrintAt(map, 60, c.y(), HeadingText(rot + 270));

    // The units, sorted by name so that each type shares one colour and one legend row.
    Snapshot rows(app.db, kLayoutViewUnitsSQL, {QVariant(s.gEditLayoutID)});
    std::int16_t colour = 15;
    map.setFillColour(LegendPalette(colour));
    QString current;
    bool any = false;
    while (rows.next()) {
        const QString name = rows.value(1).toString();
        const QPointF at = GUOffsetToMap(app, rows.value(2).toFloat(), rows.value(3).toFloat());
        if (!any) {
            current = name;
            any = true;
        } else if (name != current) {
            // For names A, A, B the row of A is drawn when B first appears, before B's circle, and
            // the row of B after the loop.
            DrawLegendEntry(app, current, name, legendX, legendY, colour, unitRadius);
        }
        // A key of 0 stands for no chosen unit, so it must not match a row.
        const bool chosen = s.gSelGUKey != 0 && rows.value(4).toLongLong() == s.gSelGUKey;
        map.circle(at, chosen ? kChosenUnitRadius : kUnitRadius, kBlack);
    }
    // No later name closes the last type, so its row is drawn here; an empty layout gets none.
    if (any)
        DrawLegendEntry(app, current, current, legendX, legendY, colour, unitRadius);
}

}  // namespace plotar
