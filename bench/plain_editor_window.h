#pragma once

#include <QMainWindow>

// The yardstick of the editor's start: what the editor's window shows when it opens, built the
// plain Qt way from Qt's own widgets and with nothing behind them. The same geometry, texts,
// fonts and pixel sizes, icon sizes and enabled states as the editor's window, and its About
// box made at start and kept hidden.
class PlainEditorWindow : public QMainWindow {
public:
    PlainEditorWindow();
};
