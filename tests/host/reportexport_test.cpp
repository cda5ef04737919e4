// The report export inside the process: the clock check of a modal window,
// modeless windows that live on their own, and LibExit releasing those left
// open.

#include "host/librarylifecycle.h"
#include "host/reportexport.h"
#include "platform/sys/datetimeserial.h"
#include "platform/ui/messagebox.h"
#include "reports/U_RRastreabilidadeSinteseDesossa.h"
#include "session/U_Global_Library.h"
#include "session/databasecontract.h"
#include "testdatabase.h"
#include "widgettesting.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace host {
namespace {

using reports::TF_RRastreabilidadeSinteseDesossa;

// Three hours in seconds, 10800. The tests place offsets one minute inside and one minute outside
// this limit.
constexpr qint64 kThreeHours = 3 * 60 * 60;

// The date is fixed so that only the time of day differs between the two serials. A pair that
// looks like it crosses midnight is therefore really 21 hours apart.
double serial(const QTime &time)
{
    return sys::toDateTimeSerial(QDateTime(QDate(2026, 3, 16), time));
}

// Exactly three hours apart agrees in either direction, and one second more does not. 23:00
// against 02:00 on the same date is 21 hours apart, so it fails.
TEST(ClocksAgree, UpToThreeHoursEitherWay)
{
    struct Case {
        QTime servidor;
        QTime local;
        bool agree;
    };
    const Case cases[] = {
        { QTime(10, 0), QTime(10, 0), true },
        { QTime(10, 0), QTime(13, 0), true },
        { QTime(10, 0), QTime(13, 0, 1), false },
        { QTime(13, 0), QTime(10, 0), true },
        { QTime(13, 0, 1), QTime(10, 0), false },
        { QTime(23, 0), QTime(2, 0), false },
    };
    for (const Case &clocks : cases) {
        EXPECT_EQ(clocksAgree(serial(clocks.servidor), serial(clocks.local)), clocks.agree)
            << clocks.servidor.toString().toStdString() << " / " << clocks.local.toString().toStdString();
    }
}

class ReportExport : public ::testing::Test {
protected:
    // The environment is set before startLibrary so that the library finds the temporary config
    // directory and the role password. The connection is opened last.
    ReportExport()
    {
        setenv("XDG_CONFIG_HOME", m_config.path().toUtf8().constData(), 1);
        setenv("SINTESE_ROLE_PASSWORD", TestDatabase::kRolePassword.toUtf8().constData(), 1);
        startLibrary();
        const QString block = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n")
                                  .arg(m_database.path(), TestDatabase::kUser, TestDatabase::kPassword);
        connectWithParameterBlock(block.toLatin1().constData());
    }
    ~ReportExport() override
    {
        unloadLibrary();
        unsetenv("SINTESE_ROLE_PASSWORD");
    }

    // The server reads its clock's offset when a session opens.
    void serverAheadBy(qint64 seconds)
    {
        m_database.setClockOffsetSeconds(seconds);
        session::Global_Library->DBXConnection.close();
        session::Global_Library->DBXConnection.open();
    }

    // Opens a modal report window and closes it as soon as it is shown;
    // returns whether it was.
    bool openModalAndClose()
    {
        bool shown = false;
        QTimer closer;
        closer.setSingleShot(true);
        // A zero-delay timer fires only once an event loop runs. If the report window is the
        // active modal widget, the handler marks it shown and closes it, which ends the modal run.
        // If no modal loop starts, openReportWindow returns before the timer fires and shown stays
        // false.
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            auto *window = qobject_cast<TF_RRastreabilidadeSinteseDesossa *>(QApplication::activeModalWidget());
            if (window == nullptr)
                return;
            shown = true;
            window->close();
        });
        closer.start(0);
        openReportWindow(true);
        return shown;
    }

    static std::vector<TF_RRastreabilidadeSinteseDesossa *> visibleReportWindows()
    {
        std::vector<TF_RRastreabilidadeSinteseDesossa *> windows;
        for (QWidget *topLevel : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TF_RRastreabilidadeSinteseDesossa *>(topLevel);
            if (window != nullptr && window->isVisible())
                windows.push_back(window);
        }
        return windows;
    }

    // Flushes deferred deletes so that windows destroyed on close are gone now and their QPointers
    // read null.
    static void releaseClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir m_config;
    TestDatabase m_database { session::databaseContractDdl() };
    std::vector<QString> warnings;
    // Replaces the message box for the fixture's lifetime and restores it on destruction. Each
    // message must be a warning, and its text is kept for comparison.
    QScopedValueRollback<ui::MessageBox> messages { ui::messageBox(),
        [this](QWidget *, ui::MessageKind kind, const QString &message) {
            EXPECT_EQ(kind, ui::MessageKind::Warning);
            warnings.push_back(message);
        } };
    test::ErrorBoxRecorder errors;
};

TEST_F(ReportExport, AModalWindowOpensWithinThreeHoursAndIsDestroyedWhenClosed)
{
    // Offsets one minute inside the limit, in both directions, must open the window with no
    // warning, and after closing it the global pointer must be null.
    for (const qint64 offset : { kThreeHours - 60, -(kThreeHours - 60) }) {
        serverAheadBy(offset);
        EXPECT_TRUE(openModalAndClose()) << offset;
        EXPECT_TRUE(warnings.empty());
        EXPECT_TRUE(reports::F_RRastreabilidadeSinteseDesossa.isNull());
    }
    EXPECT_TRUE(errors.shown().empty());
}

TEST_F(ReportExport, AModalWindowPastThreeHoursIsNeverShown)
{
    // Offsets one minute beyond the limit must show exactly one warning and no window.
    for (const qint64 offset : { kThreeHours + 60, -(kThreeHours + 60) }) {
        serverAheadBy(offset);
        warnings.clear();
        EXPECT_FALSE(openModalAndClose()) << offset;
        EXPECT_EQ(warnings, std::vector<QString>({ "Data/hora do servidor é muito diferente do computador local." }));
        EXPECT_TRUE(reports::F_RRastreabilidadeSinteseDesossa.isNull());
    }
}

TEST_F(ReportExport, ModelessWindowsOpenWhateverTheClocksAndLiveOnTheirOwn)
{
    // The server is fifteen hours ahead, yet modeless windows open anyway. Each call makes a new
    // window, and the global pointer follows the latest one.
    serverAheadBy(5 * kThreeHours);
    openReportWindow(false);
    const QPointer<TF_RRastreabilidadeSinteseDesossa> first = reports::F_RRastreabilidadeSinteseDesossa;
    openReportWindow(false);
    const QPointer<TF_RRastreabilidadeSinteseDesossa> second = reports::F_RRastreabilidadeSinteseDesossa;
    EXPECT_EQ(visibleReportWindows().size(), 2u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(warnings.empty());

    // Closing the first window destroys only that window. finishLibrary then destroys the one
    // still open.
    first->close();
    releaseClosedWindows();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());

    finishLibrary();
    EXPECT_TRUE(second.isNull());
}

} // namespace
} // namespace host
