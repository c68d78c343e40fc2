// The earlier residual-value forecasts of the logged-on user: the newest
// first, at most eight, each a private copy of the case (never locked, never
// saved as a case) and the request options of its run. Kept in the
// application-parameter store (application "NVX ", group "PROGNOSEN"): the
// case as exchange text under "AZ <n>_<k>", the options as text under
// "Prog <n>_<k>", in pieces of 3690 characters.
//
// A save writes the whole list in one transaction of the store: it lands
// whole or not at all, and a failed save is returned, never dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "vehicle/kx_nvxvorgabe.h"

struct t_NdKVRRKAKT;
class utc_ApplParameter;

// Conversion of a case tree to and from the exchange format's memory form,
// which the exchange subsystem provides. Until the program wires it, loading
// and saving report the missing wiring and keep nothing.
struct t_NvxAzText {
  RC (*exportAz)(const t_NdKVRRKAKT* tree, std::string* text);
  RC (*importAz)(const std::string& text, t_NdKVRRKAKT** tree);
};
void Kx_SetNvxAzText(const t_NvxAzText& seam);

class c_NvxAltPrognose {
 public:
  c_NvxAltPrognose() = default;
  ~c_NvxAltPrognose();
  c_NvxAltPrognose(const c_NvxAltPrognose&) = delete;
  c_NvxAltPrognose& operator=(const c_NvxAltPrognose&) = delete;

  t_NdKVRRKAKT* tree = nullptr;  // owned
  c_KX_Nvx_Vorgabe options;
};

class c_PreviousNVX {
 public:
  static constexpr std::size_t kMax = 8;
  static constexpr std::size_t kPiece = 3690;

  // Loads the stored list of the user from the customer database (nothing
  // when `skip`, the Ctrl key held at opening).
  c_PreviousNVX(std::int32_t dbId, std::int16_t user, bool skip);
  c_PreviousNVX(const c_PreviousNVX&) = delete;
  c_PreviousNVX& operator=(const c_PreviousNVX&) = delete;

  // The newest entry becomes a copy of the case (the caller keeps its tree)
  // with a copy of the options; the oldest beyond eight is dropped.
  RC Add(const t_NdKVRRKAKT* tree, const c_KX_Nvx_Vorgabe& options);
  // Writes the whole list; RC_OK, or the failure (nothing of it stored).
  RC Save();

  std::size_t Anzahl() const { return entries_.size(); }
  const c_NvxAltPrognose* Eintrag(std::size_t i) const { return i < entries_.size() ? entries_[i].get() : nullptr; }
  // "<position + 1>:" and the vehicle part of the case's caption line.
  std::string Text(std::size_t i) const;
  const c_NvxAltPrognose* Aktuell() const { return entries_.empty() ? nullptr : entries_.front().get(); }
  RC LadeErgebnis() const { return loaded_; }

  // Whether a stored case is still current: built in the reference data's
  // release year, or the year before until March.
  static bool Kx_IsPrognoseGueltig(const t_NdKVRRKAKT* tree, int releaseYear, int releaseMonth);
  static std::string Kx_ZeilenText(std::size_t n, const t_NdKVRRKAKT* tree);
  static bool Kx_SchreibeParameter(utc_ApplParameter& p, const std::string& text, const std::string& key);
  static bool Kx_LeseParameter(utc_ApplParameter& p, std::string* text, const std::string& key);

 private:
  RC SqlRead();

  std::int32_t db_;
  std::int16_t user_;
  std::vector<std::unique_ptr<c_NvxAltPrognose>> entries_;
  RC loaded_ = RC_OK;
};
