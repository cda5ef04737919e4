// The shared library driven as the host drives it: loaded with the dynamic
// loader and called through its exports only.

#include "session/databasecontract.h"
#include "testdatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using DBSyncXEFunction = void (*)(void *, void *, const char *);
using SetEmpresaFunction = void (*)(double);
using LibExitFunction = void (*)();
using ReportExportFunction = void (*)(void *, unsigned char);

class Library {
public:
    Library()
        : m_handle(dlopen(SINTESE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle == nullptr)
            throw std::runtime_error(dlerror());
        dbSyncXE = reinterpret_cast<DBSyncXEFunction>(dlsym(m_handle, "DBSyncXE"));
        setEmpresa = reinterpret_cast<SetEmpresaFunction>(dlsym(m_handle, "SetEmpresa"));
        libExit = reinterpret_cast<LibExitFunction>(dlsym(m_handle, "LibExit"));
        reportExport = reinterpret_cast<ReportExportFunction>(dlsym(m_handle, "Ex_F_RRastreabilidadeSinteseDesossa"));
    }
    ~Library() { dlclose(m_handle); }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    DBSyncXEFunction dbSyncXE = nullptr;
    SetEmpresaFunction setEmpresa = nullptr;
    LibExitFunction libExit = nullptr;
    ReportExportFunction reportExport = nullptr;

private:
    void *m_handle;
};

class HostLibrary : public ::testing::Test {
protected:
    HostLibrary()
    {
        // Keep the user's own settings file out of the test.
        setenv("XDG_CONFIG_HOME", m_config.path().toUtf8().constData(), 1);
        setenv("SINTESE_ROLE_PASSWORD", TestDatabase::kRolePassword.toUtf8().constData(), 1);
    }
    ~HostLibrary() override { unsetenv("SINTESE_ROLE_PASSWORD"); }

    QByteArray block(const QString &password) const
    {
        return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=12\r\n")
            .arg(m_database.path(), TestDatabase::kUser, password)
            .toLatin1();
    }

    // The message of what the call raised, or "" when it raised nothing.
    template <typename Call> static std::string errorOf(Call call)
    {
        try {
            call();
        } catch (const std::exception &error) {
            return error.what();
        }
        return {};
    }

    QTemporaryDir m_config;
    TestDatabase m_database { session::databaseContractDdl() };
};

TEST_F(HostLibrary, ConnectsSetsTheCompanyAndExits)
{
    Library library;
    ASSERT_NE(library.dbSyncXE, nullptr);
    EXPECT_EQ(errorOf([&] { library.dbSyncXE(nullptr, nullptr, block(TestDatabase::kPassword).constData()); }), "");
    EXPECT_EQ(errorOf([&] { library.setEmpresa(7); }), "");
    EXPECT_EQ(errorOf([&] { library.libExit(); }), "");

    const std::string afterExit = errorOf([&] { library.setEmpresa(7); });
    EXPECT_NE(afterExit.find("LibExit"), std::string::npos) << afterExit;
}

TEST_F(HostLibrary, HandsTheDatabaseErrorsToTheHost)
{
    Library library;
    const std::string wrongPassword
        = errorOf([&] { library.dbSyncXE(nullptr, nullptr, block(QStringLiteral("s3cr3t")).constData()); });
    EXPECT_EQ(wrongPassword, "ORA-01017: invalid username/password; logon denied");

    setenv("SINTESE_ROLE_PASSWORD", "wrong-role-secret", 1);
    const std::string wrongRole
        = errorOf([&] { library.dbSyncXE(nullptr, nullptr, block(TestDatabase::kPassword).constData()); });
    EXPECT_EQ(wrongRole, "ORA-01979: missing or invalid password for role 'ORBEX_USER'");
    EXPECT_EQ(wrongRole.find("wrong-role-secret"), std::string::npos);

    EXPECT_EQ(errorOf([&] { library.dbSyncXE(nullptr, nullptr, nullptr); }),
        "ORA-12154: TNS:could not resolve the connect identifier specified");
    library.libExit();
}

// Beyond not crashing, a leak in a load and unload cycle is caught only by
// the sanitizer build (the asan preset), whose leak check fails the run at exit.
TEST_F(HostLibrary, LoadsAndUnloadsRepeatedly)
{
    for (int round = 0; round < 100; ++round) {
        Library library;
        library.dbSyncXE(nullptr, nullptr, block(TestDatabase::kPassword).constData());
        library.libExit();
    }
}

// The report window the library shows, found as the host's own code would
// find it: among the application's top-level windows, by its caption.
QWidget *shownReportWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Rastreabilidade Sintese da Desossa"))
            return window;
    }
    return nullptr;
}

// The ERP's whole cycle with a modeless report: the window outlives the
// export's call, closing it releases it and leaves the host's loop alone,
// and nothing is left behind after unloading (the sanitizer build checks).
TEST_F(HostLibrary, OpensAModelessReportAndUnloadsCleanlyAfterItCloses)
{
    for (int round = 0; round < 50; ++round) {
        Library library;
        ASSERT_NE(library.reportExport, nullptr);
        library.dbSyncXE(nullptr, nullptr, block(TestDatabase::kPassword).constData());
        EXPECT_EQ(errorOf([&] { library.reportExport(nullptr, 0); }), "");
        QWidget *window = shownReportWindow();
        ASSERT_NE(window, nullptr) << "round " << round;
        EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shownReportWindow(), nullptr);
        library.libExit();
    }
}

} // namespace
