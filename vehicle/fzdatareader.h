// The data reader of the step-by-step identification: the level lists
// (kinds, makers, main types, sub types, variants) of the catalogue under
// the restrictions active now. Each statement is the level's template with
// the fragments of the restriction list; lists receive their rows in the
// reverse order of the statement (ascending, as the statements order
// descending). Results as the generic reader's (c_gemsqlreader.h).
//
// One reader serves the interactive identification (getInstance). Remote
// callers build readers of their own, so that their restrictions never
// change the interactive ones.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/ut_rc.h"
#include "vehicle/fzkeys.h"
#include "vehicle/fzrestrict.h"
#include "vehicle/fzrows.h"

class c_DataReader {
 public:
  // Reads the ISO code of the installation's country ("??" when unknown).
  c_DataReader();
  static c_DataReader* getInstance();
  static void freeInstance();

  c_RestrictionList& Restrictions() { return m_restrictions; }
  void setAllRestrictions(bool active) { m_restrictions.SetAllActive(active); }
  // Only the identification and E-code restrictions active, as a list
  // chain starts.
  void ResetRestrictions();

  RC local_sql_KVRRHHFA_Liste(std::deque<Ut_FZA_Struktur>* list);
  RC local_sql_KVRRHHHF_Liste(std::deque<Ut_HST_Struktur>* list, std::int8_t kind);
  RC local_sql_KVRRHTHT_Liste(std::deque<Ut_HT_Struktur>* list, std::int8_t kind, std::int16_t maker);
  RC local_sql_KVRRHTUT_Liste(std::deque<Ut_UT_Struktur>* list, std::int8_t kind, std::int16_t maker,
                              std::int16_t mainType);
  RC sql_KVRRHTUV_Liste(std::deque<Ut_UTV_Struktur>* list, std::int8_t kind, std::int16_t maker,
                        std::int16_t mainType, std::int16_t subType, bool ownTransaction);

  // The E-codes and containers a type-approval key leads to (a build year
  // from the construction time when above 0), in the statement's order.
  RC sql_KVRRMDKB_Liste(std::deque<Ut_KBA_KVRECODE_Struktur>* list, const char* kbaHst, const char* kbaTyp,
                        std::int16_t constructionTime, bool ownTransaction);
  const std::string& getIsoCountry() const { return m_iso; }
  // The valuation key of a construction variant in force at the
  // construction time: RC_OK with *key filled, RC_NOROW (key unchanged), or
  // the database's result. The container number goes in quoted.
  RC sql_getMAKey(c_KeyMa* key, int kind, int maker, int mainType, int subType, int variant,
                  const std::string& containerKey, std::int16_t constructionTime);
  // The container key (ISO country and number) of the construction variant
  // that matches a valuation key; RC_FAIL (3) for a key part not above 0.
  RC sql_getConKey(std::string* text, int kind, int maker, int mainType, int subType, int variant,
                   std::int16_t constructionTime, int fzaMa, int htMa, int utRefTx, bool ownTransaction);

  // The level statements as they would run now.
  std::string FzaStatement() const;
  std::string HstStatement(int kind) const;
  std::string HtStatement(int kind, int maker) const;
  std::string UtStatement(int kind, int maker, int mainType) const;
  std::string UtvStatement(int kind, int maker, int mainType, int subType) const;

 private:
  c_RestrictionList m_restrictions;
  std::string m_iso = "??";
};
