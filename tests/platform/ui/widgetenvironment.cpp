#include "platform/ui/libraryapplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Windows need the library's application object for the whole run, off
// screen unless the run asks for a display.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<ui::LibraryApplication>();
    }

    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<ui::LibraryApplication> m_application;
};

[[maybe_unused]] ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

} // namespace
