// The Formations page: the group frame on top (list, its settings and the runway frame shared
// with the Waypoints page, which the page switch moves in), the pilot frame below, and the
// path-assignment frame that opens over the pilot frame.

#include "widgets/windowlayout.h"

namespace plotar::layout {

void BuildFormationsPage(Builder& b)
{
    auto& f = b.frm();
    Frame* grp = &f.fraGroupInfo;
    Frame* pil = &f.fraPilotInfo;
    Frame* sel = &f.fraWPSelect;
    // The group's settings: captions above their boxes.
    constexpr int setX = 196, setW = 186;
    // The pilot's settings: captions left of their boxes.
    constexpr int capX = 196, capW = 58, boxX = 256, boxW = 142;
    // Weapons under the two filter frames.
    constexpr int wpnX = 408, wpnW = 60, wpnValX = 470, wpnValW = 136;

    std::vector<Place> table{
        Frm(f.fraGroupInfo, nullptr, 6, 30, 614, 176),
        At(f.lstGroupName, grp, 8, 20, 150, 148),
        Btn(f.btnGroupName, grp, 162, 20, 26, 22),
        Btn(f.btnDeleteGroup, grp, 162, 46, 26, 22),
        Lbl(f.lblPattern, grp, setX, 18, setW, 14), At(f.cmbFormPattern, grp, setX, 33, setW, 22),
        Lbl(f.lblDirective, grp, setX, 62, setW, 14), At(f.cmbDirective, grp, setX, 77, setW, 22),
        Lbl(f.lblTOandLand, grp, setX, 106, setW, 14), At(f.cmbTakeoffFlag, grp, setX, 121, setW, 22),
        Lbl(f.lblGrpID, grp, setX, 148, 56, 20), Val(f.lblGroupID, grp, setX + 60, 148, 80, 20),
        // Captionless: it only carries its tooltip over the group id.
        Lbl(f.lblWPStrData, grp, setX, 148, 140, 20),
        At(f.chkSuspend, grp, 390, 148, 96, 20),
        Btn(f.btnSetWaypoints, grp, 496, 147, 108, 22),

        Frm(f.fraPilotInfo, nullptr, 6, 210, 614, 216),
        At(f.lstPilotName, pil, 8, 20, 150, 160),
        Btn(f.btnPilotName, pil, 162, 20, 26, 22),
        Btn(f.btnDeletePilot, pil, 162, 46, 26, 22),
        At(f.chkPilotIsAC, pil, 8, 186, 180, 20),
        Lbl(f.lblACType, pil, capX, 20, capW, 22), At(f.cmbMovingType, pil, boxX, 20, boxW, 22),
        Lbl(f.lblSkill, pil, capX, 48, capW, 22), At(f.cmbSkill, pil, boxX, 48, boxW, 22),
        Lbl(f.lblLevel, pil, capX, 76, capW, 22), At(f.cmbLevel, pil, boxX, 76, boxW, 22),
        Lbl(f.lblDamage, pil, capX, 104, capW, 22), At(f.cmbDamage, pil, boxX, 104, boxW, 22),
        At(f.chkPlayer, pil, capX, 134, 96, 20),
        At(f.chkPoints, pil, 298, 134, 100, 20),
        // Below the pilot frame's caption and clear of its right edge.
        Frm(f.fraFamilyType, pil, 404, 18, 98, 102),
        Frm(f.fraAllegianceType, pil, 506, 18, 98, 102),
        Lbl(f.lblGunTitle, pil, wpnX, 124, wpnW, 18), Val(f.lblGun, pil, wpnValX, 124, wpnValW, 18),
        Lbl(f.lblCannonTitle, pil, wpnX, 146, wpnW, 18), Val(f.lblCannon, pil, wpnValX, 146, wpnValW, 18),
        Lbl(f.lblRocketTitle, pil, wpnX, 168, wpnW, 18), Val(f.lblRockets, pil, wpnValX, 168, wpnValW, 18),
        Lbl(f.lblBombTitle, pil, wpnX, 190, wpnW, 18), Val(f.lblBombs, pil, wpnValX, 190, wpnValW, 18),

        // The path-assignment frame covers the pilot frame while it is open: two halves of eight
        // paths, each a column of boxes beside a column of percentages.
        Frm(f.fraWPSelect, nullptr, 6, 210, 614, 216),
    };
    for (int half = 0; half < 2; ++half) {
        const int x = 8 + half * 224;
        table.push_back(Frm(f.Frame7[2 * half], sel, x, 8, 120, 200));
        table.push_back(Frm(f.Frame7[2 * half + 1], sel, x + 124, 8, 90, 200));
    }
    for (int half = 0; half < 2; ++half) {
        const int x = 8 + half * 224;
        table.push_back(Lbl(f.Label11[2 * half], sel, x + 8, 14, 100, 14));
        table.push_back(Lbl(f.Label11[2 * half + 1], sel, x + 132, 14, 74, 14));
        for (int i = 0; i < 8; ++i) {
            const int path = half * 8 + i;
            table.push_back(At(f.chkWP[path], sel, x + 8, 32 + 21 * i, 100, 19));
            table.push_back(At(f.txtWPPct[path], sel, x + 132, 31 + 21 * i, 74, 20));
        }
    }
    table.push_back(Btn(f.btnPathClear, sel, 470, 150, 130, 24));
    table.push_back(Btn(f.btnWPClose, sel, 470, 180, 130, 24));
    b.build(table);

    std::vector<QRect> four;
    for (int i = 0; i < 4; ++i)
        four.emplace_back(10, 21 + 19 * i, 80, 18);
    b.options(f.OptFamily, &f.fraFamilyType, four);
    b.options(f.OptAllegiance, &f.fraAllegianceType, four);
}

}  // namespace plotar::layout
