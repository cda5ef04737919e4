/*
 * Registers a test environment during static initialisation. It creates one QGuiApplication before
 * the first test and destroys it after the last, on the offscreen platform unless QT_QPA_PLATFORM
 * already names one.
 */
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fonts, images and paint devices need a QGuiApplication for the whole run.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }

    void TearDown() override { m_application.reset(); }

private:
    // The name, the argument vector and the count are members because QGuiApplication keeps
    // references to argc and argv, which must stay valid while it lives.
    char m_name[16] = "sintese-testes";
    char *m_argv[2] = { m_name, nullptr };
    int m_argc = 1;
    std::unique_ptr<QGuiApplication> m_application;
};

[[maybe_unused]] ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
