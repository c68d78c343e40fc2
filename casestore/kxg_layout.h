// Run-time layout of dialogs (moving and aligning controls by their ids), the
// required fields that are coloured and checked before a dialog is left, and
// the columns of a list's column-header bar. Every control operation works on
// the dialog's control list and does nothing for an id the list does not know.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/tools/tl_list.h"
#include "platform/ui/ui_types.h"

class Window;
class utc_ControlList;
class utc_SortButtonBar;
struct Ut_AzSpaltenDef;

void Kxg_VerschiebeControl(utc_ControlList* list, const Point& offset, std::uint16_t id);
void Kxg_VerschiebeControls(utc_ControlList* list, const Point& offset, std::initializer_list<std::uint16_t> ids);
// The ids of an array that ends with 0.
void Kxg_VerschiebeControlListe(utc_ControlList* list, const Point& offset, const std::uint16_t* ids);
// Control a takes the position of control b.
void Kxg_PlatziereControl(utc_ControlList* list, std::uint16_t a, std::uint16_t b);
void Kxg_GleicheZeile(utc_ControlList* list, std::uint16_t ref, std::uint16_t id);
void Kxg_GleicheSpalte(utc_ControlList* list, std::uint16_t ref, std::uint16_t id);
void Kxg_RechtsBuendig(utc_ControlList* list, std::uint16_t ref, std::uint16_t id);
void Kxg_ZentriereIn(utc_ControlList* list, const Window* window, std::uint16_t id);
void Kxg_GleicheZeileN(utc_ControlList* list, std::uint16_t ref, std::initializer_list<std::uint16_t> ids);
void Kxg_GleicheSpalteN(utc_ControlList* list, std::uint16_t ref, std::initializer_list<std::uint16_t> ids);
void Kxg_RechtsBuendigN(utc_ControlList* list, std::uint16_t ref, std::initializer_list<std::uint16_t> ids);
void Kxg_ZentriereInN(utc_ControlList* list, const Window* window, std::initializer_list<std::uint16_t> ids);
// Orders the controls by falling x and spreads them evenly between the
// first and the last (more than two controls).
void Kxg_VerteileControls(utc_ControlList* list, std::uint16_t first, std::initializer_list<std::uint16_t> ids);
// Moves every control (id below 256) at or below the point's y.
void Kxg_OrdneControlsAn(utc_ControlList* list, const Point& topLeft, const Point& offset);
// Moves every control (id below 256) whose position lies in the rectangle.
void Kxg_VerschiebeBereich(utc_ControlList* list, const Point& topLeft, const Point& offset, const Size& size);

// The required fields of a dialog: controls in the order added.
struct Kxg_Pflichtfelder {
  explicit Kxg_Pflichtfelder(utc_ControlList* controls) : list(controls) {}
  utc_ControlList* list;
  List fields;
};
void Kxg_PflichtfelderSetzen(Kxg_Pflichtfelder* set, std::initializer_list<std::uint16_t> ids);
void Kxg_PflichtfelderLoeschen(Kxg_Pflichtfelder* set);
// The id of the first required control without text (after an error box
// 4400/139 naming its label), or 0.
std::uint16_t Kxg_PruefePflichtfelder(Kxg_Pflichtfelder* set);

// ---- the columns of a list's column-header bar ----------------------------------

// Appends the definitions (up to the one with id 0) to the bar's columns in
// rising position: id, title from the resource texts, width, marker (the
// bar's up flag) and visible flag. Equal positions come in either order.
void kxg_InitLbSpalten(utc_SortButtonBar* bar, const Ut_AzSpaltenDef* defs);
// Reads width, visible flag, marker and 1-based place in the bar's current
// column order back into each definition the bar has a column for.
void kxg_LeseLbSpalten(utc_SortButtonBar* bar, Ut_AzSpaltenDef* defs);
