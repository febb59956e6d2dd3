#pragma once
// The view of a picture box: the loaded picture (or the box's back colour) with the model's
// display list replayed over it, twips divided by 15. It only paints what the model holds; mouse
// events go to the model in twips with the mission code's button and shift codes.

#include "controls/controls.h"
#include "widgets/binders.h"

#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QWidget>

namespace plotar {

class PictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureWidget(PictureBox& model, QWidget* parent = nullptr);
    ~PictureWidget() override;

    PictureBox& model() const { return model_; }
    ControlBinder* binder() const { return binder_; }
    // Shown while the box has no picture file, scaled to the box (the aircraft mark of picAC).
    void setBuiltInPicture(QImage image);
    // A thin line around the box, drawn over its outermost pixels so the drawing keeps its size.
    void setFramed(bool on);
    // The picture file shown, empty when none.
    const QImage& picture() const { return image_; }

    static QPointF toPixels(QPointF twips);
    // A picture file read as the box shows it: its size in twips, nothing when it cannot be read.
    static std::optional<QSizeF> pictureSizeOf(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class PictureBinder;
    void reloadPicture();

    PictureBox& model_;
    ControlBinder* binder_ = nullptr;
    QImage image_;
    QImage builtIn_;
    bool framed_ = false;
    // The last file the model's probe read, kept so the file is decoded once.
    QString probedPath_;
    QImage probedImage_;
    const QImage& circleStamp(const DrawOp& op);

    // Texts of the drawing, laid out once in the widget's font, and one picture of each kind of
    // circle, by outline, fill, line width, radius and pixel ratio (in sixteenths).
    QHash<QString, QStaticText> texts_;
    QHash<QString, QSizeF> measured_;
    struct CircleKey {
        OleColour outline, fill;
        bool filled;
        int width, radius, ratio;
        bool operator==(const CircleKey&) const = default;
    };
    friend size_t qHash(const CircleKey& k, size_t seed = 0)
    {
        return qHashMulti(seed, k.outline, k.fill, k.filled, k.width, k.radius, k.ratio);
    }
    QHash<CircleKey, QImage> stamps_;
};

// A line shape over its container (the layout view's centre lines): dotted, never in the way of
// the mouse.
class LineView : public QWidget {
    Q_OBJECT
public:
    LineView(LineShape& model, QWidget* container);
    LineShape& model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LineShape& model_;
};

// A small aircraft seen from above, the reference mark of airfield layouts.
QImage AircraftMark(int size);

}  // namespace plotar
