#pragma once

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Shows the About dialog gy, modeless (or brings the open one forward).
void ShowAbout(office::Environment& env);

} // namespace quvena::app
