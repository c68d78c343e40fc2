// The identification-number object of the case dialog (and of a remote
// identification): it asks the VIN service about a vehicle identification
// number, analyses the answer, keeps the answer with the case and restores
// it when the case is opened again, tells which vehicle of the answer the
// case's selection chose (remark 14 of the case), takes the equipment the
// answer fixes for that vehicle into the case and removes footnote-bound
// equipment.
//
// What always holds:
// - The answer object is the object's own copy of the service's answer or
//   of the answer restored from the case; without one there is no answer.
// - The changed flag says that the answer must be stored again (after a new
//   query, or after the dialog reset the identification). Only a store that
//   reached the database clears it, so a failed store is reported and tried
//   again at the next save.
// - The footnote list holds the footnote-bound equipment codes of the model
//   that the last CheckFussnoten read; each call starts it afresh, so codes
//   of an earlier vehicle never remove equipment of the current one.
// - Read work runs in the caller's transaction or in a level-1 transaction
//   of its own that is always aborted; SaveVINData stores in the caller's
//   transaction (the case's save) or in a level-3 transaction of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/net/net_vinanswer.h"
#include "vehicle/fzkeys.h"
#include "vehicle/fzvinana.h"

class Window;
class c_FZAUSW_VINRequest;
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

// Seam to the E-code conversion of older data releases (the key conversion
// of the exchange part): converts the 15-digit E-code text in place; true
// when it could look (the text then holds the converted or unchanged code).
// Unwired, an answer's E-codes stay as the service sent them and the
// missing conversion is reported once.
using vin_ECodeMigration = bool (*)(std::string* eCode);
vin_ECodeMigration vin_SetECodeMigration(vin_ECodeMigration migration);

// "Tolerant" of section "VINBEHAVE" of the main INI file: an answer whose
// vehicles carry no valuation key is still used when it is on. Read anew at
// each use; a missing entry reads as off.
bool vin_CfgTolerant();

class c_kxidn_VINECode {
 public:
  struct t_Footnote {
    std::int32_t code;  // equipment code
    char usage;         // MSFN_FN_VERWEND
  };

  c_kxidn_VINECode();
  // For a case: with a case number the stored answer is restored at once.
  c_kxidn_VINECode(const char* az, t_NdKVRRKAKT* tree, Window* owner);
  ~c_kxidn_VINECode();
  c_kxidn_VINECode(const c_kxidn_VINECode&) = delete;
  c_kxidn_VINECode& operator=(const c_kxidn_VINECode&) = delete;

  // Restores the case's stored answer (none when there is none or it cannot
  // be read) and initialises from it: the result of Init, or the code of a
  // failed transaction start.
  RC LoadData(const char* az, t_NdKVRRKAKT* tree, std::int32_t* taId);
  // Analyses the answer (none: only the chosen vehicle is read back from the
  // case's remark 14). 0, or RC_FAIL when an answer was given that cannot
  // be used.
  RC Init(t_NdKVRRKAKT* tree, const NetVinAnswer* answer, std::int32_t* taId);
  // Asks the service about the number for the case. True when the service
  // answered with vehicles this program can use; the answer is then the
  // object's (to be stored with the case). False leaves the object as it
  // was, with GetErrorText and GetErrorCode: the service's fault (1001 to
  // 1029, already shown to an interactive user), or 0 for an answer that
  // names no vehicle this program can use.
  bool CheckVIN(const char* az, const char* vin, Window* owner);
  // Off: service faults are not shown, only returned (remote and batch use).
  void SetInteractive(bool on) { m_interactive = on; }
  // Converts the E-codes of the answer's vehicles: 0 when at least one
  // changed, RC_CANCEL otherwise (also for no answer).
  static RC MigrateAnswerECodes(NetVinAnswer* answer);

