/*
 * Creates and releases the library's global objects. startLibrary creates the application only
 * once, but creates the session object and the two lookup dialogs on every call, and then sets the
 * short date format. finishLibrary releases the windows and those objects and keeps the
 * application for a later start; unloadLibrary also destroys the application. A null
 * Global_Library marks a finished library, which requireRunningLibrary turns into an error.
 */
#include "host/librarylifecycle.h"

#include "host/parameterblock.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/sys/formatsettings.h"
#include "platform/ui/libraryapplication.h"
#include "session/U_Global_Library.h"

#include <memory>
#include <stdexcept>

namespace host {

namespace {

std::unique_ptr<ui::LibraryApplication> g_application;

} // namespace

void startLibrary()
{
    if (!g_application)
        g_application = std::make_unique<ui::LibraryApplication>();
    session::Global_Library = std::make_unique<session::TGlobal_Library>();
    // The lookup dialogs' queries are bound to the data module's connection.
    lookup::F_PesquisaGlobal7 = std::make_unique<lookup::TF_PesquisaGlobal7>();
    lookup::F_PesquisaGlobal7Report = std::make_unique<lookup::TF_PesquisaGlobal7Report>();
    sys::libraryFormatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void finishLibrary()
{
    if (g_application)
        g_application->releaseWindows();
    // The lookup dialogs go before Global_Library, because their queries use its connection.
    lookup::F_PesquisaGlobal7.reset();
    lookup::F_PesquisaGlobal7Report.reset();
    session::Global_Library.reset();
}

void unloadLibrary()
{
    finishLibrary();
    g_application.reset();
}

void requireRunningLibrary()
{
    if (session::Global_Library == nullptr)
        throw std::logic_error("A biblioteca já foi finalizada por LibExit; carregue-a de novo antes de usá-la.");
}

ui::LibraryApplication &libraryApplication()
{
    requireRunningLibrary();
    return *g_application;
}

void connectWithParameterBlock(const char *parameterBlock)
{
    requireRunningLibrary();
    const ParameterBlock block = ParameterBlock::parse(parameterBlock);
    db::Connection &connection = session::Global_Library->DBXConnection;
    connection.setParam(QStringLiteral("Database"), block.value(u"SERVER NAME"));
    connection.setParam(QStringLiteral("User_Name"), block.value(u"USER NAME"));
    connection.setParam(QStringLiteral("Password"), block.value(u"PASSWORD"));
    // An empty value removes the parameter, so a company left by an earlier block does not stay on
    // the connection.
    const QString company = block.value(QString(session::kDefaultCompanyParam));
    if (company.isEmpty())
        connection.removeParam(session::kDefaultCompanyParam);
    else
        connection.setParam(session::kDefaultCompanyParam, company);
    connection.open();
}

} // namespace host
