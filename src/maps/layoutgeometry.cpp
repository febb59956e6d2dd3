#include "maps/layoutgeometry.h"

#include "state/geodesy.h"
#include "state/numbers.h"
#include "state/status.h"

#include <cmath>
#include <stdexcept>

namespace plotar {

namespace {

// The pair (r sin d, -r cos d) for a whole-degree direction d; the axes come out exact so that a
// turn onto an axis leaves the other component at 0.
void FromDirection(double r, int d, double& a, double& b)
{
    switch (((d % 360) + 360) % 360) {
    case 0: a = 0; b = -r; return;
    case 90: a = r; b = 0; return;
    case 180: a = 0; b = r; return;
    case 270: a = -r; b = 0; return;
    default: break;
    }
    const double rad = d / kRadToDeg;
    a = r * std::sin(rad);
    b = -r * std::cos(rad);
}

double ZoomOf(const App& app)
{
    // The zoom control never goes below 1.0; a zoom of 0 would put every unit on the centre.
    return app.layoutEdit.gGUZoom > 0 ? app.layoutEdit.gGUZoom : 1.0;
}

QPointF ViewCentre(const App& app)
{
    const PictureBox& map = app.frm.mapGroundUnits;
    return QPointF(map.scaleWidth() / 2, map.scaleHeight() / 2);
}

}  // namespace

void Rotate90Steps(const App& app, float& a, float& b)
{
    const int steps = ((app.layoutEdit.gGUQuarterTurns % 4) + 4) % 4;
    for (int i = 0; i < steps; ++i) {
        const float t = a;
        a = -b;
        b = t;
    }
}

float GetBearing(std::int32_t x, std::int32_t y)
{
    if (y == 0)
        return x > 0 ? 90.0f : (x == 0 ? 0.0f : 270.0f);
    const double deg = std::atan(double(x) / double(y)) * kRadToDeg;
    return float(NormalizeHeading(y > 0 ? 180.0 - deg : 360.0 - deg));
}

void RotateOffset(const App& app, float& a, float& b)
{
    const float am = a * 1000.0f;
    const float bm = b * 1000.0f;
    // Whole metres in 32 bits: a layout far out still turns instead of overflowing.
    const auto x = SaturatingCast<std::int32_t>(RoundHalfEven(am));
    const auto y = SaturatingCast<std::int32_t>(RoundHalfEven(bm));
    float direction = GetBearing(x, y) + app.layoutEdit.gGURotFine;
    NormalizeHeading(direction);
    const int d = int(std::floor(double(direction) + 0.5));
    const double r = std::sqrt(double(am) * am + double(bm) * bm);
    double na = 0, nb = 0;
    FromDirection(r, d, na, nb);
    a = float(na / 1000.0);
    b = float(nb / 1000.0);
}

void TransformGUOffset(App& app, float& north, float& east, std::int16_t slot)
{
    if (slot < 0 || slot >= kGroundSlots)
        throw std::out_of_range("ground layout slot out of range");
    const GroundUnitRecord& r = app.mission.GroundUnitRec[std::size_t(slot)];
    Rotate90Steps(app, north, east);
    if (app.layoutEdit.gGURotFine != 0)
        RotateOffset(app, north, east);
    north = r.GUSpread * north + (r.GUYOffset + north);
    east = r.GUXOffset + east + r.GUSpread * east;
}

QPointF GUOffsetToMap(const App& app, float north, float east)
{
    const LayoutEditorState& s = app.layoutEdit;
    float a = east;
    float b = -north;
    Rotate90Steps(app, a, b);
    if (s.gGURotFine != 0)
        RotateOffset(app, a, b);
    const double scale = kGUTwipsPerKm * ZoomOf(app);
    const double dx = (a + a * s.Spread + s.XFactor) * scale;
    const double dy = (b + b * s.Spread + s.YFactor) * scale;
    const QPointF c = ViewCentre(app);
    return QPointF(c.x() + dx, c.y() + dy);
}

void MapToGUOffset(App& app, float& south, float& east, float X, float Y)
{
    const LayoutEditorState& s = app.layoutEdit;
    const QPointF c = ViewCentre(app);
    const double scale = kGUTwipsPerKm * ZoomOf(app);
    // Kilometres from the view's centre, on the scale the view draws with.
    const double vx = (X - c.x()) / scale;
    const double vy = (Y - c.y()) / scale;

    const bool imperial = app.vars.gDistFactor == 1.0;
    const double perKm = imperial ? kFeetPerKm : kMetresPerKm;
    const QString unit = imperial ? QStringLiteral(" Feet.") : QStringLiteral(" Meters.");
    ShowStatus(app,
               QStringLiteral("Latitude Offset :") + FormatFixed(-vy * perKm, "##0") + unit +
                   QStringLiteral("  Longtitude Offset :") + FormatFixed(vx * perKm, "##0") + unit,
               kButtonText);

    double u = vx - s.XFactor;
    double v = vy - s.YFactor;
    // A spread of -1 draws every unit on the centre; no offset can be told from another there.
    const double k = 1.0 + s.Spread;
    if (k != 0) {
        u /= k;
        v /= k;
    }
    south = float(v);
    east = float(u);
}

GUOffset GUOffsetAtClick(App& app, float X, float Y)
{
    float s = 0, e = 0;
    MapToGUOffset(app, s, e, X, Y);
    Rotate90Steps(app, s, e);
    if (app.layoutEdit.gGURotFine != 0)
        RotateOffset(app, s, e);
    return {-s, e};
}

}  // namespace plotar
