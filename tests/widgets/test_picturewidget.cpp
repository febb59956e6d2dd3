// The picture view: mouse events in twips with the mission code's codes, the display list
// replayed over the loaded picture, pictures read by Qt's readers, Qt's font metrics in the model.

#include "support/fixturefiles.h"
#include "widgets/picturewidget.h"

#include "state/picturefile.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace plotar;

namespace {

// Shows one PictureBox model through a PictureWidget, 200 by 100 pixels on white. The tests draw
// or load on the model and read the result back as pixels, or send events to the view and collect
// what the model reports.
struct PictureFixture : ::testing::Test {
    void SetUp() override
    {
        model.move(0, 0, 200 * 15.0, 100 * 15.0);
        model.setBackColour(kWhite);
        view = std::make_unique<PictureWidget>(model);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // grab paints the view into an image at once, so a drawing call just made is seen without
    // waiting for a paint event.
    QColor pixel(int x, int y) const { return view->grab().toImage().pixelColor(x, y); }

    // Declared before the view so that the view, which works on it, is destroyed first.
    PictureBox model{QStringLiteral("mapWayPoints")};
    std::unique_ptr<PictureWidget> view;
};

}  // namespace

TEST_F(PictureFixture, MouseEventsInTwipsWithButtonAndShiftCodes)
{
    EXPECT_EQ(view->size(), QSize(200, 100));
    std::vector<MouseEventArgs> downs, moves, ups;
    int doubles = 0;
    auto wired42 = model.onMouseDown([&](const MouseEventArgs& e) { downs.push_back(e); });
    auto wired43 = model.onMouseMove([&](const MouseEventArgs& e) { moves.push_back(e); });
    auto wired44 = model.onMouseUp([&](const MouseEventArgs& e) { ups.push_back(e); });
    auto wired45 = model.onDoubleClick([&] { ++doubles; });

    // Pixel (10, 20) reaches the model as (150, 300) twips.
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(10, 20));
    // Built by hand because QTest::mouseMove takes no modifier keys. In a move event the changed
    // button is NoButton and the held ones are listed apart, so the code 1 expected below has to
    // come from the held buttons.
    QMouseEvent drag(QEvent::MouseMove, QPointF(12, 24), view->mapToGlobal(QPointF(12, 24)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view.get(), &drag);
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(12, 24));
    QTest::mousePress(view.get(), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(100, 50));
    QTest::mouseRelease(view.get(), Qt::RightButton, {}, QPoint(100, 50));
    QTest::mouseClick(view.get(), Qt::MiddleButton, {}, QPoint(1, 1));

    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].button, 1);
    EXPECT_EQ(downs[0].shift, 0);
    EXPECT_DOUBLE_EQ(downs[0].x, 150);
    EXPECT_DOUBLE_EQ(downs[0].y, 300);
    EXPECT_EQ(downs[1].button, 2);
    // Ctrl and Alt held together give one code, 6; Shift alone gives 1 in the move below.
    EXPECT_EQ(downs[1].shift, 6);
    EXPECT_DOUBLE_EQ(downs[1].x, 1500);
    EXPECT_DOUBLE_EQ(downs[1].y, 750);
    EXPECT_EQ(downs[2].button, 4);
    // Only the last move is read, so an earlier one would do no harm.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().button, 1);  // the button held
    EXPECT_EQ(moves.back().shift, 1);
    EXPECT_DOUBLE_EQ(moves.back().x, 180);
    EXPECT_DOUBLE_EQ(moves.back().y, 360);
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_EQ(ups[1].button, 2);

    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles, 1);
    // QWidget by default passes a double click on as a press. The view must not, so the count
    // stays at three.
    EXPECT_EQ(downs.size(), 3u);
}