  // The vehicle of the answer that the selection key names: the first
  // vehicle with a valuation key of the key's shown kind, make, shown main
  // type and sub type; 0 when none.
  void ChooseVehicle(const t_SelectKeyParts& key);
  // An equipment element of the answer (text 1 the code, text 2 the maker's
  // option code, text 3 the name, text 4 the indices of the vehicles it
  // applies to, "1,2"; empty: all) applies to the chosen vehicle.
  bool IsForChosenVehicle(const NetVinEquipment& element) const;
  // The vehicles of the answer (indices into the analysis's vehicles) with
  // a valuation key: the vehicles the case may take.
  std::vector<std::int16_t> OfferedVehicles() const;
  // The vehicle the case takes (an index of OfferedVehicles); others are
  // ignored.
  void ChooseOffered(std::int16_t index);
  bool HasAnswerData() const { return m_answer != nullptr && !m_analysis.Vehicles().empty(); }
  bool HasFixedEquipmentText(const std::string& text) const;
  bool HasFixedEquipmentCode(std::int32_t code) const;
  // The selection the answer gives: the first valuation key of the chosen
  // vehicle (kind, make, main type, sub type), the build year of the
  // analysis and the vehicle's 15-digit E-code. False without answer data.
  bool GetSelection(t_SelectKeyParts* key, std::string* eCode) const;
  // The answer's outside colours into the case's free colour text
  // (KAFH_FARBE_FREI, 30 characters), and its paint names of kinds PM and PF
  // into the model name and the remark of the vehicle data (KAVE_UT_BENN_F,
  // 60; KAVE_VV_UNF_BEM, 100); each only when the answer names one.
  void CopyColourToCase(t_NdKVRRKAKT* tree) const;
  void CopyTextsToCase(t_NdKVRRKAKT* tree) const;
  // Whether the dialog may offer the query: the query is switched on for
  // the program and key "VIN" of section "WHC" of the remote-call INI file
  // (default "1") begins with "1".
  bool IsVINQueryAllowed() const;
  // Shows what the service answered (nothing without answer data).
  void ShowVINInfo(Window* owner) const;

  // Takes the equipment the answer fixes for the chosen vehicle into the
  // case (not codes it holds already, not codes bound to "M" footnotes of
  // the model) and keeps the chosen vehicle in remark 14. True.
  bool FillAV(t_NdKVRRKAKT* tree, const t_SelectKeyParts& key);
  // The footnote model of the selection key with the analysis's build year.
  t_FootnoteModel FootnoteModelOf(const t_SelectKeyParts& key) const;
  // The footnote statement of a model: footnotes of usage other than blank,
  // or only of usage "M" (direct and through footnote groups).
  static std::string FootnoteQuery(const t_FootnoteModel& model, bool usageMOnly);
  // Reads the model's footnotes into the list (emptied first), then removes
  // from the case, for each footnote of usage "M", the first equipment row
  // with its code. 0, or the code of the failed start or read (then nothing
  // is removed).
  RC CheckFussnoten(t_NdKVRRKAKT* tree, const t_FootnoteModel& model);

  // Forgets the answer, its analysis and the footnotes read.
  void ResetVINData();
  // Stores the answer with the case in the caller's transaction (taId not
  // null) or a level-3 transaction of its own: the answer when there is
  // one, the removal of the stored one when the identification was reset.
  // 0, or the code of the failed start, store or commit (the changed flag
  // then stays set). In the caller's transaction the flag stays set until
  // the caller reports its commit with SetSaved.
  RC SaveVINData(const char* az, std::int32_t* taId);
  bool IsChanged() const { return m_bChanged != 0; }
  void SetChanged() { m_bChanged = 1; }
  void SetSaved() { m_bChanged = 0; }

  const std::vector<t_Footnote>& GetFootnotes() const { return m_footnotes; }
  const NetVinAnswer* GetAnswer() const { return m_answer.get(); }
  const c_FZAUSW_VINAnalyze& GetAnalysis() const { return m_analysis; }
  std::int16_t GetChosenVehicle() const { return m_chosen; }
  const std::string& GetChosenVehicleText() const { return m_chosenText; }
  std::int32_t GetErrorCode() const { return m_errorCode; }
  const std::string& GetErrorText() const { return m_errorText; }

 private:
  // Analyses the object's answer; true when it can be used.
  bool Analyse();
  void SetChosen(std::int16_t index);

  std::unique_ptr<NetVinAnswer> m_answer;
  c_FZAUSW_VINAnalyze m_analysis;
  std::string m_chosenText = ",0,";
  std::vector<t_Footnote> m_footnotes;
  t_NdKVRRKAKT* m_tree = nullptr;
  std::int16_t m_chosen = 0;
  std::uint8_t m_bChanged = 0;
  bool m_interactive = true;
  Window* m_owner = nullptr;
  std::int32_t m_errorCode = 0;
  std::string m_errorText;
};

// The case handle's save hook (c_Az::SetSaveWith): stores the answer of the
// identification-number object given as context in the case's transaction.
RC vin_SaveWithCase(void* vinECode, const char* az, std::int32_t* taId);
