// Modal message boxes and event processing as the base library needs them.
//
// With a running GUI application these are real modal boxes; without one
// (headless runs, "-StopGUI", tests) the box text goes to standard error and
// the box answers with its safe choice (OK, Cancel or No), so that no headless
// run ever blocks on a box nobody can see.
#pragma once

#include <cstdint>
#include <string>

enum class BoxKind { Info, Error, Warning, Query };

// Style words and answers as the program uses them:
// 16 OK (1), 32 OK and Cancel (1, 0), 64 Yes and No (2, 3),
// 128 Yes, No and Cancel (2, 3, 0), 256 Retry and Cancel (4, 0).
constexpr std::uint16_t BOX_OK = 16;
constexpr std::uint16_t BOX_OK_CANCEL = 32;
constexpr std::uint16_t BOX_YES_NO = 64;
constexpr std::uint16_t BOX_YES_NO_CANCEL = 128;
constexpr std::uint16_t BOX_RETRY_CANCEL = 256;

constexpr std::int16_t BOXRET_CANCEL = 0;
constexpr std::int16_t BOXRET_OK = 1;
constexpr std::int16_t BOXRET_YES = 2;
constexpr std::int16_t BOXRET_NO = 3;
constexpr std::int16_t BOXRET_RETRY = 4;

// Shows a box with a Windows-1252 title and text; returns the answer.
std::int16_t ui_ShowBox(BoxKind kind, std::uint16_t style, const std::string& title,
                        const std::string& text);

// True while a GUI application object exists and boxes are shown on screen.
bool ui_HasGui();

// Lets the event loop handle pending events (no-op without a GUI).
void ui_ProcessPendingEvents();
