#pragma once

#include "forms/NumEdit.h"
#include "platform/ui/panel.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QDialog>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QScrollBar;

namespace report {
class Producer;
class Viewer;
} // namespace report

namespace forms {

// Shows one report on screen, page by page, in a maximised modal window:
// paging, zoom, a page number to jump to, and printing. The viewer holds the
// pages; this window drives it. The report is generated the first time the
// page box takes the focus after each show, which is at once, since the page
// box is where the focus goes when the window opens. Closing the window
// stops a generation still running.
class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Preview7(QWidget *parent = nullptr);
    ~TCF_Preview7() override;

    ui::ToolBar *const ToolBar1;
    ui::SpeedButton *const B_Sair;
    ui::SpeedButton *const B_Imprime;
    QWidget *const ToolButton7;
    ui::Panel *const Panel4;
    ui::Panel *const Panel2;
    QLabel *const Label2;
    ui::SpeedButton *const SpeedButton3;
    ui::SpeedButton *const SpeedButton4;
    TNumEdit *const NumEdit1;
    ui::SpeedButton *const SpeedButton5;
    ui::SpeedButton *const SpeedButton6;
    ui::Panel *const Panel3;
    QLabel *const Label3;
    QComboBox *const AdrockComboBox1;
    report::Viewer *const ppViewer1;
    ui::Panel *const Panel1;
    QLabel *const L_Status;

    // The window's menu; its shortcuts work wherever the focus is.
    QMenu *const PopupMenu1;
    QAction *const Imprime1;
    QAction *const N1;
    QAction *const Irparapgina1;
    QAction *const Zoom1;
    QAction *const N3;
    QAction *const Sair1;

    // The report has been rendered into the viewer since the window was last
    // shown.
    bool Executed = false;

    // Attaches the report (a report or a page archive) to the viewer and shows
    // the window modally; returns once the person has closed it. The report
    // must outlive the call. Raises an error when the window is open already.
    void Execute(report::Producer &Report);

    void FormShow(QObject *Sender);
    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject *Sender);
    void ppViewer1StatusChange(QObject *Sender);
    void AdrockComboBox1Change(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void B_SairClick(QObject *Sender);
    // The menu items click their buttons, so handlers always see the button
    // as Sender.
    void Imprime1Click(QObject *Sender);
    void Irparapgina1Click(QObject *Sender);
    void Zoom1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindHandlers();
    void renderReport();
    void pageUp(QScrollBar &vertical);
    void pageDown(QScrollBar &vertical);
    bool isMenuShortcut(const QKeyEvent &event) const;
};

} // namespace forms
