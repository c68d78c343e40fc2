// The type-approval key as an identification criterion (the key pair of
// toolkit/c_kba.h): its text form, its check against the type-approval
// register KVRRMDKB; and the type identifier (MSUT_TYPISIER), the criterion
// used in place of the key in France.
//
// The criterion's flags: c_Leadable's leading flag is the active flag (the
// user entered a key), its active flag the valid flag (the key is usable).
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "toolkit/c_kba.h"

// Clears both flags and keys and sets the keys; valid when both are complete.
void kba_SetKey(c_Kba* kba, const char* maker, const char* type);
// Parses "maker<sep>type" (any key separator) or seven characters without
// one; blanks are removed. RC_OK (valid; with dbTest also found in the
// register), RC_CANCEL (2) for no key or an incomplete one, or the
// register's result (RC_NOROW when it lacks the pair). An empty text
// leaves the key neither active nor valid and is RC_OK.
RC kba_SetKeyText(c_Kba* kba, const std::string& text, bool dbTest);
// RC_OK when both keys are complete, else RC_CANCEL.
RC kba_Check(const c_Kba& kba);
// RC_OK when the register has the pair, RC_NOROW when not, else the
// database's result. The keys go into the statement quoted.
RC kba_IsInDB(const c_Kba& kba);
// "maker/type" of a valid key, else empty.
std::string kba_GetKeyText(const c_Kba& kba);

class c_Typisier : public c_Leadable {
 public:
  explicit c_Typisier(const std::string& typisier = {});
  c_Typisier(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx);

  void Reset();
  // RC_FAIL (3) when all four keys are held already; else reads the
  // identifier by the keys (RC_OK makes it valid) and returns the read.
  RC SetKeys(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx);
  // RC_CANCEL (2) when the text is the held identifier or nothing was read;
  // else, with read, the keys all sub-types with the identifier share.
  RC SetTypisier(const std::string& text, bool active, bool read);
  // RC_OK with the keys when HasTypisier, else RC_FAIL (3).
  RC Kx_GetKeys(std::int16_t* fzaMa, std::int16_t* hst, std::int16_t* htMa, std::int16_t* utRefTx) const;
  std::string GetTypisier() const { return HasTypisier() ? m_typisier : std::string(); }
  bool HasTypisier() const { return IsValid() && !m_typisier.empty(); }
  RC Reread() { return ReadByTypisier(m_typisier, false); }

  RC ReadByKeys(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx);
  RC ReadByTypisier(const std::string& typisier, bool keysUntouched);

  std::int16_t m_fzaMa = -1, m_hst = -1, m_htMa = -1, m_utRefTx = -1;

 private:
  std::string m_typisier;
};
