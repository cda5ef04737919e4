#pragma once

#include <QFrame>

namespace ui {

// A plain area of one colour without a bevel, as the designs' panels with
// BevelOuter none; it holds other controls or just keeps a place.
class Panel : public QFrame {
public:
    explicit Panel(const QColor &colour, QWidget *parent = nullptr);
};

// A lowered line along the bottom edge, with which the designs close off a
// tool-bar strip from the window's body.
class Bevel : public QWidget {
public:
    explicit Bevel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
