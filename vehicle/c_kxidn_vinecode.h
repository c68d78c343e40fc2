// The identification-number object of the case dialog: the footnote check
// of the selected vehicle against the case's equipment, and the storing of
// the identification-number answer with the case.
//
// The changed flag says that the answer must be stored again; only a store
// that reached the database (written and committed) clears it, so a failed
// store is reported and tried again at the next save.
//
// The footnote list holds the footnote-bound equipment codes of the model
// that the last CheckFussnoten read; each call starts it afresh, so codes
// of an earlier vehicle never remove equipment of the current one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// The model of the footnote tables: catalogue kind, make, catalogue main
// type, sub type and the build year as stored (3000 minus the year).
struct t_FootnoteModel {
  std::int16_t kind = 0;
  std::int16_t make = 0;
  std::int16_t mainType = 0;
  std::int16_t subType = 0;
  std::int16_t buildYear = 0;
};

class c_kxidn_VINECode {
 public:
  struct t_Footnote {
    std::int32_t code;  // equipment code
    char usage;         // MSFN_FN_VERWEND
  };

  // The footnote statement of a model: footnotes of usage other than blank,
  // or only of usage "M" (direct and through footnote groups).
  static std::string FootnoteQuery(const t_FootnoteModel& model, bool usageMOnly);

  // Reads the model's footnotes into the list (emptied first), then removes
  // from the case, for each footnote of usage "M", the first equipment row
  // with its code. 0, or the code of the failed start or read (then nothing
  // is removed).
  RC CheckFussnoten(t_NdKVRRKAKT* tree, const t_FootnoteModel& model);
  // Forgets the footnotes read.
  void ResetVINData() { m_footnotes.clear(); }
  // Stores the answer with the case in the caller's transaction (taId not
  // null) or a level-3 transaction of its own: 0, or the code of the failed
  // start, store or commit (the changed flag then stays set).
  RC SaveVINData(const char* az, std::int32_t* taId);
  bool IsChanged() const { return m_bChanged != 0; }
  void SetChanged() { m_bChanged = 1; }
  const std::vector<t_Footnote>& GetFootnotes() const { return m_footnotes; }

 private:
  std::vector<t_Footnote> m_footnotes;
  std::uint8_t m_bChanged = 0;
};
