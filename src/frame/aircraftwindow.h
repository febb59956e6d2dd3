#pragma once
// The moving-units catalogue window: the catalogue's aircraft and other moving units in a data
// grid, filtered by family and allegiance, with Add (the next free identifier; the folder and
// title from a browsed or dropped .air file), Update and Delete. Closing it after identifiers,
// folder names or rows changed fills the editing window's aircraft box again.

#include "editor/aircraftcatalogue.h"
#include "frame/childwindow.h"

#include <QPointer>
#include <QWidget>

namespace plotar {

class DataGridView;
class PickList;

struct AircraftControls {
    AircraftControls();
    ComboBox cmbUnitRole{QStringLiteral("cmbUnitRole")};
    ComboBox cmbAirforce{QStringLiteral("cmbAirforce")};
    CommandButton cmdAdd{QStringLiteral("cmdAdd"), QStringLiteral("&Add")};
    CommandButton cmdUpdate{QStringLiteral("cmdUpdate"), QStringLiteral("&Update")};
    CommandButton cmdDelete{QStringLiteral("cmdDelete"), QStringLiteral("&Delete")};
    CommandButton cmdClose{QStringLiteral("cmdClose"), QStringLiteral("&Close")};
    ListBox theFamList{QStringLiteral("theFamList")};
    ListBox theAllyList{QStringLiteral("theAllyList")};
};

class FrmAircraft : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmAircraft(App& app, QWidget* parent = nullptr);
    ~FrmAircraft() override;

    void Form_Load();

    // The new unit's folder and descriptive name, as a browse or a drop found them.
    void SaveNewAC(const QString& folderName, const QString& title);
    void updateAllegiance(std::int32_t allegiance);
    void updateFamily(std::int32_t family);

    void FilterAircraftList();
    void ValidateACColumn(int col);
    void LockKeyColumns(bool lock);

    void cmbUnitRole_Click();
    void cmbAirforce_Click();
    void cmdAdd_Click();
    // Whether a drag offers a file to drop on Add.
    static bool cmdAdd_OLEDragOver(const QStringList& files);
    void cmdAdd_OLEDragDrop(const QStringList& files);
    void btnBrowse_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void datPrimaryRS_Reposition();
    void grdDataGrid_Click();
    void grdDataGrid_Change();
    void grdDataGrid_BeforeUpdate(bool& cancel);
    void grdDataGrid_AfterUpdate();
    void grdDataGrid_RowColChange();
    void grdDataGrid_SelChange();
    void grdDataGrid_HeadClick(int col);
    void grdDataGrid_ButtonClick(int col);
    void grdDataGrid_KeyDown(const KeyEventArgs& e);
    void theFamList_MouseUp();
    void theAllyList_MouseUp();

    DataGridView* gridView() const { return view_; }
    AircraftControls& controls() { return c_; }
    PickList* familyList() const { return famPick_; }
    QWidget* addButton() const { return addButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void unload() override;
    AircraftFilter filter() const;
    void showPilotsAircraft();
    void showPick(PickList* pick, ListBox& list, int col);
    void choosePick(ListBox& list, int idColumn);
    std::vector<AircraftRow> rowsToDelete() const;

    AircraftControls c_;
    RecordSource sortBase_;
    DataGridView* view_ = nullptr;
    PickList* famPick_ = nullptr;
    PickList* allyPick_ = nullptr;
    QWidget* addButton_ = nullptr;
    bool inserting_ = false;
};

}  // namespace plotar