TEST_F(PictureFixture, ReplaysTheDisplayList)
{
    EXPECT_EQ(pixel(150, 80), QColor(Qt::white));
    model.setForeColour(kRed);
    // 150 twips down is pixel row 10, from column 10 to 190. The line takes the foreground colour
    // and is too thin to reach row 12.
    model.line({150, 150}, {2850, 150});
    EXPECT_EQ(pixel(100, 10), QColor(255, 0, 0));
    EXPECT_EQ(pixel(100, 12), QColor(Qt::white));

    model.setDrawWidth(3);
    // Centred on row 40 with a width of 3, the line covers rows 39 to 41. The colour given here
    // goes before the red foreground.
    model.line({150, 600}, {2850, 600}, Rgb(0, 0, 255));
    EXPECT_EQ(pixel(100, 41), QColor(0, 0, 255));

    model.setFillStyle(FillStyle::Solid);
    model.setFillColour(Rgb(0, 160, 0));
    model.setDrawWidth(1);
    model.circle({750, 1125}, 150, kBlack);  // centre (50, 75), radius 10 pixels
    EXPECT_EQ(pixel(50, 75), QColor(0, 160, 0));
    // Column 60 is the centre plus the radius, so it shows the outline and not the fill; column 70
    // lies outside.
    EXPECT_EQ(pixel(60, 75), QColor(Qt::black));
    EXPECT_EQ(pixel(70, 75), QColor(Qt::white));

    model.setForeColour(kBlack);
    model.setCurrentPos({1950, 1050});  // (130, 70)
    model.print(QStringLiteral("MMM"));
    const QImage img = view->grab().toImage();
    // Glyph shapes depend on the font, so the test counts dark pixels where the text should stand
    // instead of naming one.
    int dark = 0;
    for (int y = 70; y < 70 + int(QFontMetricsF(view->font()).height()); ++y)
        for (int x = 130; x < 160; ++x)
            dark += img.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 10);

    // Clearing takes the drawing, not the back colour.
    model.cls();
    EXPECT_EQ(pixel(100, 10), QColor(Qt::white));
    EXPECT_EQ(pixel(50, 75), QColor(Qt::white));
}

TEST_F(PictureFixture, QtFontMetricsReachTheModel)
{
    const QFontMetricsF fm(view->font());
    // Qt measures in pixels and the model answers in twips, 15 to the pixel.
    EXPECT_DOUBLE_EQ(model.textWidth(QStringLiteral("Hangar 2")), fm.horizontalAdvance(QStringLiteral("Hangar 2")) * 15);
    EXPECT_DOUBLE_EQ(model.textHeight(QStringLiteral("Hangar 2")), fm.height() * 15);
    // Destroying the view must also take its font metrics out of the model, or the next call would
    // use a view that is gone.
    view.reset();
    // Without the view the model measures with its fixed metric again.
    EXPECT_DOUBLE_EQ(model.textWidth(QStringLiteral("abc")), 270);
}

TEST_F(PictureFixture, LoadsPicturesOfEveryKindAndKeepsThemOverCls)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An 8-bit palette BMP, which a header reader for true-colour files alone would not know.
    QImage indexed(40, 30, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 30, 30), qRgb(0, 0, 0)});
    // Fills with palette entry 0, the red one, not with black.
    indexed.fill(0);
    const QString bmp = dir.filePath(QStringLiteral("Map3.bmp"));
    ASSERT_TRUE(indexed.save(bmp, "BMP"));

    ASSERT_TRUE(model.loadPicture(bmp));
    ASSERT_TRUE(model.pictureSize().has_value());
    // 40 by 30 pixels at 15 twips each.
    EXPECT_EQ(*model.pictureSize(), QSizeF(600, 450));
    EXPECT_EQ(view->picture().size(), QSize(40, 30));
    EXPECT_EQ(pixel(20, 15), QColor(200, 30, 30));
    EXPECT_EQ(pixel(100, 50), QColor(Qt::white));  // outside the picture: the back colour

    // Puts something in the display list, so that cls has drawing to remove while the picture
    // stays.
    model.line({0, 0}, {0, 0});
    model.cls();
    EXPECT_EQ(pixel(20, 15), QColor(200, 30, 30));

    model.setAutoSize(true);
    model.setBackColour(kWhite);  // a repaint
    // This point lies outside the 40 by 30 picture and was white before; only a stretched picture
    // can colour it.
    EXPECT_EQ(pixel(150, 80), QColor(200, 30, 30));  // stretched over the box

    // A broken file leaves no picture and a box in its back colour.
    const QString broken = dir.filePath(QStringLiteral("Broken.bmp"));
    {
        // The block closes the file, so its bytes are written out before it is loaded.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not really a picture");
    }
    // The failed load also drops the earlier picture; keeping it would show a map that no longer
    // matches the model.
    EXPECT_FALSE(model.loadPicture(broken));
    EXPECT_TRUE(model.pictureFile().isEmpty());
    EXPECT_TRUE(view->picture().isNull());
    EXPECT_EQ(pixel(20, 15), QColor(Qt::white));
}

