// The fields of the selected waypoints: the typed position, the altitude and speed boxes, the
// flag boxes, and the name and tip.

#include "editor/waypointspage.h"

#include "maps/briefingmaps.h"
#include "maps/pathdrawing.h"
#include "maps/waypointlist.h"
#include "state/pathstring.h"
#include "state/status.h"

#include <cmath>
#include <optional>
#include <utility>

namespace plotar {

bool ValidPointText(QStringView text)
{
    // N51 30.25 W00 07.65
    if (text.size() != 19 || text[9] != QLatin1Char(' '))
        return false;
    const auto coordinate = [](QStringView c, const char* letters) {
        const auto digit = [&](int i) { return c[i] >= QLatin1Char('0') && c[i] <= QLatin1Char('9'); };
        if (c[0] != QLatin1Char(letters[0]) && c[0] != QLatin1Char(letters[1]))
            return false;
        if (!digit(1) || !digit(2) || c[3] != QLatin1Char(' ') || !digit(4) || !digit(5) || c[6] != QLatin1Char('.') ||
            !digit(7) || !digit(8))
            return false;
        // Characters 4 and 5 are the whole minutes, so "N51 60.00" is refused. They are known to
        // be digits by now.
        return c.mid(4, 2).toInt() < 60;
    };
    // Degrees have two digits in both parts; the limit of 90 applies to the latitude alone.
    return coordinate(text.left(9), "NS") && coordinate(text.mid(10), "EW") && text.left(3).mid(1).toInt() <= 90;
}

int MaxSpeed(bool metric)
{
    constexpr int kMaxStored = 32767;
    // Metric speeds may use the table's full range. In knots the limit works out at 17692, which
    // converts to about 32765.
    if (metric)
        return kMaxStored;
    // The largest speed in knots whose conversion still rounds to no more than the table holds.
    return int(std::floor((kMaxStored - 0.5) / 1.8519873));
}

void WaypointsPage::txtPoint_Change()
{
    auto& f = app_.frm;
    auto& g = app_.gates;
    // Without the clear button shown, changes to the text are ignored.
    if (!f.btnClrPoint.shown())
        return;
    const QString text = f.txtPoint.text();
    const QString upper = text.toUpper();
    if (upper != text) {
        // The change this makes does the work.
        f.txtPoint.setText(upper);
        return;
    }
    // An incomplete position is left in the box and not stored. When gPointTextArmed is false, one
    // change passes without storing and the flag is set again below; the upper-case detour returns
    // before that, so it does not use up the skip.
    if (g.gPointTextArmed && ValidPointText(text)) {
        const int row = f.lstPoints.listIndex();
        if (WaypointRecord* wp = selectedSlot()) {
            wp->WPLat = text.left(9);
            wp->WPLon = text.right(9);
            PlotLatLon(app_, f.mapWayPoints, wp->WPLat, wp->WPLon, wp->WPMapX, wp->WPMapY);
            // Row 0 shows slot 1, hence the number row + 1.
            f.lstPoints.setItemText(row, WaypointRowText(row + 1, wp->WPLat, wp->WPLon));
            DrawPaths(app_, f.mapWayPoints);
        }
    }
    g.gPointTextArmed = true;
}

// Rows start at slot 1, since slot 0 is the start point. With a count of 4, rows 0 to 2 give slots
// 1 to 3, and row 3 gives null because slot 4 is the end point.
WaypointRecord* WaypointsPage::selectedSlot()
{
    const int row = app_.frm.lstPoints.listIndex();
    const int p = app_.vars.gCurPath;
    if (row < 0 || p >= kPathButtons || row + 1 >= app_.mission.PathRec[std::size_t(p)].PathWPCount)
        return nullptr;
    return &app_.mission.WaypointRec[std::size_t(p)][std::size_t(row + 1)];
}

template <class Store>
void WaypointsPage::storeInSelected(Store&& store)
{
    // The selection is read from gPointsList when one is set, otherwise from the page's own list.
    const ListBox& list = app_.vars.gPointsList ? *app_.vars.gPointsList : app_.frm.lstPoints;
    const int p = app_.vars.gCurPath;
    if (p >= kPathButtons)
        return;
    const int count = app_.mission.PathRec[std::size_t(p)].PathWPCount;
    for (int row : list.selectedRows())
        if (row + 1 < count)
            store(app_.mission.WaypointRec[std::size_t(p)][std::size_t(row + 1)]);
}

namespace {

// A whole number typed into a box: digits only, blanks around them allowed.
std::optional<int> WholeNumber(const QString& text, int maximum)
{
    const QString t = text.trimmed();
    // Six digits at most, so the conversion cannot overflow an int.
    if (t.isEmpty() || t.size() > 6)
        return std::nullopt;
    // Signs and decimal points fail here: "-5" and "1.5" give no value.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int value = t.toInt();
    if (value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace

void WaypointsPage::warnRange(const QString& text)
{
    ShowStatus(app_, text, kRed);
    // Remembered so that the next valid entry clears this warning, and leaves other status
    // messages alone.
    RangeWarning = true;
}

void WaypointsPage::txtAlt_Change()
{
    // With the gate off the box is being filled by code, and storing would spread one waypoint's
    // value over the selection.
    if (!app_.gates.gEventsOn)
        return;
    const auto value = WholeNumber(app_.frm.txtAlt.text(), kMaxAltitude);
    if (!value) {
        warnRange(QStringLiteral("The altitude must be a whole number from 0 to %1; it is not stored yet.")
                      .arg(kMaxAltitude));
        return;
    }
    // The same altitude goes to all selected waypoints; an invalid entry returned earlier and left
    // the old ones.
    storeInSelected([&](WaypointRecord& wp) { wp.WPAlt = *value; });
    if (std::exchange(RangeWarning, false))
        ShowStatus(app_, QString(), kButtonText);
}

void WaypointsPage::txtSpeed_Change()
{
    if (!app_.gates.gEventsOn)
        return;
    const bool metric = app_.vars.gMetric;
    const auto value = WholeNumber(app_.frm.txtSpeed.text(), MaxSpeed(metric));
    if (!value) {
        warnRange(QStringLiteral("The speed must be a whole number from 0 to %1 %2; it is not stored yet.")
                      .arg(MaxSpeed(metric))
                      .arg(metric ? QStringLiteral("km/h") : QStringLiteral("knots")));
        return;
    }
    // MaxSpeed stays within 32767, so the value fits the field. It is stored as typed, without
    // converting units.
    storeInSelected([&](WaypointRecord& wp) { wp.WPSpeed = std::int16_t(*value); });
    if (std::exchange(RangeWarning, false))
        ShowStatus(app_, QString(), kButtonText);
}

void WaypointsPage::chkWPOptions_Click(int Index)
{
    auto& f = app_.frm;
    if (!app_.gates.gEventsOn || Index < 0 || Index >= f.chkWPOptions.size())
        return;
    // Reduced to 0 or 1, whatever other value the box may report.
    const std::uint8_t on = f.chkWPOptions[Index].value() ? 1 : 0;
    storeInSelected([&](WaypointRecord& wp) {
        switch (Index) {
        case 0: wp.WPShowOnMap = on; break;
        case 1: wp.WPWarp = on; break;
        // Takes index 2 and any higher one.
        default: wp.WPIsCAP = on; break;
        }
    });
}

void WaypointsPage::askText(bool tip)
{
    WaypointRecord* wp = selectedSlot();
    if (!wp)
        return;
    const int slot = app_.frm.lstPoints.listIndex() + 1;
    QString& field = tip ? wp->WPTip : wp->WPName;
    const auto answer = app_.ports.messages->inputAt(
        (tip ? QStringLiteral("Enter Tip for Waypoint ") : QStringLiteral("Enter Name for Waypoint ")) +
            QString::number(slot),
        tip ? QStringLiteral("Waypoint Tips") : QStringLiteral("Waypoint Names"), field, {2000, 1800, 0, 0});
    if (answer && !answer->isEmpty())
        field = *answer;
}

void WaypointsPage::btnWPNames_Click()
{
    askText(false);
}

void WaypointsPage::btnWPTips_Click()
{
    askText(true);
}

}  // namespace plotar
