#pragma once
// The group and pilot name dialog's window: a small window kept on top of the others, without a
// close box, mirroring the dialog's controls. Every way of closing it runs the dialog's Close.

#include "editor/newrecord.h"

#include <QDialog>

class QPushButton;

namespace plotar {

class frmNewRecord : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidthPixels = 300;
    static constexpr int kHeightPixels = 92;

    // The dialog's logic must outlive the window; `frame` is the window it is placed over.
    frmNewRecord(NewRecord& dialog, App& app, QWidget* frame);
    ~frmNewRecord() override;

    QWidget* widgetFor(const Control& control) const;
    QPushButton* addButton() const { return add_; }

    // Shows the window for the request under way, or hides it.
    void showForRequest(bool shown);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    NewRecord& dialog_;
    App& app_;
    QWidget* frame_;
    QPushButton* add_ = nullptr;
    QList<QPair<const Control*, QWidget*>> widgets_;
};

}  // namespace plotar