TEST_F(PictureFixture, CursorsAndPlacement)
{
    model.setCursor(MouseCursor::Cross);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    model.setCursor(MouseCursor::Custom);
    // The custom shape is not named, only told apart from the cross and the arrow.
    EXPECT_NE(view->cursor().shape(), Qt::CrossCursor);
    EXPECT_NE(view->cursor().shape(), Qt::ArrowCursor);
    model.setCursor(MouseCursor::Default);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    model.resize(9100, 5390);
    // 9100 twips are 606.67 pixels and 5390 are 359.33, so the sizes are rounded to the nearest
    // pixel.
    EXPECT_EQ(view->size(), QSize(607, 359));
}

TEST(LineView, DottedLineOverItsContainer)
{
    PictureBox map(QStringLiteral("mapGroundUnits"));
    map.setBackColour(kWhite);
    map.move(0, 0, 1500, 1500);
    LineShape line(QStringLiteral("XLine"));
    PictureWidget view(map);  // after the line, so the line's view goes before its model
    // The view is the parent and deletes this child. With the view declared last, both are gone
    // before the line and the map they show.
    auto* shape = new LineView(line, &view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(shape->geometry(), view.rect());
    // 750 twips is row 50, and 1500 is the full width of 100 pixels.
    line.setEnds({0, 750}, {1500, 750});
    const auto darkOnRow = [&](int y) {
        const QImage img = view.grab().toImage();
        int dark = 0;
        for (int x = 0; x < 100; ++x)
            dark += img.pixelColor(x, y).lightness() < 128;
        return dark;
    };
    // Of 100 pixels in the row, a solid line would darken about all; a count between the bounds
    // proves there are gaps.
    const int dots = darkOnRow(50);
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 80);  // dotted, not solid
    line.hide();
    EXPECT_EQ(darkOnRow(50), 0);
    // The line never takes the map's clicks.
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The core reads picture sizes from the headers alone; it must see each kind of bitmap as Qt's
// reader, which shows the picture, does.
TEST(PictureProbe, HeaderSizesAgreeWithQtsReader)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The expected size is not written down but taken from Qt, so for an odd case such as a width
    // of -3 the two readers only have to agree. A negative height in a bitmap stands for rows
    // stored from the top.
    const struct {
        int header;
        qint32 width;
        qint32 height;
    } cases[] = {{12, 31, 17}, {12, 31, -17}, {12, -3, 5}, {40, 31, 17},  {40, 31, -17},
                 {64, 31, 17}, {108, 31, 17}, {124, 31, 17}, {52, 31, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "header " << c.header << ", " << c.width << " x " << c.height);
        const QString path = tmp.filePath(QStringLiteral("picture.bmp"));
        QFile::remove(path);
        test::WriteFile(path, test::BmpBytes(c.width, c.height, true, c.header));
        const QImage image = QImageReader(path).read();
        const std::optional<QSizeF> probed = ReadPictureSize(path);
        // Both must accept the file or both refuse it; sizes are compared only when there is one.
        ASSERT_EQ(probed.has_value(), !image.isNull());
        if (probed) {
            EXPECT_EQ(*probed, QSizeF(image.size()) * kTwipsPerPixel);
        }
    }
}

TEST(AircraftMark, IsDrawnInCode)
{
    const QImage mark = AircraftMark(20);
    EXPECT_EQ(mark.size(), QSize(20, 20));
    EXPECT_LT(mark.pixelColor(10, 8).lightness(), 100);  // wing root
    // The comparison includes alpha, so the corner must be opaque white, not transparent.
    EXPECT_EQ(mark.pixelColor(1, 1), QColor(Qt::white));
}
