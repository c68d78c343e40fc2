// The tyre catalogue of one condition dialog: the list of the tyres that fit
// the case's vehicle (c_KVRRMREI_LIST), loaded on first use and never twice,
// the search that turns a typed tyre designation into a catalogue tyre, and
// a tyre's display text.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "tables/kvrrmrei.h"
#include "valuation/c_reifenliste.h"

struct t_NdKVRRKAKT;

class c_ReifenKatalog {
 public:
  explicit c_ReifenKatalog(t_NdKVRRKAKT* root) : m_root(root) {}

  // RC_PARAM without a case; RC_OK when the list exists already (whatever
  // its first load gave); else the list is made: RC_OK when it loaded,
  // RC_NOMEM otherwise.
  RC Kx_Laden();
  // The first tyre in list order whose size begins with the typed text, or
  // whose size the text begins with and whose kind follows it (a load and
  // speed index such as "91V" may stand between); case is ignored. Null when
  // none fits or the list cannot be loaded. The placeholder at index 0 wins
  // whenever the text begins its own text.
  t_KVRRMREI* Kx_SucheGroesse(const String& text);
  // The tyre of the entry at the list index; the tyre whose number is the
  // key; both null without list or entry.
  t_KVRRMREI* Kx_GetReifen(std::int32_t index) const;
  t_KVRRMREI* Kx_FindeEintrag(std::int32_t number) const;
  // The number of entries (0 without list); the list index of a tyre
  // record of the list (-1 without list or when it is not one).
  std::int32_t Kx_Anzahl() const;
  std::int32_t Kx_Index(const t_KVRRMREI* tyre) const;

 private:
  std::unique_ptr<c_KVRRMREI_LIST> m_list;
  t_NdKVRRKAKT* m_root;
};

// The tyre's size; with a kind, followed by a blank, the kind, a blank and
// the load index with the speed index ("205/55 R16 Sommer 91V"; a missing
// load index, -1, leaves the number out). Empty for a null record.
String Kx_ReifenText(const t_KVRRMREI* tyre);
