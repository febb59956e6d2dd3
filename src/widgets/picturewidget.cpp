#include "widgets/picturewidget.h"

#include "state/picturefile.h"
#include "widgets/colours.h"
#include "widgets/picturereader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include <cmath>

namespace plotar {

class PictureBinder : public ControlBinder {
public:
    PictureBinder(PictureBox& model, PictureWidget* widget) : ControlBinder(model, widget), view_(widget)
    {
        setForwardInput(false);  // the widget reports its own mouse events
    }

protected:
    void apply(ModelChange change) override
    {
        // Only a new picture needs the file looked up again. The drawing list and the back colour
        // are read from the model at paint time, so a repaint is enough for them.
        switch (change) {
        case ModelChange::Picture:
            view_->reloadPicture();
            break;
        case ModelChange::Drawing:
        case ModelChange::Colour:
            view_->update();
            break;
        default:
            ControlBinder::apply(change);
            break;
        }
    }

private:
    PictureWidget* view_;
};

namespace {

class LineBinder : public ControlBinder {
public:
    LineBinder(LineShape& model, LineView* widget) : ControlBinder(model, widget), view_(widget)
    {
        setForwardInput(false);
    }

protected:
    void apply(ModelChange change) override
    {
        if (change == ModelChange::Geometry) {
            // The ends are in the container's twips; the view covers the whole container.
            if (view_->parentWidget())
                view_->setGeometry(view_->parentWidget()->rect());
            // A moved line leaves the view's rectangle as it was, and setting an unchanged
            // geometry repaints nothing, so the repaint is asked for here.
            view_->update();
            return;
        }
        ControlBinder::apply(change);
    }

private:
    LineView* view_;
};

}  // namespace

PictureWidget::PictureWidget(PictureBox& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A redraw writes the same few texts over and over; each is measured once.
    model.setTextMetrics([this](const QString& text) {
        auto found = measured_.constFind(text);
        if (found != measured_.constEnd())
            return *found;
        if (measured_.size() > 512)
            measured_.clear();
        const QFontMetricsF fm(font());
        const QSizeF size(fm.horizontalAdvance(text) * kTwipsPerPixel, fm.height() * kTwipsPerPixel);
        return *measured_.insert(text, size);
    });
    // Qt's readers know every kind of BMP; the file is decoded once, here, and shown from here.
    model.setPictureProbe([this](const QString& path) -> std::optional<QSizeF> {
        const QImage image = ReadPicture(path);
        if (image.isNull())
            return std::nullopt;
        probedPath_ = path;
        probedImage_ = image;
        return pictureSizeOf(image);
    });
    binder_ = new PictureBinder(model, this);
    binder_->refresh();
}

PictureWidget::~PictureWidget()
{
    // The model outlives the view and must not call into it.
    model_.setTextMetrics({});
    // The size probe is replaced by a free function, which holds no pointer to this widget, while
    // the text metrics are left empty.
    model_.setPictureProbe(&ReadPictureSize);
}

void PictureWidget::setBuiltInPicture(QImage image)
{
    builtIn_ = std::move(image);
    update();
}

void PictureWidget::setFramed(bool on)
{
    framed_ = on;
    update();
}

QPointF PictureWidget::toPixels(QPointF twips)
{
    return twips / kTwipsPerPixel;
}

// One image pixel counts as one widget pixel: a 100 by 40 image gives 1500 by 600 twips.
std::optional<QSizeF> PictureWidget::pictureSizeOf(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    return QSizeF(image.width() * kTwipsPerPixel, image.height() * kTwipsPerPixel);
}

void PictureWidget::reloadPicture()
{
    const QString& path = model_.pictureFile();
    if (path.isEmpty())
        image_ = QImage();
    else if (path == probedPath_)
        image_ = probedImage_;
    else
        image_ = ReadPicture(path);
    probedPath_.clear();
    probedImage_ = QImage();
    update();
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(model_.backColour(), palette()));
    if (!image_.isNull()) {
        // An auto-sized box stretches the picture over the widget; otherwise it keeps its own size
        // from the top left corner and is cut off at the edges.
        if (model_.autoSize())
            p.drawImage(rect(), image_);
        else
            p.drawImage(QPointF(0, 0), image_);
    } else if (!builtIn_.isNull()) {
        p.drawImage(rect(), builtIn_);
    }
    p.setFont(font());
    // A whole path drawing is hundreds of operations in a few colours: the pen and brush change
    // only when an operation needs another, and each text is laid out once.
    OleColour penColour = 0;
    int penWidth = 0;
    // Zero can be a real colour, so the starting values cannot be trusted to match; this flag
    // makes the first operation set the pen.
    bool penSet = false;
    for (const DrawOp& op : model_.drawing()) {
        // Texts take their colour from this pen too, which is why it is settled before the kind is
        // looked at.
        if (!penSet || op.colour != penColour || op.lineWidth != penWidth) {
            QPen pen(ToQColor(op.colour, palette()), op.lineWidth);
            pen.setCosmetic(true);
            p.setPen(pen);
            penColour = op.colour;
            penWidth = op.lineWidth;
            penSet = true;
        }
        switch (op.kind) {
        case DrawOp::Kind::Line:
            p.drawLine(toPixels(op.a), toPixels(op.b));
            break;
        case DrawOp::Kind::Circle: {
            // Markers are small and many: each kind is drawn once and stamped where it goes.
            const QImage& stamp = circleStamp(op);
            const QPointF c = toPixels(op.a);
            // The stamp's size is turned back from device pixels into widget pixels. At ratio 1.5
            // a stamp of side 13 is 20 device pixels wide, 20 / 1.5 is 13.3, and half comes out as
            // 6, the centre circleStamp used.
            const int half = int(stamp.width() / stamp.devicePixelRatio()) / 2;
            // The centre is rounded to a whole pixel so that the stamp is not resampled: 1007
            // twips is 67.13 pixels, so with half at 6 the stamp starts at 61.
            p.drawImage(QPoint(int(std::lround(c.x())) - half, int(std::lround(c.y())) - half), stamp);
            break;
        }
        case DrawOp::Kind::Text: {
            auto laid = texts_.find(op.text);
            if (laid == texts_.end()) {
                QStaticText text(op.text);
                // Plain text keeps characters that look like markup as they are. The colour is no
                // part of the layout, so one entry serves a text in several colours.
                text.setTextFormat(Qt::PlainText);
                text.prepare(QTransform(), font());
                laid = texts_.insert(op.text, text);
            }
            // The point is the top left corner of the text, not its baseline.
            p.drawStaticText(toPixels(op.a), *laid);
            break;
        }
        }
    }
    // Texts of drawings long gone are not kept for ever.
    if (texts_.size() > 512)
        texts_.clear();
    if (framed_) {
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(Qt::NoBrush);
        // A one pixel pen draws the right and bottom edges just beyond the rectangle's size, so it
        // is made one smaller to keep them inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The reference points into stamps_ and holds only until the next call, which may clear or grow
// the hash; paintEvent draws each stamp before asking for another.
const QImage& PictureWidget::circleStamp(const DrawOp& op)
{
    const qreal ratio = devicePixelRatioF();
    // A missing fill is stored as 0 with its flag off, which keeps it apart from a real fill of
    // colour 0. A radius of 60 twips is 4 pixels and gives 64, a ratio of 1.5 gives 24; radii that
    // round to the same sixteenth share a stamp.
    const CircleKey key{op.colour, op.fill.value_or(0), op.fill.has_value(), op.lineWidth,
                        int(std::lround(op.radius / kTwipsPerPixel * 16)), int(std::lround(ratio * 16))};
    auto found = stamps_.find(key);
    if (found != stamps_.end())
        return *found;
    if (stamps_.size() > 64)
        stamps_.clear();
    const double r = op.radius / kTwipsPerPixel;
    // Leaves room for the radius, the outline and one spare pixel: radius 4 with line width 1
    // gives half 6 and side 13.
    const int half = int(std::ceil(r)) + op.lineWidth + 1;
    const int side = 2 * half + 1;
    QImage stamp(int(std::ceil(side * ratio)), int(std::ceil(side * ratio)), QImage::Format_ARGB32_Premultiplied);
    stamp.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, and the transparent corners let stamps overlap without
    // wiping each other out.
    stamp.fill(Qt::transparent);
    QPainter p(&stamp);
    QPen pen(ToQColor(op.colour, palette()), op.lineWidth);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(op.fill ? QBrush(ToQColor(*op.fill, palette())) : QBrush(Qt::NoBrush));
    p.drawEllipse(QPointF(half, half), r, r);
    // Copying an image that is still being painted on makes a deep copy, so the painter is closed
    // before the stamp goes into the hash.
    p.end();
    return *stamps_.insert(key, stamp);
}

void PictureWidget::changeEvent(QEvent* event)
{
    // Measured and laid-out texts and stamps are of the old font and colours.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        texts_.clear();
        measured_.clear();
        stamps_.clear();
    }
    QWidget::changeEvent(event);
}

void PictureWidget::mousePressEvent(QMouseEvent* event)
{
    model_.userMouseDown(MouseArgs(MouseButtonCode(event->button()), event->modifiers(), event->position()));
    event->accept();
}

// A move has no button of its own, so the set of buttons held down is sent instead.
void PictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    model_.userMouseMove(MouseArgs(MouseButtonsCode(event->buttons()), event->modifiers(), event->position()));
    event->accept();
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    model_.userMouseUp(MouseArgs(MouseButtonCode(event->button()), event->modifiers(), event->position()));
    event->accept();
}

