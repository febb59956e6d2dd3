#pragma once
// The mission-summary browser: the summaries of the missions folder listed by title in a data
// grid, filtered by allegiance, with the chosen mission's summary beside the list; Load opens the
// mission in place of the one being edited, Delete removes its file and its summary.

#include "editor/missionlist.h"
#include "frame/childwindow.h"

#include <QWidget>

class QLabel;

namespace plotar {

class DataGridView;

struct MissionsBrowserControls {
    MissionsBrowserControls();
    Frame fraAllegiance{QStringLiteral("fraAllegiance"), QStringLiteral("Allegiance")};
    OptionGroup optAllegiance{QStringLiteral("optAllegiance"),
                              {QStringLiteral("All"), QStringLiteral("RAF"), QStringLiteral("Luftwaffe"),
                               QStringLiteral("USAAF")}};
    Label lblType{QStringLiteral("lblType"), QString()};
    Label lblDate{QStringLiteral("lblDate"), QString()};
    Label lblTime{QStringLiteral("lblTime"), QString()};
    Label lblReqd{QStringLiteral("lblReqd"), QString()};
    Label lblSummary{QStringLiteral("lblSummary"), QString()};
    Label lblObjective{QStringLiteral("lblObjective"), QString()};
    Label lblClouds{QStringLiteral("lblClouds"), QString()};
    Label lblWind{QStringLiteral("lblWind"), QString()};
    Label lblVis{QStringLiteral("lblVis"), QString()};
    Label lblAlly{QStringLiteral("lblAlly"), QString()};
    // The data control's caption, "Record: " and the position.
    Label datPrimaryRS{QStringLiteral("datPrimaryRS"), QString()};
    CommandButton cmdLoad{QStringLiteral("cmdLoad"), QStringLiteral("&Load")};
    CommandButton btnDelete{QStringLiteral("btnDelete"), QStringLiteral("&Delete")};
    CommandButton cmdClose{QStringLiteral("cmdClose"), QStringLiteral("&Close")};
};

// The window's fixed size, in twips.
inline constexpr double kMissionsBrowserWidth = 9300;
inline constexpr double kMissionsBrowserHeight = 6340;

class FrmtblMissions : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmtblMissions(App& app, QWidget* parent = nullptr);
    ~FrmtblMissions() override;

    void Form_Load();

    // The current row's file, as the summary names it; empty without a current row.
    QString SelectCurrentMission() const;
    void LoadSelectedMission();

    void optAllegiance_Click(int index);
    void optAllegiance_MouseDown();
    void cmdLoad_Click();
    void btnDelete_Click();
    void cmdClose_Click();
    void grdDataGrid_Click();
    void grdDataGrid_DblClick();
    void grdDataGrid_RowColChange();
    void datPrimaryRS_Reposition();
    // Shows the tooltips SetMissionListToolTips chose.
    void showToolTips();

    DataGridView* gridView() const { return view_; }
    MissionsBrowserControls& controls() { return c_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void unload() override;
    // Reads the record source again and makes `row` current (the last one when fewer are left).
    void readList(int row);
    QVariant current(int col) const { return grid_.value(grid_.row(), col); }

    MissionsBrowserControls c_;
    DataGridView* view_ = nullptr;
};

}  // namespace plotar
