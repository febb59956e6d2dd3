#pragma once
// The ground-layout catalogue window: a layout chosen by name in an editable box (typing renames
// it on Update), its units in a data grid with their points, headings and offsets, their
// stationary type and damage chosen from pick lists, and the deletion of units and of whole
// layouts, never of default ones.

#include "editor/layoutcatalogue.h"
#include "frame/childwindow.h"

#include <QWidget>

class QComboBox;

namespace plotar {

class DataGridView;
class PickList;

struct GroundLayoutsControls {
    GroundLayoutsControls();
    ComboBox cmbGULayoutName{QStringLiteral("cmbGULayoutName")};
    Label Label1{QStringLiteral("Label1"), QString()};
    Label lblUnitCount{QStringLiteral("lblUnitCount"), QString()};
    CommandButton cmdDeleteUnits{QStringLiteral("cmdDeleteUnits"), QStringLiteral("&Delete Unit(s)")};
    CommandButton cmdUpdate{QStringLiteral("cmdUpdate"), QStringLiteral("&Update")};
    CommandButton cmdDeleteLayout{QStringLiteral("cmdDeleteLayout"), QStringLiteral("&Delete Layout")};
    CommandButton cmdClose{QStringLiteral("cmdClose"), QStringLiteral("&Close")};
    ListBox lstStationaryName{QStringLiteral("lstStationaryName")};
    TextBox txtStationaryName{QStringLiteral("txtStationaryName")};
    ListBox theDamageList{QStringLiteral("theDamageList")};
};

class FrmGrndNames : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmGrndNames(App& app, QWidget* parent = nullptr);
    ~FrmGrndNames() override;

    void Form_Load();

    void updateStationary(std::int32_t unitType);
    void FillLayoutLists();

    void cmbGULayoutName_Click();
    void cmbGULayoutName_Change();
    void cmdUpdate_Click();
    void cmdDeleteLayout_Click();
    void cmdDeleteUnits_Click();
    void cmdClose_Click();
    void datPrimaryRS_Reposition();
    void grdDataGrid_HeadClick(int col);
    void grdDataGrid_ButtonClick(int col);
    void grdDataGrid_Change();
    void grdDataGrid_AfterUpdate();
    void grdDataGrid_KeyDown(const KeyEventArgs& e);
    void grdDataGrid_RowColChange();
    void grdDataGrid_SelChange();
    void lstStationaryName_Click();
    void lstStationaryName_MouseUp();
    void txtStationaryName_KeyUp();
    void theDamageList_MouseUp();

    DataGridView* gridView() const { return view_; }
    GroundLayoutsControls& controls() { return c_; }
    QComboBox* layoutNameBox() const { return nameBox_; }
    PickList* stationaryList() const { return stationaryPick_; }
    PickList* damageList() const { return damagePick_; }
    // The layout shown, 0 for none.
    std::int32_t layoutId() const { return layout_ ? layout_->id : 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void unload() override;
    QString typedName() const;
    bool renamePending() const;
    void showLayout(std::int32_t id);
    void showNoLayout();
    void readUnits(int orderColumn);
    QPoint cellPoint(int row, int col, double dx, double dy) const;

    GroundLayoutsControls c_;
    std::optional<CatalogueLayout> layout_;
    int order_ = kGuColFullName;
    DataGridView* view_ = nullptr;
    QComboBox* nameBox_ = nullptr;
    QWidget* bar_ = nullptr;
    PickList* stationaryPick_ = nullptr;
    PickList* damagePick_ = nullptr;
    bool reverting_ = false;
};

}  // namespace plotar
