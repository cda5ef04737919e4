#pragma once

// The functions the host ERP calls, by name, in this order: DBSyncXE once,
// SetEmpresa whenever the company changes, the report export as often as the
// user opens the report, LibExit once before unloading. Errors leave them as
// C++ exceptions derived from std::exception.

#if defined(_WIN32) && !defined(_WIN64)
#define SD_CALL __stdcall
#else
#define SD_CALL
#endif

#define SD_EXPORT __attribute__((visibility("default")))

extern "C" {

// Sets the main connection's parameters from the block at `parameterBlock`
// and opens it; the first two arguments are not used.
SD_EXPORT void SD_CALL DBSyncXE(void *unused1, void *unused2, const char *parameterBlock);

// Makes `codigoEmpresa` the session's current company.
SD_EXPORT void SD_CALL SetEmpresa(double codigoEmpresa);

// Opens a new report window: modeless when `modal` is 0 (the call returns at
// once), modal otherwise (the call returns when the person closes it). The
// first argument is not used.
SD_EXPORT void SD_CALL Ex_F_RRastreabilidadeSinteseDesossa(void *unused, unsigned char modal);

// Releases the library's objects; no export may be called afterwards.
SD_EXPORT void SD_CALL LibExit();
}
