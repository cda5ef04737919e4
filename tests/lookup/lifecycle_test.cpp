#include "host/librarylifecycle.h"
#include "lookup/C_PesquisaGlobal7.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "session/U_Global_Library.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace lookup {
namespace {

// The start block makes both dialogs after the session data module, and
// LibExit frees them before it; one instance serves every use in between.
// Leaks over the rounds are the sanitizer build's to find.
TEST(LookupLifecycle, TheStartBlockMakesBothDialogsAndLibExitFreesThem)
{
    for (int round = 0; round < 3; ++round) {
        host::startLibrary();
        ASSERT_NE(F_PesquisaGlobal7, nullptr);
        ASSERT_NE(F_PesquisaGlobal7Report, nullptr);
        EXPECT_FALSE(F_PesquisaGlobal7Report->isVisible());
        EXPECT_FALSE(F_PesquisaGlobal7Report->testAttribute(Qt::WA_QuitOnClose));
        // Before DBSyncXE the statement cannot run: the caller gets the error
        // and the parameters are reset.
        F_PesquisaGlobal7Report->parametrosPesquisa.Sql = QStringLiteral("select 0 SEL, 1 x from dual");
        EXPECT_THROW(F_PesquisaGlobal7Report->Open(), std::exception);
        EXPECT_TRUE(F_PesquisaGlobal7Report->parametrosPesquisa.Sql.isEmpty());
        host::finishLibrary();
        EXPECT_EQ(F_PesquisaGlobal7, nullptr);
        EXPECT_EQ(F_PesquisaGlobal7Report, nullptr);
        EXPECT_EQ(session::Global_Library, nullptr);
    }
    host::unloadLibrary();
}

} // namespace
} // namespace lookup
