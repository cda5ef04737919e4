#pragma once

namespace host {

// The report export's work: a new report window, owned by the library's
// application object, after one read of the server's clock. A modeless
// window is shown and left open (closing it releases it); a modal one is
// shown only when the clocks agree, and is destroyed before this returns.
void openReportWindow(bool modal);

// The tolerance between the server's clock and the workstation's, in days.
constexpr double kClockTolerance = 0.125;

// Whether the clocks, as date-time serials, are at most the tolerance
// apart, either way; exactly three hours still agree.
bool clocksAgree(double servidor, double local);

} // namespace host
