#pragma once
// A window of the frame's window area closes through the child window around it, so that the
// close logic of both runs. The catalogue windows and the browser also share how they go.

#include "controls/handler.h"
#include "frame/datagrid.h"
#include "state/app.h"

#include <QWidget>

namespace plotar {

// Closes a window of the frame's window area as its close box does, or the window itself when it
// stands alone.
void CloseChildWindow(QWidget* window);

// What the catalogue windows and the browser share: a data grid, wired to the window's handlers,
// and one way out. The close box, the Close button, the frame's shut-down and the window's
// deletion all end in Form_Unload, which writes the grid's pending row first and unloads once.
class CatalogueWindow : public QWidget {
    Q_OBJECT
public:
    // False when the window is to stay open: a pending row could not be written.
    bool Form_Unload();
    // At shut-down: the window unloads even when its pending row cannot be written.
    void unloadForGood();

    DataGrid& grid() { return grid_; }

protected:
    CatalogueWindow(App& app, QWidget* parent);
    // Form_Load's end: from now on the window is unloaded before it goes.
    void setLoaded() { loaded_ = true; }
    // The window's own part of Form_Unload, run once, after the pending row is written; the
    // grid's rows go after it, so that no statement stays open on a catalogue the frame may
    // close next.
    virtual void unload() = 0;
    // The first thing the window's destructor does, while its parts are still there.
    void teardown();
    void closeEvent(QCloseEvent* event) override;

    App& app_;
    DataGrid grid_;
    Connections wiring_;

private:
    bool loaded_ = false;
    bool unloaded_ = false;
    bool closingForGood_ = false;
};

}  // namespace plotar
