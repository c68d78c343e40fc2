// The E-code criterion: the supplier's 15-digit vehicle code of a case
// (kind 2, maker 3, main type 3, sub type 3, variant 4 digits) with its
// parts, the equipment it implies, its container key (two-letter country
// prefix and the variant map's 3-character container number) and the
// E-code of the case's repair part; and its check against the variant map
// KVRRMDUV.
//
// Flags (toolkit c_Leadable): the leading flag is the criterion's "chosen"
// flag (SetLeading), the active flag its "valid" flag (SetValid/IsValid).
// After BuildECode the E-code is the concatenation of the parts; after
// SetECode the parts are cut from the E-code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrhhav.h"
#include "toolkit/c_kba.h"

struct t_NdKVRRKAKT;

class c_KVRECode : public c_Leadable {
 public:
  c_KVRECode();
  c_KVRECode(const c_KVRECode& other);
  c_KVRECode& operator=(const c_KVRECode& other);
  ~c_KVRECode() override = default;

  // Not leading afterwards; the E-codes, parts, further texts, valid and
  // repair-code flags and both equipment lists are the other's.
  RC Assign(const c_KVRECode& other);

  // Sets the chosen flag; remembers that the criterion has led once.
  void SetLeading(bool leading) override;
  void SetValid(bool valid) { c_Leadable::SetActive(valid); }

  static void SplitECode(const std::string& code, std::string* kind, std::string* maker, std::string* mainType,
                         std::string* subType, std::string* variant);
  static void SplitECodeNumbers(const std::string& code, std::uint8_t* kind, std::int16_t* maker,
                                std::int16_t* mainType, std::int16_t* subType, std::int16_t* variant);
  static std::string MakeECodeText(int kind, int maker, int mainType, int subType, int variant);
  // "KK MMM HHH UUU VVVV": the code cut into its parts.
  static std::string FormatECode(const std::string& code);
  // Container-key prefix of the installation's country ("DE" for others).
  static std::string GetIsoCountryPrefix(const char* country);
  static void SplitContainerKey(const std::string& key, std::string* prefix, std::string* number);

  void SetECode(const std::string& code);
  void BuildECode();
  // A part with a value above 0 padded with zeros to its width, else empty;
  // SetUt and SetUtv rebuild the E-code, SetUtv of a leading criterion also
  // takes it as the reference E-code.
  void SetFza(const std::string& text);
  void SetHst(const std::string& text);
  void SetHt(const std::string& text);
  void SetUt(const std::string& text);
  void SetUtv(const std::string& text);
  void SetContainerKey(const std::string& key);
  void SetConstructionPeriod(const std::string& period) { m_period = period; }
  void SetRepairECode(const std::string& code, bool repairPart);

  bool HasTypeKey() const;
  bool IsSameECode(const c_KVRECode& other) const { return m_eCode == other.m_eCode; }
  bool DiffersFromRepairECode() const;
  std::string GetECodeText() const { return m_eCode.empty() ? "-" : FormatECode(m_eCode); }
  std::string GetRepairECodeText() const { return m_repairECode.empty() ? "-" : FormatECode(m_repairECode); }

  // Checks the E-code against the variant map: RC_OK; RC_FAIL (3) for an
  // incomplete or non-numeric code, container or period; 11016 no such
  // variant, 11009 no such container number, 11017 no such build year;
  // else the database's result. The parts go in as numbers, the container
  // number quoted.
  RC Validate() const;
  // The container key of the variant map for the keys (all above 0), or empty.
  static std::string FindContainerKey(bool ownTransaction, int kind, int mainType, int subType, int variant,
                                      int fzaMa, int hst, int htMa, int bj, int utRefTx);
  // RC_OK when the variant map holds the E-code with the container number;
  // RC_PARAM (10) for a code or key that cannot be; RC_NOROW when not.
  static RC HasContainerVariant(const std::string& eCode, const std::string& containerKey);

  // The E-code state of a case: remark rows 3 (E-code), 4 (repair E-code),
  // 5 (equipment text) and 6 (repair equipment text), and under the new
  // E-code scheme the E-code, construction period and container key of the
  // second vehicle-data row. ReadFromCase takes them into the object (a
  // remark 3 makes it valid); WriteToCase writes the object's state into
  // the case, the repair columns and remarks only when the case has no
  // repair-calculation part ("FI  "), which keeps its own.
  void ReadFromCase(const t_NdKVRRKAKT* tree);
  void WriteToCase(t_NdKVRRKAKT* tree) const;
  // Writes remark row `line` with the text while the object is valid
  // (appending the row when missing); an invalid object removes the row.
  void PutRemark(t_NdKVRRKAKT* tree, std::int16_t line, const std::string& text) const;
  // The E-code stored in a case (its container key and construction period
  // under the new scheme); false when the case holds none. Null outputs are
  // skipped.
  static bool GetCaseECode(const t_NdKVRRKAKT* tree, std::string* eCode, std::string* container, std::string* period);
  static bool GetCaseRepairECode(const t_NdKVRRKAKT* tree, std::string* eCode, std::string* container,
                                 std::string* period);
  const std::string& GetConstructionPeriod() const { return m_period; }

  const std::string& GetECode() const { return m_eCode; }
  const std::string& GetFza() const { return m_fza; }
  const std::string& GetHst() const { return m_hst; }
  const std::string& GetHt() const { return m_ht; }
  const std::string& GetUt() const { return m_ut; }
  const std::string& GetUtv() const { return m_utv; }
  const std::string& GetContainerKey() const { return m_containerKey; }
  const std::string& GetContainerNumber() const { return m_containerNumber; }
  const std::string& GetReferenceECode() const { return m_referenceECode; }
  const std::string& GetEquipmentText() const { return m_equipmentText; }
  bool HasLed() const { return m_hasLed; }
  std::vector<t_KVRRHHAV>& Equipment() { return m_equipment; }

  std::int32_t m_changeCause = 0;
  bool m_rederive = false;

 private:
  void SetPart(std::string* part, const std::string& text, std::size_t width);

  bool m_hasLed = false;
  std::string m_equipmentText, m_repairECode, m_repairEquipmentText;
  std::string m_fza, m_hst, m_ht, m_ut, m_utv;
  std::string m_period;
  std::string m_containerKey, m_containerNumber;
  std::string m_further[4];
  bool m_repairCode = false;
  bool m_repairPart = false;
  std::vector<t_KVRRHHAV> m_repairEquipment;
  std::vector<t_KVRRHHAV> m_equipment;
  std::string m_referenceECode, m_loadedECode, m_loadedContainerKey;
  std::string m_eCode;
};
