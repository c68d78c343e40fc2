// Modal message boxes and event processing as the base library needs them.
//
// With a running GUI application these are real modal boxes; without one
// (headless runs, "-StopGUI", tests) the box text goes to standard error and
// the box answers with its safe choice (OK, Cancel or No), so that no headless
// run ever blocks on a box nobody can see. In test mode, scripted answers
// replace the user before either.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Window;

enum class BoxKind { Info, Error, Warning, Query };

// Style words and answers as the program uses them:
// 16 OK (1), 32 OK and Cancel (1, 0), 64 Yes and No (2, 3),
// 128 Yes, No and Cancel (2, 3, 0), 256 Retry and Cancel (4, 0).
constexpr std::uint16_t BOX_OK = 16;
constexpr std::uint16_t BOX_OK_CANCEL = 32;
constexpr std::uint16_t BOX_YES_NO = 64;
constexpr std::uint16_t BOX_YES_NO_CANCEL = 128;
constexpr std::uint16_t BOX_RETRY_CANCEL = 256;
// Presentation bits that may come with a style word: the default button
// (the one Return presses): 512 OK, 1024 Cancel, 2048 Retry, 4096 Yes, 8192 No.
// Without one the first button is the default. 16384 is passed through unused.
constexpr std::uint16_t BOX_DEF_OK = 512;
constexpr std::uint16_t BOX_DEF_CANCEL = 1024;
constexpr std::uint16_t BOX_DEF_RETRY = 2048;
constexpr std::uint16_t BOX_DEF_YES = 4096;
constexpr std::uint16_t BOX_DEF_NO = 8192;

constexpr std::int16_t BOXRET_CANCEL = 0;
constexpr std::int16_t BOXRET_OK = 1;
constexpr std::int16_t BOXRET_YES = 2;
constexpr std::int16_t BOXRET_NO = 3;
constexpr std::int16_t BOXRET_RETRY = 4;

// Shows a box with a Windows-1252 title and text; returns the answer.
std::int16_t ui_ShowBox(BoxKind kind, std::uint16_t style, const std::string& title,
                        const std::string& text);
// The same over a parent window (null: none).
std::int16_t ui_ShowBox(Window* parent, BoxKind kind, std::uint16_t style, const std::string& title,
                        const std::string& text);

// True while a GUI application object exists and boxes are shown on screen.
bool ui_HasGui();

// Lets the event loop handle pending events (no-op without a GUI).
void ui_ProcessPendingEvents();

// Test mode: each box takes the next scripted answer instead of asking
// anyone. An answer that the box's buttons cannot give is reported on
// standard error and the box answers its safe choice.
void ui_ScriptBoxAnswer(std::int16_t answer);
void ui_ClearBoxScript();
std::size_t ui_ScriptedAnswersLeft();

// Every box asked for since the last clear, in order.
struct ui_BoxRecord {
  BoxKind kind;
  std::uint16_t style;
  std::string title;
  std::string text;
  std::int16_t answer;
};
const std::vector<ui_BoxRecord>& ui_BoxLog();
void ui_ClearBoxLog();

// Presses the button of the answer on the modal box shown now (from a timer
// or a posted event while the box runs); false without such a box or button.
bool ui_AnswerActiveBox(std::int16_t answer);
