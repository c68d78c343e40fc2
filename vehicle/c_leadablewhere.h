// Where-clause providers of the vehicle selection: each criterion that can
// restrict the selection (the plain identification, the type-approval key,
// the year of first registration, the E-code) answers per level with a
// fragment of SQL and a code: SEL_WHERE_ADD (add my fragment) or SEL_WHERE_ONLY
// (use only my fragment). A level asks the leading providers in list order and
// stops at the first SEL_WHERE_ONLY.
//
// Every value a provider puts into its fragment is bound (c_SQLWhere); the
// text holds only column names, constants and "%s" marks.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "toolkit/c_kba.h"
#include "vehicle/fzkeys.h"

class c_SQLWhere;
class c_KVRECode;
class c_Typisier;
class utc_ControlList;

constexpr RC SEL_WHERE_ADD = RC_OK;
constexpr RC SEL_WHERE_ONLY = RC_CANCEL;

class c_LeadableWhere {
 public:
  virtual ~c_LeadableWhere() = default;
  // Whether the provider takes part.
  virtual bool IsLeading() const = 0;
  // The equipment keys the criterion implies; none here.
  virtual const c_AVKeyList* GetKeyList() const { return nullptr; }
  virtual RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) = 0;
  virtual RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) = 0;
  virtual RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) = 0;
  virtual RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) = 0;
  virtual RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) = 0;

  // Set by the selection before each request.
  bool IsFreeSelection() const { return m_bFreeSelection != 0; }
  void SetFreeSelection(bool on) { m_bFreeSelection = on ? 1 : 0; }
  bool IsSecondaryList() const { return m_bSecondaryList != 0; }
  void SetSecondaryList(bool on) { m_bSecondaryList = on ? 1 : 0; }

 private:
  std::uint8_t m_bFreeSelection = 0;
  std::uint8_t m_bSecondaryList = 0;
};

// The plain identification: vehicles available for valuation. Kinds of
// type "S" without successor kind that have a main type (under their own
// or second kind), or with free selection every kind of type "S" or "F";
// the makes and main types of the kind (own or second kind), the sub types
// of the main type's own keys, and the build years that may be valued and
// administered (the second kind's flag when the main type is listed under
// it). Always leads; always adds.
class c_AvailableWhere : public c_LeadableWhere {
 public:
  bool IsLeading() const override { return true; }
  RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  // The build-year availability alone for a kind listed as second kind.
  RC GetMDUBWhereForKind(c_SQLWhere& where, std::int16_t kind);
};

// The identification provider the case dialog installs first: the plain
// availability, plus the country restriction of the reference tables at
// the kind, make, main-type and sub-type levels unless the leading
// identification object (type-approval key, or French type designation)
// leads, and always at the build-year level.
class c_IDENLeadableWhere : public c_AvailableWhere {
 public:
  explicit c_IDENLeadableWhere(const c_Leadable* leading) : m_pLeading(leading) {}
  RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;

 private:
  void AddCountry(c_SQLWhere& where, const char* prefix, bool always) const;
  const c_Leadable* m_pLeading;
};

// The type-approval key: only what the register rows (KVRRMDKB) of the
// key reach. Leads while the key object leads.
class c_KbaLeadableWhere : public c_LeadableWhere {
 public:
  explicit c_KbaLeadableWhere(const c_Kba* kba) : m_pKba(kba) {}
  bool IsLeading() const override { return m_pKba != nullptr && m_pKba->IsLeading(); }
  RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;

 private:
  void BindKeys(c_SQLWhere& where) const;
  const c_Kba* m_pKba;
};

// The French type designation (installations of country "F  " only): what
// the sub types carrying the designation reach, narrowed by the
// designation's own kind, make and main type when it knows them. Leads
// while the designation object leads.
class c_TypisierLeadableWhere : public c_LeadableWhere {
 public:
  explicit c_TypisierLeadableWhere(const c_Typisier* typisier) : m_pTypisier(typisier) {}
  bool IsLeading() const override;
  RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;

 private:
  // "MSUT_TYPISIER = %s" and the known keys, bound.
  void AddDesignation(c_SQLWhere& where, const std::string& subTypeCondition) const;
  const c_Typisier* m_pTypisier;
};

