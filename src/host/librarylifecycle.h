#pragma once

namespace ui {
class LibraryApplication;
}

namespace host {

// The library's start block and its end: what loading creates and what
// LibExit, or unloading without it, releases.

// Creates the application object, the session data module and the two
// lookup dialogs, and fixes the short date format. Runs while the library
// loads.
void startLibrary();

// LibExit: releases the report windows still open (they read the session
// data module), then the two lookup dialogs and the data module, in the
// start block's reverse order; running it again does nothing. The
// application object stays until the library unloads.
void finishLibrary();

// The library unloading: whatever LibExit has not released, and then the
// application object.
void unloadLibrary();

// Raises a clear error when the library has been finished.
void requireRunningLibrary();

// DBSyncXE's work: the block's server, user, password and company go into the
// main connection's parameters (a change of the first three closes an open
// session), and the connection opens, running the session set-up.
void connectWithParameterBlock(const char *parameterBlock);

// The library's application object while the library runs.
ui::LibraryApplication &libraryApplication();

} // namespace host
