#include "host/exports.h"

#include "host/librarylifecycle.h"
#include "platform/ui/libraryapplication.h"
#include "session/U_Global_Library.h"

extern "C" {

SD_EXPORT void SD_CALL DBSyncXE(void *, void *, const char *parameterBlock)
{
    libraryApplication().hiddenWindow();
    connectWithParameterBlock(parameterBlock);
}

SD_EXPORT void SD_CALL SetEmpresa(double codigoEmpresa)
{
    requireRunningLibrary();
    Global_Library->SetEmpresa(codigoEmpresa);
}

SD_EXPORT void SD_CALL LibExit()
{
    requireRunningLibrary();
    finishLibrary();
}
}
