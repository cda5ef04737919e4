#include "platform/report/viewer/screengeneration.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace report {
namespace {

// Unwinds the report's generation from the page callback. It is no error,
// so it derives from nothing that an error handler on the way would catch.
struct Stopped { };

} // namespace

bool ScreenGeneration::run(Producer &producer)
{
    const QScopedValueRollback<bool> running(m_running, true);
    Producer::PrintOptions options;
    options.pageGenerated = [this](int /*pageNumber*/) { letEventsThrough(); };
    try {
        producer.print(pages, options);
    } catch (const Stopped &) {
        return false;
    }
    return true;
}

void ScreenGeneration::letEventsThrough() const
{
    QCoreApplication::processEvents();
    if (m_stopRequested)
        throw Stopped();
}

} // namespace report
