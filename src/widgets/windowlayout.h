#pragma once
// The editing window is built from one layout table per page: each row places one control (or
// fixed caption) in its frame or picture, in pixels. The builder makes the control's view, binds
// it and writes the position into the model, so model and window agree on every geometry.

#include "controls/missioncontrols.h"

#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace plotar {

class ControlBinder;
class MissionWindow;

namespace layout {

enum class Kind { Auto, Label, Value, Frame, Button, Fixed };

struct Place {
    Control* control = nullptr;  // nullptr for a fixed caption
    const char* fixed = nullptr; // the fixed caption's name
    Kind kind = Kind::Auto;
    Control* in = nullptr;       // the frame or picture it lies in; nullptr for the page itself
    QRect px;                    // in the container's pixels; on the page, in the page control's
};

inline Place At(Control& c, Control* in, int x, int y, int w, int h) { return {&c, nullptr, Kind::Auto, in, {x, y, w, h}}; }
inline Place Lbl(Label& c, Control* in, int x, int y, int w, int h) { return {&c, nullptr, Kind::Label, in, {x, y, w, h}}; }
// A label that shows data, drawn as a field.
inline Place Val(Label& c, Control* in, int x, int y, int w, int h) { return {&c, nullptr, Kind::Value, in, {x, y, w, h}}; }
inline Place Frm(Frame& c, Control* in, int x, int y, int w, int h) { return {&c, nullptr, Kind::Frame, in, {x, y, w, h}}; }
inline Place Btn(CommandButton& c, Control* in, int x, int y, int w, int h) { return {&c, nullptr, Kind::Button, in, {x, y, w, h}}; }
inline Place Fix(const char* name, Control* in, int x, int y, int w, int h) { return {nullptr, name, Kind::Fixed, in, {x, y, w, h}}; }

class Builder {
public:
    Builder(MissionWindow& window, int page);

    MissionControls& frm() const;
    void build(const std::vector<Place>& table);
    // A control over the pages, on screen while `when` holds (and the model shows it).
    QWidget* shared(const Place& place, std::function<bool()> when);
    // One option button per rectangle, all in one container.
    void options(OptionGroup& group, Control* in, const std::vector<QRect>& px);
    QWidget* widget(const Control* control) const;
    QWidget* named(const QString& name) const;
    // On screen while one of these pages is shown; the Waypoints map also while code has brought
    // it over another page.
    std::function<bool()> onPages(std::vector<int> pages) const;
    std::function<bool()> onPagesOrBroughtOver(std::vector<int> pages) const;

private:
    QWidget* make(const Place& place, QWidget* parent);
    QWidget* container(const Control* in) const;

    MissionWindow& window_;
    int page_;
};

void BuildSummaryPage(Builder& b);
void BuildFormationsPage(Builder& b);
void BuildGroundUnitsPage(Builder& b);
void BuildWaypointsPage(Builder& b);

}  // namespace layout
}  // namespace plotar
