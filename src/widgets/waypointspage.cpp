// The Waypoints page: the map with the path frame below it, the runway frame (shared with the
// Formations page) and the group view that opens over it, and the waypoint frame on the right.
// The map and the shared frames lie over the pages; the page switch shows and moves them.

#include "widgets/windowlayout.h"

#include "widgets/picturewidget.h"

#include <QLabel>

namespace plotar::layout {

void BuildWaypointsPage(Builder& b)
{
    auto& f = b.frm();
    Frame* paths = &f.fraPathColor;
    Frame* rwy = &f.fraAirfields;
    Frame* view = &f.fraGrpView;
    Frame* wps = &f.fraWaypoints;
    // Where the page switch puts the shared frames on this page, in twips.
    const bool airfieldsUnplaced = f.fraAirfields.left() == 0 && f.fraAirfields.top() == 0;
    const bool pathsUnplaced = f.fraPathColor.left() == 0 && f.fraPathColor.top() == 0;

    if (auto* map = qobject_cast<PictureWidget*>(
            b.shared(At(f.mapWayPoints, nullptr, 5, 28, 334, 326), b.onPagesOrBroughtOver({3}))))
        map->setFramed(true);
    b.shared(Frm(f.fraPathColor, nullptr, 5, 358, 334, 76), b.onPages({2, 3}));
    b.shared(Frm(f.fraAirfields, nullptr, 353, 26, 214, 100), b.onPages({1, 3}));
    b.shared(Frm(f.fraGrpView, nullptr, 353, 26, 214, 100), b.onPages({3}));
    if (pathsUnplaced)
        f.fraPathColor.move(72, 5376);
    if (airfieldsUnplaced) {
        f.fraAirfields.move(5292, 384);
        f.fraGrpView.move(5292, 384);
    }

    // Sixteen columns, one per path: its number, its button in its colour, its overlay box.
    std::vector<Place> table;
    std::vector<QRect> buttons;
    for (int i = 0; i < 16; ++i) {
        const int x = 7 + 20 * i;
        table.push_back(Lbl(f.lblPath[i], paths, x, 17, 20, 13));
        table.push_back(At(f.chkOverlay[i], paths, x + 2, 52, 16, 16));
        buttons.emplace_back(x + 2, 32, 16, 16);
    }
    const std::vector<Place> rest{
        Lbl(f.lblStartRwy, rwy, 8, 20, 36, 22), At(f.cmbStartAtRwy, rwy, 46, 20, 160, 22),
        Lbl(f.lblEndRwy, rwy, 8, 46, 36, 22), At(f.cmbEndAtRwy, rwy, 46, 46, 160, 22),
        Lbl(f.lblFlyBy, rwy, 8, 72, 36, 22), At(f.cmbRunways, rwy, 46, 72, 160, 22),

        At(f.cmbGroups, view, 8, 20, 198, 22),
        Fix("Label2", view, 8, 48, 50, 22), At(f.updwnGroupView, view, 60, 48, 17, 22),
        Val(f.lblGrpWP, view, 84, 48, 122, 22),

        Btn(f.btnGrpView, nullptr, 353, 130, 82, 22),
        Btn(f.btnWPNames, nullptr, 441, 130, 82, 22),
        Btn(f.btnWPTips, nullptr, 529, 130, 82, 22),

        Frm(f.fraWaypoints, nullptr, 353, 158, 258, 272),
        Fix("Label3", wps, 8, 18, 28, 22), At(f.cmbSelectMap, wps, 38, 18, 212, 22),
        At(f.lstPoints, wps, 8, 46, 160, 160),
        At(f.lstPointsExtended, wps, 8, 46, 160, 160),
        Btn(f.btnClrPoint, wps, 172, 46, 24, 22),
        Fix("lblWPMap", wps, 200, 46, 16, 52), Fix("lblWPWarp", wps, 218, 46, 16, 52),
        Fix("lblWPCap", wps, 236, 46, 16, 52),
        At(f.chkWPOptions[0], wps, 200, 100, 16, 16), At(f.chkWPOptions[1], wps, 218, 100, 16, 16),
        At(f.chkWPOptions[2], wps, 236, 100, 16, 16),
        At(f.txtPoint, wps, 8, 212, 242, 22),
        At(f.txtAlt, wps, 8, 240, 88, 22), At(f.txtSpeed, wps, 102, 240, 88, 22),
        Lbl(f.lblSpeed, wps, 196, 240, 40, 22),
    };
    table.insert(table.end(), rest.begin(), rest.end());
    b.build(table);
    b.options(f.optColor, paths, buttons);

    for (int i = 0; i < 16; ++i)
        if (auto* label = qobject_cast<QLabel*>(b.widget(&f.lblPath[i])))
            label->setAlignment(Qt::AlignCenter);
    // The option headings are narrow and break into one letter a line.
    for (const char* name : {"lblWPMap", "lblWPWarp", "lblWPCap"})
        if (auto* label = qobject_cast<QLabel*>(b.named(QLatin1String(name)))) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
}

}  // namespace plotar::layout
