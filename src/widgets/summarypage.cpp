// The Summary page: the mission's texts and weather on the page's picture. Captions sit left of
// their boxes in one column; the short fields below form three columns.

#include "widgets/windowlayout.h"

namespace plotar::layout {

// The picture is the first row because build() takes rows in order and looks a container up among
// the widgets already made. The later rows lie in it, so their coordinates count from the
// picture's corner, not the page's.
void BuildSummaryPage(Builder& b)
{
    auto& f = b.frm();
    PictureBox* pic = &f.picSummaryTab;
    // Captions end at 10 + 82 = 92, four pixels short of the boxes; the boxes end at 96 + 514 =
    // 610, the same edge as the third column below (482 + 128).
    constexpr int capX = 10, capW = 82, boxX = 96, boxW = 514;
    // Rows of 22 pixels stand 28 apart, and the last ends at 388 + 22 = 410, inside the picture's
    // height of 421.
    constexpr int row1 = 332, row2 = 360, row3 = 388;
    b.build({
        At(f.picSummaryTab, nullptr, 2, 20, 622, 421),
        Fix("Label12", pic, capX, 10, capW, 22), At(f.txtTitle, pic, boxX, 10, boxW, 22),
        Fix("Label13", pic, capX, 40, capW, 22), At(f.txtSummary, pic, boxX, 40, boxW, 104),
        Fix("Label14", pic, capX, 152, capW, 22), At(f.txtObjective, pic, boxX, 152, boxW, 104),
        Fix("Label15", pic, capX, 264, capW, 22), At(f.txtType, pic, boxX, 264, boxW, 22),
        Fix("Label16", pic, capX, 294, capW, 22), At(f.txtTip, pic, boxX, 294, boxW, 22),

        Fix("Label17", pic, capX, row1, capW, 22), At(f.txtDate, pic, boxX, row1, 100, 22),
        Fix("Label18", pic, capX, row2, capW, 22), At(f.txtTime, pic, boxX, row2, 100, 22),
        Fix("Label19", pic, capX, row3, capW, 22), At(f.txtPctReqd, pic, boxX, row3, 100, 22),

        Fix("Label20", pic, 214, row1, 62, 22), At(f.cmbClouds, pic, 278, row1, 130, 22),
        Fix("Label21", pic, 214, row2, 62, 22), At(f.cmbVisibility, pic, 278, row2, 130, 22),
        Fix("Label22", pic, 214, row3, 62, 22), At(f.cmbWinds, pic, 278, row3, 130, 22),

        Fix("Label23", pic, 424, row1, 56, 22), Val(f.lblAirfield, pic, 482, row1, 128, 22),
        Fix("Label24", pic, 424, row2, 56, 22), Val(f.lblAC, pic, 482, row2, 128, 22),
        Fix("Label27", pic, 424, row3, 56, 22), Val(f.lblMap, pic, 482, row3, 128, 22),
    });
}

}  // namespace plotar::layout