// The E-code: only what the variant map (KVRRMDUV) reaches from the code's
// parts, and nothing else at the first four levels (SEL_WHERE_ONLY); the
// build years are narrowed (SEL_WHERE_ADD).
class c_DECLeadableWhere : public c_LeadableWhere {
 public:
  explicit c_DECLeadableWhere(const c_KVRECode* eCode) : m_pECode(eCode) {}
  bool IsLeading() const override;
  RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;

 private:
  void BindParts(c_SQLWhere& where) const;
  const c_KVRECode* m_pECode;
};

// The identification-number answer: only the vehicles of the answer (their
// valuation keys, filled by the caller from the answer) at every level,
// alone (SEL_WHERE_ONLY) while the answer has vehicles, with the build
// years' availability; its equipment keys are the key list. Leads while
// the answer's E-code object leads.
class c_VINLeadableWhere : public c_DECLeadableWhere {
 public:
  c_VINLeadableWhere(const c_KVRECode* vinECode, const std::vector<c_KeyMa>* vehicles, const c_AVKeyList* equipment)
      : c_DECLeadableWhere(vinECode), m_pVehicles(vehicles), m_pEquipment(equipment) {}
  const c_AVKeyList* GetKeyList() const override { return IsLeading() ? m_pEquipment : nullptr; }
  RC GetFZAWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHSTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;

 private:
  // One alternative per vehicle over the level's columns (1 to 4 of kind,
  // make, main type, sub type), bound; SEL_WHERE_ADD with nothing added
  // when the answer has no vehicle.
  RC AddVehicles(c_SQLWhere& where, const char* const* columns, int count, const char* order);
  const std::vector<c_KeyMa>* m_pVehicles;
  const c_AVKeyList* m_pEquipment;
};

// A criterion that never leads.
class c_NotLeadable : public c_Leadable {
 public:
  c_NotLeadable() : c_Leadable(false, false) {}
  bool IsLeading() const override { return false; }
  bool IsValid() const override { return true; }
};

// The year of first registration typed into a date control (-1: none).
class c_EZLJahr : public c_Leadable {
 public:
  c_EZLJahr(utc_ControlList* controls, std::uint16_t id) : c_Leadable(false, false), m_pControls(controls), m_nId(id) {}
  bool IsValid() const override { return m_nYear > 0; }
  // Reads the control: its date's year, -1 for an empty or unreadable
  // text; the criterion has a value when the year is above 0.
  void Update();
  void SetYear(std::int16_t year) {
    m_nYear = year;
    SetActive(year > 0);
  }
  std::int16_t GetYear() const { return m_nYear; }

 private:
  utc_ControlList* m_pControls;
  std::uint16_t m_nId;
  std::int16_t m_nYear = -1;
};

// The first-registration year: main types and sub types whose production
// overlaps the year plus or minus the tolerance, build years within it
// (not for a secondary build-year list). The tolerance is 1 year while the
// tolerance criterion (the leading identification object) leads, else 2.
class c_EZLJahrLeadableWhere : public c_LeadableWhere {
 public:
  c_EZLJahrLeadableWhere(const c_EZLJahr* year, const c_Leadable* tolerance) : m_pYear(year), m_pTolerance(tolerance) {}
  bool IsLeading() const override { return m_pYear != nullptr && m_pYear->IsLeading(); }
  RC GetFZAWhere(c_SQLWhere&, const t_SelectKeyParts&) override { return SEL_WHERE_ADD; }
  RC GetHSTWhere(c_SQLWhere&, const t_SelectKeyParts&) override { return SEL_WHERE_ADD; }
  RC GetHTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetUTWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  RC GetBJWhere(c_SQLWhere& where, const t_SelectKeyParts& key) override;
  std::int16_t Tolerance() const { return m_pTolerance != nullptr && m_pTolerance->IsLeading() ? 1 : 2; }

 private:
  // The stored build years (3000 minus the year) of the window's last and
  // first year.
  std::int16_t StoredLatest() const;
  std::int16_t StoredEarliest() const;
  const c_EZLJahr* m_pYear;
  const c_Leadable* m_pTolerance;
};
