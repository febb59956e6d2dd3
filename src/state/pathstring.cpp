/*
 * Translates between the path text held in each group's GrpPathStr and path numbers, percentages
 * and the rows of the path-assignment frame. ReadPathString does the parsing for PathsOf,
 * GroupFliesPath and ParsePathString, so they agree on which items count. BuildPathString goes the
 * other way, from ticked rows to a text it hands to its caller. ShowPathSelector reads the other
 * groups' texts to decide which rows to offer, and the last two functions check a path's recorded
 * group against that group's own text.
 */
#include "state/pathstring.h"

#include "state/numbers.h"
#include "state/services.h"
#include "state/status.h"

#include <algorithm>


namespace plotar {

namespace {

// The path number of an item's id text, or -1 when it names no path with a row.
int PathOfId(QStringView id)
{
    id = id.trimmed();
    // Six digits at most keep toInt well inside an int, and the digit test below turns away signs
    // that toInt would accept, such as +5003. Leading zeros pass: 005003 is path 3.
    if (id.isEmpty() || id.size() > 6)
        return -1;
    for (QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int number = id.toInt();
    return number >= PathId(0) && number < PathId(kPathButtons) ? number - PathId(0) : -1;
}

bool ValidGroup(int group)
{
    return group >= 0 && group < kGroupSlots;
}

}  // namespace

PathItems ReadPathString(const QString& text)
{
    PathItems out;
    // Splitting a blank text would give one empty item and count it as skipped, so a text with no
    // path returns here with skipped at 0. A stray comma, as in "5000:60,", does count one.
    if (text.trimmed().isEmpty())
        return out;
    for (QStringView item : QStringView(text).split(QLatin1Char(','))) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        const int path = PathOfId(colon < 0 ? item : item.left(colon));
        if (path < 0) {
            ++out.skipped;
            continue;
        }
        const QString percent =
            colon < 0 ? QStringLiteral("100") : ShortestText(ReadNumber(item.mid(colon + 1)));
        out.items.push_back({path, percent});
    }
    return out;
}

PathSet PathsOf(const QString& text)
{
    PathSet paths;
    for (const PathShare& share : ReadPathString(text).items)
        paths.set(std::size_t(share.path));
    return paths;
}

bool GroupFliesPath(const App& app, int group, int path)
{
    // Both ranges are checked first because group indexes GroupRec and bitset::test throws on a
    // position past its size.
    if (!ValidGroup(group) || path < 0 || path >= kPathButtons)
        return false;
    return PathsOf(app.mission.GroupRec[std::size_t(group)].GrpPathStr).test(std::size_t(path));
}

bool IsPercentText(QStringView text)
{
    int digits = 0, points = 0;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

QString PercentText(QStringView percent)
{
    return ShortestText(ReadNumber(percent));
}

bool BuildPathString(App& app, QString& text)
{
    auto& f = app.frm;
    struct Item {
        int path;
        QString percent;  // empty: no percentage typed
    };
    std::vector<Item> items;
    double left = 100;
    for (int i = 0; i < kPathButtons && i < f.chkWP.size(); ++i) {
        if (!f.chkWP[i].value())
            continue;
        const QString typed = f.txtWPPct[i].text().trimmed();
        if (!typed.isEmpty() && !IsPercentText(typed)) {
            ShowStatus(app,
                       QStringLiteral("The percentage \"%1\" of path %2 is not a number: type digits with at most "
                                      "one \".\"")
                           .arg(typed)
                           .arg(PathId(i)),
                       kRed);
            return false;
        }
        const QString percent = typed.isEmpty() ? QString() : PercentText(typed);
        // Rounding at each step can differ from rounding once at the end: two rows of 33.5 take
        // 66.5 to 66, then 32.5 to 32, where 100 less 67 is 33.
        left = RoundHalfEven(left - ReadNumber(percent));
        items.push_back({i, percent});
    }

    QString built;
    // PercentText has already run, so a typed 0100 is matched here as 100. With no row ticked,
    // items is empty and the loop below leaves an empty text, which still counts as success.
    if (items.size() == 1 && (items[0].percent.isEmpty() || items[0].percent == QLatin1String("100"))) {
        built = QString::number(PathId(items[0].path));
    } else {
        for (const Item& item : items) {
            if (!built.isEmpty())
                built += QLatin1Char(',');
            built += QStringLiteral("%1:%2").arg(PathId(item.path)).arg(item.percent.isEmpty() ? QStringLiteral("0")
                                                                                                : item.percent);
        }
    }
    // The percentages are not held to a total of 100: rows of 80 and 40 leave -20 here, and a
    // remainder beyond 16 bits stops at the limit.
    app.vars.gPctLeft = SaturatingCast<std::int16_t>(left);
    text = built;
    ShowStatus(app, QStringLiteral("Formation Path: ") + text, kButtonText);
    return true;
}

void ParsePathString(App& app, const QString& text)
{
    auto& f = app.frm;
    GateGuard quiet(app.gates.gWPEventsOn, false);
    for (int i = 0; i < f.chkWP.size(); ++i)
        f.chkWP[i].setValue(0);
    for (int i = 0; i < f.txtWPPct.size(); ++i)
        f.txtWPPct[i].setText(QString());
    for (const PathShare& share : ReadPathString(text).items) {
        if (share.path >= f.chkWP.size() || share.path >= f.txtWPPct.size())
            continue;
        f.chkWP[share.path].setValue(1);
        f.txtWPPct[share.path].setText(share.percent);
    }
}

void ShowPathSelector(App& app)
{
    auto& f = app.frm;
    auto& v = app.vars;
    v.gPathAvail = false;
    PathSet taken;
    const int groups = std::min<int>(f.lstGroupName.count(), kGroupSlots);
    // The current group's own paths are not marked as taken, so they stay on offer when its
    // assignment is opened again.
    for (int g = 0; g < groups; ++g)
        if (g != v.gCurGroup)
            taken |= PathsOf(app.mission.GroupRec[std::size_t(g)].GrpPathStr);
    for (int i = 0; i < kPathButtons && i < f.chkWP.size() && i < f.txtWPPct.size(); ++i) {
        const bool offered = app.mission.PathRec[std::size_t(i)].PathWPCount >= 3 && !taken.test(std::size_t(i));
        f.chkWP[i].setEnabled(offered);
        f.txtWPPct[i].setEnabled(offered);
        f.txtWPPct[i].setBackColour(offered ? kWindowBackground : kButtonFace);
        if (offered) {
            f.btnPathClear.setEnabled(true);
            v.gPathAvail = true;
        }
    }
    if (!v.gPathAvail) {
        app.ports.messages->tell(QStringLiteral("There are no (more) paths available to assign.\nYou have to define "
                                                "Waypoints first."),
                                 QStringLiteral("Unassigned Paths Not Available"), MsgIcon::Exclamation);
        return;
    }
    v.gPctLeft = 100;
    f.btnSetWaypoints.setEnabled(false);
    f.fraWPSelect.show();
    f.fraWPSelect.bringToFront();
}

void ShowPathRunways(App& app, int path)
{
    if (path < 0 || path >= kPathSlots)
        return;
    const int group = app.mission.PathRec[std::size_t(path)].PathGroup;
    // PathGroup alone is not enough: the group's text must name the path too, and the same call
    // proves group in range before it indexes GroupRec. A path of 16 or more fails the test and
    // gets flag 3, which enables both boxes.
    if (GroupFliesPath(app, group, path))
        EnableRunwayCombos(app, app.mission.GroupRec[std::size_t(group)].GrpTOLandFlag);
    else
        EnableRunwayCombos(app, 3);
}

void ShowPathAssignment(App& app, int path)
{
    if (path < 0 || path >= kPathSlots)
        return;
    const int group = app.mission.PathRec[std::size_t(path)].PathGroup;
    const QString id = QString::number(PathId(path));
    // The group's name is read from the list only after this check, so a stale or out-of-range
    // PathGroup shows the path as unassigned.
    if (GroupFliesPath(app, group, path))
        app.vars.gPathMsg = QStringLiteral("Waypoint [") + id + QStringLiteral("] is assigned to [") +
                            app.frm.lstGroupName.itemText(group) + QStringLiteral("] ");
    else
        app.vars.gPathMsg = QStringLiteral("Waypoint [") + id + QStringLiteral("] is unassigned. ");
    ShowStatus(app, app.vars.gPathMsg, kButtonText);
}

}  // namespace plotar
