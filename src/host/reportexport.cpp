/*
 * Opens the report window for the host's export, parented to the application object's hidden
 * window and kept in the report's global pointer; both clocks are read every time but compared
 * only on the modal path.
 */
#include "host/reportexport.h"

#include "host/librarylifecycle.h"
#include "platform/sys/datetimeserial.h"
#include "platform/ui/clock.h"
#include "platform/ui/libraryapplication.h"
#include "platform/ui/messagebox.h"
#include "reports/U_RRastreabilidadeSinteseDesossa.h"
#include "session/serverroutines.h"

#include <memory>

namespace host {

bool clocksAgree(double servidor, double local)
{
    // With the 0.125-day tolerance, server 100.0 against local 100.125 agrees, since 100.125 <
    // 100.125 is false; local 100.2 does not.
    return !(servidor - kClockTolerance > local || servidor + kClockTolerance < local);
}

void openReportWindow(bool modal)
{
    using reports::TF_RRastreabilidadeSinteseDesossa;
    auto *janela = new TF_RRastreabilidadeSinteseDesossa(libraryApplication().hiddenWindow());
    reports::F_RRastreabilidadeSinteseDesossa = janela;
    const double servidor = session::DataHoraServidor();
    const double local = sys::toDateTimeSerial(ui::now());
    if (!modal) {
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        return;
    }
    // From here the window is destroyed on every return, the warning one included, so a refused
    // window is never shown.
    const std::unique_ptr<TF_RRastreabilidadeSinteseDesossa> modalWindow(janela);
    if (!clocksAgree(servidor, local)) {
        ui::showMessage(nullptr, ui::MessageKind::Warning,
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    modalWindow->exec();
}

} // namespace host
