/*
 * C entry points the host calls. Each checks that the library is still running, directly or
 * through libraryApplication, then hands off to host functions that open the connection, set the
 * company, show the report window or release the library.
 */
#include "host/exports.h"

#include "host/librarylifecycle.h"
#include "host/reportexport.h"
#include "platform/ui/libraryapplication.h"
#include "session/U_Global_Library.h"

extern "C" {

SD_EXPORT void SD_CALL DBSyncXE(void *, void *, const char *parameterBlock)
{
    host::libraryApplication().hiddenWindow();
    host::connectWithParameterBlock(parameterBlock);
}

SD_EXPORT void SD_CALL SetEmpresa(double codigoEmpresa)
{
    host::requireRunningLibrary();
    session::Global_Library->SetEmpresa(codigoEmpresa);
}

SD_EXPORT void SD_CALL Ex_F_RRastreabilidadeSinteseDesossa(void *, unsigned char modal)
{
    host::requireRunningLibrary();
    host::openReportWindow(modal != 0);
}

SD_EXPORT void SD_CALL LibExit()
{
    host::requireRunningLibrary();
    host::finishLibrary();
}
}
