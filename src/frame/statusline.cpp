#include "frame/statusline.h"

#include <QPainter>
#include <QPalette>

namespace plotar {

QColor ColourFromOle(OleColour colour, const QPalette& palette)
{
    if (colour & 0x80000000u) {
        switch (colour & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::WindowText);
        }
    }
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

StatusLine::StatusLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusLine::showStatus(const QString& text, OleColour colour)
{
    text_ = text;
    colour_ = colour;
    update();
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
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (text_.isEmpty())
        return;
    p.setPen(ColourFromOle(colour_, palette()));
    // Plain text only: the line shows mission and catalogue texts as they are.
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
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
