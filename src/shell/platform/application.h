#pragma once

class QApplication;

namespace bitloom {

// The application-wide settings of the editor, applied right after the QApplication is
// constructed. The program, its tests and its benchmarks all start through here.
void configureApplication(QApplication &application);

} // namespace bitloom
