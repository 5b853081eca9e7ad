#pragma once

class QApplication;

namespace bitloom {

// The application-wide settings of the editor, applied right after the QApplication is
// constructed. The program, its tests and its benchmarks all start through here; only the
// program passes on whether the user named a style (-style), which then holds.
void configureApplication(QApplication &application, bool userChoseStyle = false);

} // namespace bitloom
