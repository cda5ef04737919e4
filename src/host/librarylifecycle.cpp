#include "host/librarylifecycle.h"

#include "host/parameterblock.h"
#include "platform/sys/formatsettings.h"
#include "platform/ui/libraryapplication.h"
#include "session/U_Global_Library.h"

#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<ui::LibraryApplication> g_application;

} // namespace

void startLibrary()
{
    g_application = std::make_unique<ui::LibraryApplication>();
    Global_Library = std::make_unique<TGlobal_Library>();
    sys::libraryFormatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void finishLibrary()
{
    Global_Library.reset();
    g_application.reset();
}

void requireRunningLibrary()
{
    if (Global_Library == nullptr)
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
    db::Connection &connection = Global_Library->DBXConnection;
    connection.setParam(QStringLiteral("Database"), block.value(u"SERVER NAME"));
    connection.setParam(QStringLiteral("User_Name"), block.value(u"USER NAME"));
    connection.setParam(QStringLiteral("Password"), block.value(u"PASSWORD"));
    const QString company = block.value(QString(kDefaultCompanyParam));
    if (company.isEmpty())
        connection.removeParam(kDefaultCompanyParam);
    else
        connection.setParam(kDefaultCompanyParam, company);
    connection.open();
}
