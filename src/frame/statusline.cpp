#include "frame/statusline.h"

#include "widgets/colours.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

namespace plotar {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusLine::showStatus(const QString& text, OleColour colour)
{
    text_ = text;
    colour_ = colour;
    // A text longer than the line is shown whole in its tooltip, unasked: the help of a menu
    // item is read while the pointer is on the menu, not on the line.
    setToolTip(longerThanLine(text) ? text : QString());
    // The tooltip window follows when control is back in the event loop, where it can paint: a
    // long operation's progress would otherwise lay it out again for every text it shows.
    if (!tipPending_) {
        tipPending_ = true;
        QMetaObject::invokeMethod(this, &StatusLine::showTip, Qt::QueuedConnection);
    }
    // A long operation keeps the event loop from painting, and its progress would never show:
    // paint at once, though not more often than the eye can follow.
    if (isVisible() && (!painted_.isValid() || painted_.elapsed() >= kRepaintMs))
        repaint();
    else
        update();
}

void StatusLine::showTip()
{
    tipPending_ = false;
    const QString tip = toolTip();
    if (!tip.isEmpty() && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, 0)), tip, this, rect());
    else if (!shownTip_.isEmpty() && QToolTip::isVisible() && QToolTip::text() == shownTip_)
        QToolTip::hideText();
    shownTip_ = tip;
}

QRect StatusLine::textArea() const
{
    return rect().adjusted(4, 0, -4, 0);
}

bool StatusLine::longerThanLine(const QString& text)
{
    if (text.isEmpty())
        return false;
    const int width = textArea().width();
    if (width != measuredWidth_ || text != measured_) {
        measured_ = text;
        measuredWidth_ = width;
        measuredCut_ = fontMetrics().horizontalAdvance(text) > width;
    }
    return measuredCut_;
}

void StatusLine::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        measuredWidth_ = -1;
    QWidget::changeEvent(event);
}

QSize StatusLine::sizeHint() const
{
    // 252 twips high, as the line at the frame's foot always was.
    return {200, std::max(17, fontMetrics().height() + 2)};
}

QSize StatusLine::minimumSizeHint() const
{
    return {50, sizeHint().height()};
}

void StatusLine::paintEvent(QPaintEvent*)
{
    painted_.start();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // A line along its top sets it apart from the window area above it, even while empty.
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    if (text_.isEmpty())
        return;
    p.setPen(ToQColor(colour_, palette()));
    // Plain text only: the line shows mission and catalogue texts as they are.
    p.drawText(textArea(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
}

void QtStatusPort::showStatus(const QString& text, OleColour colour)
{
    if (line_) {
        line_->showStatus(text, colour);
        return;
    }
    pendingText_ = text;
    pendingColour_ = colour;
}

void QtStatusPort::attach(StatusLine* line)
{
    line_ = line;
    if (line_)
        line_->showStatus(pendingText_, pendingColour_);
}

}  // namespace plotar
