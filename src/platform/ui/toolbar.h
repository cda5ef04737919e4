#pragma once

#include "platform/ui/panel.h"

class QHBoxLayout;

namespace ui {

// The designs' tool bar: items side by side from its left edge, each at its
// own width, centred in its height, on a white background.
class ToolBar : public Panel {
public:
    explicit ToolBar(QWidget *parent = nullptr);

    // Appends an item; the tool bar becomes its parent.
    void addItem(QWidget *item);
    // Appends an empty gap `designWidth` pixels wide.
    QWidget *addSeparator(int designWidth);
    // Appends a gap `designWidth` pixels wide with an etched line down its
    // middle, between groups of commands.
    QWidget *addDivider(int designWidth);

private:
    QHBoxLayout *m_items;
};

// The white strip along the top of the library's windows (Panel_ToolBar in
// the designs), 37 pixels high: a 5-pixel margin above the tool bar, the
// 30-pixel tool bar, and a line along the bottom that separates the strip
// from the window's body.
class ToolBarStrip : public Panel {
public:
    explicit ToolBarStrip(QWidget *parent = nullptr);

    Panel *topMargin() const { return m_topMargin; }
    ToolBar *toolBar() const { return m_toolBar; }
    Bevel *bottomLine() const { return m_bottomLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Panel *m_topMargin;
    ToolBar *m_toolBar;
    Bevel *m_bottomLine;
};

} // namespace ui
