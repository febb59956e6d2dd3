/*
 * Turns the rows of a layout table into widgets. For a row with a control the builder finds the
 * parent, makes the fitting view, enters it in the window's map under the control's name, writes
 * the position into the model and then has the binder apply the geometry. Containers are looked up
 * by name among the widgets already made, so a frame must be placed before its contents. Controls
 * that lie over the pages go through shared() and option buttons through options(); both share the
 * map and the position step.
 */
#include "widgets/windowlayout.h"

#include "state/picturefile.h"
#include "widgets/binders.h"
#include "widgets/listwidgets.h"
#include "widgets/missionwindow.h"
#include "widgets/picturewidget.h"
#include "widgets/updownwidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace plotar::layout {

Builder::Builder(MissionWindow& window, int page) : window_(window), page_(page) {}

MissionControls& Builder::frm() const
{
    return window_.app().frm;
}

QWidget* Builder::named(const QString& name) const
{
    return window_.widgetFor(name);
}

std::function<bool()> Builder::onPages(std::vector<int> pages) const
{
    // The lambda captures the window and its own copy of the pages, not the builder, so it still
    // works after the builder is gone; the window must outlive it.
    const MissionWindow* w = &window_;
    return [w, pages] { return std::find(pages.begin(), pages.end(), w->currentPage()) != pages.end(); };
}

std::function<bool()> Builder::onPagesOrBroughtOver(std::vector<int> pages) const
{
    const MissionWindow* w = &window_;
    return [w, pages] {
        return w->mapOverPage_ || std::find(pages.begin(), pages.end(), w->currentPage()) != pages.end();
    };
}

QWidget* Builder::widget(const Control* control) const
{
    return control ? window_.widgetFor(control->name()) : nullptr;
}

QWidget* Builder::container(const Control* in) const
{
    if (!in)
        return window_.page(page_);
    QWidget* w = widget(in);
    Q_ASSERT_X(w, "layout", "a container is placed before what it holds");
    return w;
}

QWidget* Builder::make(const Place& place, QWidget* parent)
{
    Control* c = place.control;
    // Lbl, Val, Frm and Btn each accept just the matching control type, which is what makes the
    // static casts hold; At accepts any control and leaves the choice of view to the dynamic casts
    // below.
    switch (place.kind) {
    case Kind::Fixed: {
        QString caption;
        // A name with no match among the fixed labels leaves the caption empty.
        for (const FixedLabel& fixed : frm().fixedLabels)
            if (fixed.name == QLatin1String(place.fixed))
                caption = fixed.caption;
        QLabel* label = MakeFixedLabel(caption, parent);
        label->setObjectName(QLatin1String(place.fixed));
        return label;
    }
    case Kind::Label: return BindLabel(static_cast<Label&>(*c), parent);
    case Kind::Value: return BindLabel(static_cast<Label&>(*c), parent, CaptionKind::Value);
    case Kind::Frame: return BindFrame(static_cast<Frame&>(*c), parent);
    case Kind::Button: return BindButton(static_cast<CommandButton&>(*c), parent);
    case Kind::Auto: break;
    }
    if (auto* x = dynamic_cast<CheckBox*>(c))
        return BindCheckBox(*x, parent);
    if (auto* x = dynamic_cast<TextBox*>(c))
        return BindTextBox(*x, parent);
    if (auto* x = dynamic_cast<ListBox*>(c)) {
        auto* list = new ListWidget(*x, parent);
        // Their press and drag handlers work on the row just pressed or dragged to.
        if (x == &frm().lstPoints || x == &frm().lstPointsExtended)
            list->setMouseAfterSelection(true);
        return list;
    }
    if (auto* x = dynamic_cast<ComboBox*>(c)) {
        if (x == &frm().cmbMovingType)
            return window_.aircraftCombo_ = new AircraftCombo(*x, parent);
        return new ComboWidget(*x, parent);
    }
    if (auto* x = dynamic_cast<UpDown*>(c))
        return new UpDownWidget(*x, parent);
    if (auto* x = dynamic_cast<LineShape*>(c))
        return new LineView(*x, parent);
    if (auto* x = dynamic_cast<PictureBox*>(c))
        return new PictureWidget(*x, parent);
    Q_ASSERT_X(false, "layout", "a control without a view");
    return nullptr;
}

