#pragma once

#include "forms/C_Global_Form7.h"
#include "platform/ui/events.h"
#include "platform/ui/speedbutton.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrintDialog;
class QPrinter;

namespace report {
class Report;
}

namespace forms {

// Shows a report in a new preview window, modally, and returns once the
// person has closed it: Preview goes through here, to TCF_Preview7 unless a
// test puts something else in its place.
using ReportPreview = std::function<void(report::Report &report)>;
ReportPreview &reportPreview();

// The base of the report filter windows: the base window with the three
// report commands in its tool bar, Visualiza (show on screen), Imprime
// (print) and Sair (close). It does no report work itself. Descendants
// supply the work by overriding B_VisualizaClick and B_ImprimeClick, or by
// binding other handlers to EventoVisualizaFilho and EventoImprimeFilho in
// their constructors; either way the work runs under the guard: the focused
// control's exit handling first, and no second command while one runs.
class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT

public:
    explicit TCF_Print_Form7(QWidget *parent = nullptr);
    ~TCF_Print_Form7() override;

    ui::SpeedButton *const B_Visualiza;
    ui::SpeedButton *const B_Imprime;
    QWidget *const Template_Separator2;
    ui::SpeedButton *const B_Sair;

    // The report commands as a menu with their shortcuts. The window attaches
    // it nowhere; a descendant that wants it attaches it itself.
    QMenu *const Print_PopupMenu;
    QAction *const Visualiza1;
    QAction *const Imprime1;
    QAction *const N2;
    QAction *const Sair1;

    // Empty hooks for the descendant's report work.
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    // The menu items click their buttons, so handlers always see the button
    // as Sender.
    virtual void Visualiza1Click(QObject *Sender);
    virtual void Imprime1Click(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
    // Opens the printer dialog; what the person chooses there is not used.
    // Bound to no control here: a descendant may bind it.
    virtual void B_ConfiguraClick(QObject *Sender);
    // Closes the window; bound to no control here.
    virtual void ToolButton6Click(QObject *Sender);

    // Shows Report in a new preview window and waits until the person closes
    // it. The caller sets the report up for the screen first.
    void Preview(QObject *Sender, report::Report &Report);

protected:
    // A guarded command is running.
    bool BotaoClicado = false;
    // What the two guarded buttons run: the virtual hooks above, unless the
    // descendant binds other handlers here.
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;

private:
    void FormCreate();
    void ChamaVisualizaFilho(QObject *Sender);
    void ChamaImprimeFilho(QObject *Sender);
    void runGuardedCommand(const ui::NotifyEvent &command, QObject *Sender);

    // Made the first time the dialog opens, since looking for printers takes
    // time; the dialog is destroyed before the printer it works on.
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrintDialog> PrintDialog1;
};

} // namespace forms
