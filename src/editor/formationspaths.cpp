#include "editor/formationspaths.h"

#include "editor/groups.h"
#include "editor/pathpreview.h"
#include "editor/runwaychoices.h"
#include "state/pathstring.h"
#include "state/services.h"
#include "state/sound.h"
#include "state/status.h"

#include <algorithm>

namespace plotar {

// Judges a text while it is being typed, so an empty text and a lone "." pass. "12.5" is accepted,
// "1.2.3" fails on its second point and "-5" on its sign.
bool IsPercentInput(QStringView text)
{
    int points = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return points <= 1;
}

PathAssignment::PathAssignment(App& app, PathPreview& preview) : app_(app), preview_(preview) {}

Connections PathAssignment::wire()
{
    auto& f = app_.frm;
    Connections c;
    c += f.btnSetWaypoints.onClick([this] { btnSetWaypoints_Click(); });
    // Stops at the smaller of kPathButtons and the number of controls, so neither the control
    // array nor the per-path data is indexed past its end.
    for (int i = 0; i < kPathButtons && i < f.chkWP.size(); ++i) {
        c += f.chkWP[i].onClick([this, i] { chkWP_Click(i); });
        c += f.chkWP[i].onMouseDown([this, i](const MouseEventArgs& e) { chkWP_MouseDown(i, e); });
        c += f.chkWP[i].onMouseUp([this, i](const MouseEventArgs& e) { chkWP_MouseUp(i, e); });
        c += f.chkWP[i].onMouseMove([this, i](const MouseEventArgs& e) { chkWP_MouseMove(i, e); });
    }
    for (int i = 0; i < kPathButtons && i < f.txtWPPct.size(); ++i)
        c += f.txtWPPct[i].onChange([this, i] { txtWPPct_Change(i); });
    for (int i = 0; i < kPathButtons && i < f.lblPath.size(); ++i)
        c += f.lblPath[i].onMouseMove([this, i](const MouseEventArgs&) { lblPath_MouseMove(i); });
    c += f.fraWPSelect.onMouseMove([this](const MouseEventArgs&) { fraWPSelect_MouseMove(); });
    c += f.btnPathClear.onClick([this] { btnPathClear_Click(); });
    c += f.btnWPClose.onClick([this] { btnWPClose_Click(); });
    return c;
}

void PathAssignment::btnSetWaypoints_Click()
{
    const int g = ChosenGroup(app_);
    if (g < 0)
        return;
    // The string is parsed before the frame is shown, so the frame opens on the chosen group's own
    // paths.
    ParsePathString(app_, app_.mission.GroupRec[std::size_t(g)].GrpPathStr);
    ShowPathSelector(app_);
}

void PathAssignment::shareRunways(int group, int path)
{
    GroupRecord& g = app_.mission.GroupRec[std::size_t(group)];
    if (!g.GrpPathStr.isEmpty()) {
        const PathSet flown = PathsOf(g.GrpPathStr);
        for (int p = 0; p < kPathButtons; ++p) {
            if (!flown.test(std::size_t(p)))
                continue;
            // The points go on the runways with the numbers, as the group's runway boxes put them.
            if (g.GrpTakeoffRwy >= 0)
                SetPathStartRunway(app_, p, g.GrpTakeoffRwy);
            if (g.GrpLandingRwy >= 0)
                SetPathEndRunway(app_, p, g.GrpLandingRwy);
        }
        return;
    }
    // A path read without runways has none to give: the group keeps its own.
    const PathRecord& ticked = app_.mission.PathRec[std::size_t(path)];
    if (ticked.PathStartRwy >= 0)
        g.GrpTakeoffRwy = ticked.PathStartRwy;
    if (ticked.PathEndRwy >= 0)
        g.GrpLandingRwy = ticked.PathEndRwy;
}

void PathAssignment::chkWP_Click(int Index)
{
    auto& f = app_.frm;
    const int g = ChosenGroup(app_);
    // Leaves the tick without effect while gWPEventsOn is off, when no group is chosen, or for an
    // index outside the path buttons.
    if (!app_.gates.gWPEventsOn || g < 0 || Index < 0 || Index >= kPathButtons)
        return;
    if (!f.chkWP[Index].value()) {
        // The group's string changes at the next build: another tick, another group or the close.
        f.txtWPPct[Index].setText(QString());
        return;
    }
    f.btnPathClear.setEnabled(true);
    shareRunways(g, Index);
    GroupRecord& group = app_.mission.GroupRec[std::size_t(g)];
    if (BuildPathString(app_, group.GrpPathStr)) {
        // The new path is offered the percentage still free (none once too much is given out).
        TextBox& pct = f.txtWPPct[Index];
        // gPctLeft is read after the build. With 30 left the box gets "30", with -20 it gets "0";
        // the text is selected so that typing replaces it.
        pct.setText(QString::number(std::max<int>(app_.vars.gPctLeft, 0)));
        pct.setSelection(0, int(pct.text().size()));
        pct.setFocus();
    }
    // Done even when the build failed: the path then belongs to the group and is previewed, but no
    // percentage has been offered.
    app_.mission.PathRec[std::size_t(Index)].PathGroup = std::uint8_t(g);
    preview_.choosePath(Index);
}

QPointF PathAssignment::previewPlace(int Index, const MouseEventArgs& e) const
{
    const auto& f = app_.frm;
    // e.x counts from the box's own edge, so the box's and the frame's left are added. A box at
    // 500 in a frame at 20, pressed at 5, gives 525; for box 8 and a map 300 wide that becomes
    // 225.
    double left = f.chkWP[Index].left() + f.fraWPSelect.left() + e.x;
    // The right half of the boxes opens the map to the left of the pointer.
    if (Index >= 8)
        left -= f.mapWayPoints.width();
    return {left, f.fraWPSelect.top() + e.y};
}

void PathAssignment::chkWP_MouseDown(int Index, const MouseEventArgs& e)
{
    // The right button starts the preview; the sound below plays for the other buttons too.
    if (e.button == 2 && Index >= 0 && Index < kPathButtons) {
        const QPointF at = previewPlace(Index, e);
        preview_.begin(Index, at.x(), at.y());
    }
    PlaySoundFx(app_, app_.vars.gSndCheckbox);
}

void PathAssignment::chkWP_MouseUp(int, const MouseEventArgs& e)
{
    // The second sound depends on end() returning true, and end() is not called for other buttons.
    // The status line is cleared in either case.
    if (e.button == 2 && preview_.end())
        PlaySoundFx(app_, app_.vars.gSndCheckbox);
    ShowStatus(app_, QString(), kButtonText);
}

void PathAssignment::chkWP_MouseMove(int Index, const MouseEventArgs& e)
{
    // The hint is held back while a button is down, so it does not replace the status text during
    // a preview.
    if (e.button == 0)
        ShowStatus(app_, QStringLiteral("Right click to view map of Waypoints %1").arg(PathId(Index)), kButtonText);
}

void PathAssignment::txtWPPct_Change(int Index)
{
    TextBox& box = app_.frm.txtWPPct[Index];
    // The last text that passed, kept for each box. After "25", typing "25," puts "25" back. It
    // starts empty, which also passes, so the change made by restoring it ends in the accepting
    // branch below.
    auto& accepted = acceptedPct_[std::size_t(Index)];
    if (IsPercentInput(box.text())) {
        accepted = box.text();
        return;
    }
    // A blank or a comma here would make a path string the mission file cannot give back.
    ShowStatus(app_, QStringLiteral("A percentage is a number: digits with at most one \".\"."), kRed);
    box.setText(accepted);
}

void PathAssignment::fraWPSelect_MouseMove()
{
    ShowStatus(app_, QString(), kButtonText);
}

void PathAssignment::btnPathClear_Click()
{
    auto& f = app_.frm;
    // The group's string is not touched here; it still names the old paths until the next build.
    for (int i = 0; i < kPathButtons; ++i) {
        f.chkWP[i].setValue(0);
        f.txtWPPct[i].setText(QString());
    }
    f.btnPathClear.setEnabled(false);
}

void PathAssignment::btnWPClose_Click()
{
    auto& f = app_.frm;
    auto& v = app_.vars;
    const int g = ChosenGroup(app_);
    if (g < 0) {
        f.fraWPSelect.hide();
        return;
    }
    // A percentage that is no number keeps the frame open; the status line says which.
    if (!BuildPathString(app_, app_.mission.GroupRec[std::size_t(g)].GrpPathStr))
        return;
    // If 60 and 30 are given out, 10 is left: the user is told and the frame still closes. If 110
    // is given out, -10 is left: the message says 10 and the frame stays open. Otherwise the group
    // view button is enabled, which also covers a remainder while gPathAvail is false.
    if (v.gPctLeft > 0 && v.gPathAvail) {
        app_.ports.messages->tell(QStringLiteral("A total of %1% is still unassigned to this group.").arg(v.gPctLeft),
                                  QStringLiteral("Path Assignment"), MsgIcon::Information);
    } else if (v.gPctLeft < 0) {
        app_.ports.messages->tell(QStringLiteral("You have assigned %1% too much to this group.").arg(-v.gPctLeft),
                                  QStringLiteral("ERROR: Too many waypoints assigned"), MsgIcon::Exclamation);
        return;
    } else {
        f.btnGrpView.setEnabled(true);
    }
    f.fraWPSelect.hide();
    f.btnSetWaypoints.setEnabled(true);
    ShowGroupRunways(app_);
}

void PathAssignment::lblPath_MouseMove(int Index)
{
    ShowPathAssignment(app_, Index);
}

}  // namespace plotar