namespace {

// The model keeps a position that code gave a control before the window was built.
void WritePlace(Control& c, const QRect& px)
{
    if (dynamic_cast<LineShape*>(&c))
        return;  // a line is placed by its ends
    const double t = kTwipsPerPixel;
    double left = c.left(), top = c.top(), width = c.width(), height = c.height();
    // Left and top must both be zero to count as unplaced: a control that code moved to (0, 384)
    // keeps that spot. The size is judged separately by the next test.
    if (left == 0 && top == 0) {
        left = px.x() * t;
        top = px.y() * t;
    }
    if (width == 0 && height == 0) {
        width = px.width() * t;
        height = px.height() * t;
    }
    c.move(left, top, width, height);
}

}  // namespace

void Builder::build(const std::vector<Place>& table)
{
    for (const Place& place : table) {
        QWidget* parent = container(place.in);
        QWidget* w = make(place, parent);
        // A fixed caption has no model control, so its geometry is set directly.
        if (!place.control) {
            w->setGeometry(place.px);
            if (!place.in) {
                // A rectangle on the page is measured from the window's corner, so the page's own
                // offset comes off: with a page at (2, 24), the point (353, 130) becomes (351,
                // 106). The list keeps the rectangle untranslated.
                window_.pageCaptions_.emplace_back(w, place.px);
                w->setGeometry(place.px.translated(-parent->mapTo(&window_, QPoint(0, 0))));
            }
            window_.widgets_.insert(w->objectName(), w);
            continue;
        }
        ControlBinder* binder = ControlBinder::of(w);
        if (!place.in) {
            MissionWindow* win = &window_;
            QWidget* page = parent;
            // Works out the page's offset at each call instead of storing it, so a page that has
            // moved still gives the current value.
            binder->setOrigin([win, page] { return page->mapTo(win, QPoint(0, 0)); });
            window_.pageControls_.push_back(binder);
        }
        // Entered before the next row is handled, since that row may name this control as its
        // container.
        window_.widgets_.insert(place.control->name(), w);
        WritePlace(*place.control, place.px);
        binder->applyGeometry();
    }
}

QWidget* Builder::shared(const Place& place, std::function<bool()> when)
{
    // The parent is the window itself, not a page, so the widget does not vanish with a page's
    // tab; `when` decides that.
    QWidget* w = make(place, &window_);
    ControlBinder* binder = ControlBinder::of(w);
    binder->setVisibleWhen(std::move(when));
    binder->setStackFloor(window_.tabs_);
    window_.shared_.push_back(binder);
    window_.widgets_.insert(place.control->name(), w);
    WritePlace(*place.control, place.px);
    binder->applyGeometry();
    binder->applyShown();
    return w;
}

// Needs a rectangle for each button: at() throws if px is shorter than the group, and surplus
// rectangles are ignored.
void Builder::options(OptionGroup& group, Control* in, const std::vector<QRect>& px)
{
    QWidget* parent = container(in);
    std::vector<QWidget*> parents(std::size_t(group.size()), parent);
    OptionGroupBinder* binder = BindOptionGroup(group, parents);
    for (int i = 0; i < group.size(); ++i) {
        Captioned& button = group.button(i);
        QAbstractButton* radio = binder->group()->button(i);
        window_.widgets_.insert(button.name(), radio);
        WritePlace(button, px.at(std::size_t(i)));
        ControlBinder::of(radio)->applyGeometry();
    }
}

}  // namespace plotar::layout
