#pragma once
// The status line at the foot of the frame: one text in one colour, and the status port that
// writes to it.

#include "state/ports.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace plotar {

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    // Clears the line and shows one text; an empty text just clears it.
    void showStatus(const QString& text, OleColour colour);
    const QString& text() const { return text_; }
    OleColour colour() const { return colour_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textArea() const;
    bool longerThanLine(const QString& text);
    void showTip();
    static constexpr int kRepaintMs = 40;
    QString text_;
    OleColour colour_ = kButtonText;
    QElapsedTimer painted_;
    // The last text measured against the line: a long scan shows one text many times over.
    QString measured_;
    int measuredWidth_ = -1;
    bool measuredCut_ = false;
    bool tipPending_ = false;
    QString shownTip_;
};

// The status port of the running program; texts shown before the frame exists are kept and
// shown when the line is attached.
class QtStatusPort : public StatusPort {
public:
    void showStatus(const QString& text, OleColour colour) override;
    void attach(StatusLine* line);

private:
    QPointer<StatusLine> line_;
    QString pendingText_;
    OleColour pendingColour_ = kButtonText;
};

}  // namespace plotar
