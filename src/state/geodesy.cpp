#include "state/geodesy.h"

#include "state/numbers.h"

#include <algorithm>
#include <cmath>

namespace plotar {

namespace {

double Sign(double x)
{
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

template <typename Real>
Real FoldHeading(Real& heading)
{
    if (heading > 360)
        heading -= 360;
    else if (heading <= 0)
        heading += 360;
    return heading;
}

}  // namespace

// This changes just the factor and the labels. Waypoint speeds keep their old numbers until
// ConvertSpeedUnits runs.
void ApplyUnitModel(App& app)
{
    auto& v = app.vars;
    if (v.gMetric) {
        v.gDistFactor = kMetricDistFactor;
        v.gDistUnit = QStringLiteral("Km.");
        app.frm.lblSpeed.setCaption(QStringLiteral("Km."));
    } else {
        v.gDistFactor = 1.0;
        v.gDistUnit = QStringLiteral("Mi.");
        app.frm.lblSpeed.setCaption(QStringLiteral("Kts."));
    }
}

float GetDistance(const App& app, float lat1, float lon1, float lat2, float lon2)
{
    const double la1 = double(lat1) * kDegToRad;
    const double lo1 = double(lon1) * kDegToRad;
    const double la2 = double(lat2) * kDegToRad;
    const double lo2 = double(lon2) * kDegToRad;
    // The spherical law of cosines gives the cosine of the arc between the points. Rounding may
    // lift it to 1 or above for equal or very close points, which the next test turns into 0.
    const double c = std::sin(la2) * std::sin(la1) + std::cos(la1) * std::cos(la2) * std::cos(lo1 - lo2);
    if (c >= 1 || std::isnan(c))
        return 0;
    // Rounding can push c a hair below -1 for opposite points; acos would give NaN there.
    const double arc = std::acos(std::max(c, -1.0));
    // One degree of arc gives 68 miles, or about 109.44 with the metric factor.
    return float(arc * kRadToDeg * kMilesPerDegree * app.vars.gDistFactor);
}

void CalcDestPoint(double& lat, double& lon, double lat1, double lon1, float dist, float course)
{
    const double d = double(dist) / 60.0 * kDegToRad;
    const double tc = double(course) * kDegToRad;
    const double la1 = lat1 * kDegToRad;
    const double lo1 = lon1 * kDegToRad;

    // The minus sign before the second product is what makes course 0 run south: from the equator
    // with dist 60, s is -sin(1 degree) and the latitude becomes -1.
    const double s = std::sin(la1) * std::cos(d) - std::cos(la1) * std::sin(d) * std::cos(tc);
    const double la = std::asin(std::clamp(s, -1.0, 1.0));

    // At a pole the longitude change is undefined; it stays 0 there, as when the step fails.
    double delta = 0;
    const double denominator = std::cos(la1) * std::cos(la);
    if (denominator != 0) {
        const double c = (std::cos(d) - std::sin(la1) * std::sin(la)) / denominator;
        if (!std::isnan(c))
            delta = std::acos(std::clamp(c, -1.0, 1.0));
    }
    // The arc cosine yields just the size of the change, so the sine of the course supplies its
    // direction: 90 adds and 270 subtracts. The sum is not folded at 180, so one degree east of
    // 179.5 on the equator gives 180.5.
    const double lo = Sign(std::sin(d)) * Sign(std::sin(tc)) * delta + lo1;

    lat = la * kRadToDeg;
    lon = lo * kRadToDeg;
}

double NormalizeHeading(double& heading)
{
    return FoldHeading(heading);
}

float NormalizeHeading(float& heading)
{
    return FoldHeading(heading);
}

namespace {

// Whether the text is in the form the formatting gives already, as every position the writer
// wrote is: a letter, two digits of degrees (three, from 100 on), one blank, and minutes below 60
// with as many digits as the format has on each side of its point.
bool InMinutesForm(QStringView t, std::string_view minutesFormat)
{
    const std::size_t point = minutesFormat.find('.');
    if (point == std::string_view::npos || t.isEmpty())
        return false;
    const char16_t letter = t[0].unicode();
    if (letter != u'N' && letter != u'S' && letter != u'E' && letter != u'W')
        return false;
    auto digits = [&t](qsizetype from) {
        qsizetype i = from;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        return i - from;
    };
    const qsizetype degreeDigits = digits(1);
    if (degreeDigits != 2 && !(degreeDigits == 3 && t[1] != u'0'))
        return false;
    const qsizetype blank = 1 + degreeDigits;
    const qsizetype whole = qsizetype(point);
    const qsizetype decimals = qsizetype(minutesFormat.size() - point - 1);
    return blank < t.size() && t[blank] == u' ' && digits(blank + 1) == whole && whole == 2
           && t[blank + 1] <= u'5' && blank + 1 + whole < t.size() && t[blank + 1 + whole] == u'.'
           && digits(blank + 2 + whole) == decimals && blank + 2 + whole + decimals == t.size();
}

}  // namespace

QString FormatLatLonMinutes(const QString& text, std::string_view minutesFormat)
{
    if (InMinutesForm(text, minutesFormat))
        return text;
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    const QStringView t = QStringView(text).mid(start);
    const qsizetype blank = t.indexOf(u' ');
    const double minutes = ReadNumber(t.mid(blank + 1));
    // The degrees run from after the letter up to the blank, so three-digit degrees keep all
    // three; a text without a blank has its degrees in the two characters after the letter.
    const QStringView degreeText = blank >= 0 ? t.mid(1, std::max<qsizetype>(blank - 1, 0)) : t.mid(1, 2);
    const double degrees = RoundHalfEven(ReadNumber(degreeText));

    char out[2 * kFixedBufferSize + 1];
    int n = WriteFixed(out, degrees, "00");
    out[n++] = ' ';
    n += WriteFixed(out + n, minutes, minutesFormat);
    const QStringView letter = t.left(1);
    QString result(letter.size() + n, Qt::Uninitialized);
    QChar* r = result.data();
    if (!letter.isEmpty())
        *r++ = letter[0];
    for (int i = 0; i < n; ++i)
        *r++ = QLatin1Char(out[i]);
    return result;
}

QString FormatLatLonMinutes(QString& text, std::string_view minutesFormat)
{
    // as_const selects the const overload; without it this function would call itself without end.
    text = FormatLatLonMinutes(std::as_const(text), minutesFormat);
    return text;
}

std::int16_t ConvertSpeed(std::int16_t speed, bool toMetric)
{
    if (speed < 1)
        return speed;
    const double converted = toMetric ? speed * kSpeedFactor : speed / kSpeedFactor;
    // Adding 0.5 and taking the floor rounds to the nearest whole number: 100 knots become
    // 185.19873, then 185, and 185 converts back through 99.89 to 100.
    const float rounded = float(converted + 0.5);
    return SaturatingCast<std::int16_t>(std::floor(double(rounded)));
}

void ConvertSpeedUnits(App& app)
{
    // The numbers carry no unit of their own, so this must run once per change of gMetric; a
    // second call would convert them again.
    const bool toMetric = app.vars.gMetric;
    for (auto& path : app.mission.WaypointRec)
        for (auto& point : path)
            point.WPSpeed = ConvertSpeed(point.WPSpeed, toMetric);

    auto& f = app.frm;
    if (f.lstPoints.count() == 0)
        return;
    // Row 0 of the list is slot 1 of the path, and no selection (-1) leads to slot 0.
    const int slot = f.lstPoints.listIndex() + 1;
    const int path = app.vars.gCurPath;
    if (path >= kPathSlots || slot < 0 || slot >= kPointSlots)
        return;
    // With the gate open the speed box's handler would copy this one speed to every point of a
    // selected range.
    GateGuard quiet(app.gates.gEventsOn, false);
    f.txtSpeed.setText(QString::number(app.mission.WaypointRec[std::size_t(path)][std::size_t(slot)].WPSpeed));
}

}  // namespace plotar
