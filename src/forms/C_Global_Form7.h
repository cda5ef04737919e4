#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/panel.h"
#include "platform/ui/toolbar.h"

#include <QDialog>
#include <QStringList>

class QAbstractItemView;

namespace forms {

// The root of the library's inherited windows: a fixed window with a single
// border, centred on the screen, with the white tool-bar strip along its top
// and the keyboard rule that Enter moves on to the next control as Tab does.
// Descendants put their commands in ToolBar1, their controls in the body,
// and set their own caption and size. The window never ends the host's event
// loop when it closes.
class TCF_Global_Form7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget *parent = nullptr);

    ui::ToolBarStrip *const Panel_ToolBar = new ui::ToolBarStrip(this);
    ui::Panel *const Panel_TopToolBar = Panel_ToolBar->topMargin();
    ui::ToolBar *const ToolBar1 = Panel_ToolBar->toolBar();
    ui::Bevel *const Bevel_Panel = Panel_ToolBar->bottomLine();
    QWidget *const Template_Separator1;
    ui::Panel *const Panel_Separator_1;

    // Sees every character typed in the window before the focused control
    // does. Enter moves the focus to the next control in tab order, or, in a
    // data grid, to the next column of the current row (the grid still gets
    // the Enter). Setting Key to null keeps the character from the control;
    // no other character can take its place.
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

    // Gives each named field exactly Flags and clears its required mark; a
    // name the data set does not have raises its field-not-found error, after
    // the fields named before it have been changed.
    static void SetFlagField(db::DataSet &DataSet, const QStringList &Field, db::ProviderFlags Flags);
    // Makes the named fields (exact letter case) the only ones that locate a
    // row: they become written, locating key fields, every other field stops
    // locating rows. An empty list changes nothing.
    static void SetFlagKey(db::DataSet &DataSet, const QStringList &Keys);

    void setVisible(bool visible) override;

protected:
    // Fixes the client area to a design size: the window cannot be resized.
    void setClientSize(int designWidth, int designHeight);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool previewKeyPress(const QKeyEvent &event);
    void centreOnScreen();
};

} // namespace forms
