#pragma once
// The unit-offsets window: a small tool window over the frame that lists the units of the layout
// open in the layout editor, with their offsets in metres (feet with imperial distances) along the
// layout's two compass axes. A unit chosen here is highlighted in the layout view and moved by a
// click on it; offsets are typed or nudged, units deleted. Every change goes to the catalogue at
// once and the layout view is drawn again.

#include "frame/datagrid.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QSettings;

namespace plotar {

class DataGridView;

// The grid's columns by position, as the record source of RefreshGUOffsets has them.
enum GUOffsetsColumn {
    kGUColID = 0, kGUColName = 1, kGUColXOffset = 2, kGUColYOffset = 3, kGUColNorth = 4, kGUColEast = 5,
    kGUColIsDefault = 6, kGUColUnitKey = 7
};

// Kilometres of stored offset per typed unit: metres with metric distances, feet otherwise (the
// imperial view shows feet).
double TypedOffsetDivisor(bool metric);

// Where the window opens when it has no stored place: right of the layout editor (its view and
// the controls below it), else below it, else left of it, and always inside the screen's free
// area, so that it covers neither the page tabs nor the editor's own controls.
QPoint PlaceBesideEditor(const QRect& editor, const QSize& window, const QRect& screen);
// The nearest place to `at` at which the whole window lies inside the screen's free area.
QPoint ClampToScreen(QPoint at, const QSize& window, const QRect& screen);

// The window's buttons and labels below its caption, as models the views mirror.
struct GUOffsetsControls {
    GUOffsetsControls();
    UpDown btnOffsetEdit{QStringLiteral("btnOffsetEdit"), -65535, 65535, 0};
    Label lblUpGU{QStringLiteral("lblUpGU"), QStringLiteral("Move Unit")};
    Label lblDownGU{QStringLiteral("lblDownGU"), QStringLiteral("Move Unit")};
    CommandButton btnDelGU{QStringLiteral("btnDelGU"), QStringLiteral("Delete")};
};

class FrmGUOffsets : public QWidget {
    Q_OBJECT
public:
    // drawGU redraws the layout view (the editing window's DrawGU). The settings keep the
    // window's position.
    FrmGUOffsets(App& app, QSettings& settings, std::function<void()> drawGU, QWidget* frame);
    ~FrmGUOffsets() override;

    void Form_Load();
    void Form_Unload();
    void dbgGUOffsets_SelChange();
    void dbgGUOffsets_RowColChange();
    void dbgGUOffsets_AfterColUpdate(int col);
    void btnOffsetEdit_MouseDown(const MouseEventArgs& e);
    void btnOffsetEdit_Change();
    void btnDelGU_Click();

    // What the layout code asks of the window.
    void requery();
    void showHeadings();
    void sizeToRows();
    void dropLastSelection();
    // Where it last was, or beside the layout editor; inside the screen.
    void place();

    DataGrid& grid() { return grid_; }
    DataGridView* gridView() const { return view_; }
    GUOffsetsControls& controls() { return c_; }
    int armedColumn() const { return armedColumn_; }
    int stepDivisor() const { return stepDivisor_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void setNudge(bool on);
    QRect editorArea() const;

    App& app_;
    QSettings& settings_;
    std::function<void()> drawGU_;
    QPointer<QWidget> frame_;
    GUOffsetsControls c_;
    DataGrid grid_;
    Connections wiring_;
    QWidget* body_ = nullptr;
    QWidget* bar_ = nullptr;
    DataGridView* view_ = nullptr;
    int stepDivisor_ = 100;
    int armedColumn_ = 0;
    int lastValue_ = 0;
    bool unloaded_ = false;
};

// Opens and closes the window for the layout code (the services LoadGUOffsets, UnloadGUOffsets,
// RequeryGUOffsets, ShowGUOffsetHeadings, SizeGUOffsetsWindow and DropGUOffsetsSelection) and
// hides it while the frame is minimised. The services go with the host.
class GUOffsetsHost : public QObject {
    Q_OBJECT
public:
    GUOffsetsHost(App& app, QSettings& settings, QWidget* frame, std::function<void()> drawGU);
    ~GUOffsetsHost() override;
    FrmGUOffsets* window() const { return window_; }
    void load();
    void unload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App& app_;
    QSettings& settings_;
    QPointer<QWidget> frame_;
    std::function<void()> drawGU_;
    QPointer<FrmGUOffsets> window_;
};

}  // namespace plotar