// Qt sends press, release, double click, release, so the model gets a second mouse up with no
// mouse down before it.
void PictureWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is the double click, not another press.
    model_.userDoubleClick();
    event->accept();
}

// The container must not be null. The view watches it for resizes, as a child widget does not
// follow its parent's size by itself.
LineView::LineView(LineShape& model, QWidget* container) : QWidget(container), model_(model)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    container->installEventFilter(this);
    auto* binder = new LineBinder(model, this);
    binder->refresh();
}

bool LineView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only observed; returning true would keep the container from handling its own
    // events.
    return false;
}

void LineView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DotLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    // The view starts at the container's origin, so the ends need scaling but no offset.
    p.drawLine(PictureWidget::toPixels(model_.end1()), PictureWidget::toPixels(model_.end2()));
}

QImage AircraftMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is drawn in grid units: at size 40 the scale is 2 and the fuselage, 2 by 17,
    // becomes 4 by 34 pixels.
    p.scale(size / 20.0, size / 20.0);
    // Nose up: fuselage, wings and tailplane on a 20 x 20 grid.
    QPainterPath plane;
    // The parts overlap; the default odd-even rule would leave holes where wings and tailplane
    // cross the fuselage.
    plane.setFillRule(Qt::WindingFill);
    plane.addRoundedRect(QRectF(9, 1, 2, 17), 1, 1);
    plane.addRect(QRectF(1, 7, 18, 3));
    plane.addRect(QRectF(6, 15, 8, 2));
    p.fillPath(plane, QColor(0, 0, 128));
    return image;
}

}  // namespace plotar
