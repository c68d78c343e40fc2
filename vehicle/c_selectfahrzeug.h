// The vehicle selection: per level (1 vehicle kind, 2 make, 3 main type,
// 4 sub type, 5 build year) a list of reference rows and a current key.
//
// What always holds:
// - Keys: the kind is one byte (255 none), the others 16-bit (-1 none); the
//   build year is stored as 3000 minus the calendar year.
// - Setting a level's key resets the keys of all lower levels to none and
//   empties their lists; a list is loaded (Reload) only when the level
//   above has a key, so every row of a list belongs to the keys above it.
// - A main type may be listed under a second kind (MSHT_FZA_MA_2 and
//   MSHT_HT_MA_2 set): under that kind its shown key is MSHT_HT_MA_2, while
//   its sub types and build years stay keyed by MSHT_FZA_MA and MSHT_HT_MA
//   (the catalogue kind and key).
// - A level's rows are those its where clause selects: the leading
//   where-clause providers asked in list order, up to the first that wants
//   its fragment alone (c_LeadableWhere); without providers the plain
//   availability (c_AvailableWhere). Every value is bound.
// - The switch-over flag is kept for the controller; the selection itself
//   does not read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "vehicle/c_leadablewhere.h"
#include "vehicle/c_sqlwhere.h"

constexpr std::uint8_t SEL_NO_KIND = 255;
constexpr std::int16_t SEL_NO_KEY = -1;

// The build year as stored (3000 minus the year) and back.
constexpr std::int16_t ut_BuildYear3000(std::int16_t year) { return static_cast<std::int16_t>(3000 - year); }

class c_SelectFahrzeug {
 public:
  c_SelectFahrzeug() = default;
  virtual ~c_SelectFahrzeug() = default;
  c_SelectFahrzeug(const c_SelectFahrzeug&) = delete;
  c_SelectFahrzeug& operator=(const c_SelectFahrzeug&) = delete;

  std::uint8_t GetFZAKey() const { return m_fza; }
  std::int16_t GetHSTKey() const { return m_hst; }
  // The main-type key as shown (catalogue key, or second key under the second kind).
  std::int16_t GetHTKey() const { return m_ht; }
  std::int16_t GetUTKey() const { return m_ut; }
  std::int16_t GetBJKey() const { return m_bj; }

  // 2 when the key is the current one (nothing changes); else the key is
  // stored, lower levels are reset, and 0 when a row of the list has it, 3
  // when none has (the key stays).
  RC SetFZAKey(std::uint8_t key);
  RC SetHSTKey(std::int16_t key);
  RC SetHTKey(std::int16_t key);
  RC SetUTKey(std::int16_t key);
  RC SetBJKey(std::int16_t key);
  // The key of the row at the position, as the Set operations; 3 without a
  // row there, 2 when it is the current key.
  RC SelectFZAPos(std::size_t pos);
  RC SelectHSTPos(std::size_t pos);
  RC SelectHTPos(std::size_t pos);
  RC SelectUTPos(std::size_t pos);
  RC SelectBJPos(std::size_t pos);

  void AddFZARow(const t_KVRRMSFA& row);
  void AddHSTRow(const t_KVRRHHST& row);
  void AddHTRow(const t_KVRRMSHT& row);
  void AddUTRow(const t_KVRRMSUT& row);
  void AddBJRow(const t_KVRRMDUB& row);

  const std::vector<t_KVRRMSFA>& GetFZARows() const { return m_fzaRows; }
  const std::vector<t_KVRRHHST>& GetHSTRows() const { return m_hstRows; }
  const std::vector<t_KVRRMSHT>& GetHTRows() const { return m_htRows; }
  const std::vector<t_KVRRMSUT>& GetUTRows() const { return m_utRows; }
  const std::vector<t_KVRRMDUB>& GetBJRows() const { return m_bjRows; }
  // Number of rows of a level's list (0 and 1: kinds).
  std::size_t RowCount(int level) const;

  const t_KVRRMSFA* GetSelectedFZARow() const;
  const t_KVRRHHST* GetSelectedHSTRow() const;
  const t_KVRRMSHT* GetSelectedHTRow() const;
  const t_KVRRMSUT* GetSelectedUTRow() const;
  const t_KVRRMDUB* GetSelectedBJRow() const;

  // The row of the list by its keys; null when absent.
  const t_KVRRMSFA* FindFZARow(std::uint8_t kind) const;
  const t_KVRRHHST* FindHSTRow(std::int16_t make) const;
  // By (kind, shown key): the catalogue keys, or the second keys.
  const t_KVRRMSHT* FindHTRow(std::uint8_t kind, std::int16_t key) const;
  const t_KVRRMSUT* FindUTRow(std::int16_t key) const;
  const t_KVRRMDUB* FindBJRow(std::int8_t kind, std::int16_t make, std::int16_t mainType, std::int16_t subType,
                              std::int16_t year) const;
  // The row is listed under the selected kind as its second kind.
  bool IsShownUnderSecondKind(const t_KVRRMSHT& row) const;

  // MSHT_HT_MA and MSHT_FZA_MA of the selected main type; without one the
  // shown key and the selected kind.
  std::int16_t GetHTCatalogueKey() const;
  std::uint8_t GetHTCatalogueKind() const;
  // The selected main type is listed under its second kind.
  bool IsHTSecondKind() const;

  // From `level` (0 counts as 1) down to the build year: empty the lists,
  // and without keepKeys also reset the keys.
  virtual void ClearFrom(int level, bool keepKeys);
  // Loads every list not loaded yet whose upper level has a key, from the
  // reference database in a read transaction of its own. 0 or the first
  // failed read's code.
  virtual RC Reload();

  bool IsSwitchOver() const { return m_bSwitchOver != 0; }
  void SetSwitchOver(bool on) { m_bSwitchOver = on ? 1 : 0; }
  // Handed to every provider before it is asked.
  bool IsFreeSelection() const { return m_bFreeSelection != 0; }
  void SetFreeSelection(bool on) { m_bFreeSelection = on ? 1 : 0; }

  // Appends a provider (the selection owns it); 3 for none.
  RC AddLeadableWhere(std::unique_ptr<c_LeadableWhere> provider);
  std::size_t GetWhereCount() const { return m_where.size(); }
  // The level keys as a key: the main type's own kind and number, the
  // chosen kind and number, the build year as a calendar year.
  void FillKey(t_SelectKeyParts* key) const;
  // The where clause of a level (1 to 5) from the leading providers.
  void ComposeWhere(int level, c_SQLWhere* where);

 private:
  RC LoadLevel(int level);

  std::uint8_t m_fza = SEL_NO_KIND;
  std::int16_t m_hst = SEL_NO_KEY;
  std::int16_t m_ht = SEL_NO_KEY;
  std::int16_t m_ut = SEL_NO_KEY;
  std::int16_t m_bj = SEL_NO_KEY;
  std::vector<t_KVRRMSFA> m_fzaRows;
  std::vector<t_KVRRHHST> m_hstRows;
  std::vector<t_KVRRMSHT> m_htRows;
  std::vector<t_KVRRMSUT> m_utRows;
  std::vector<t_KVRRMDUB> m_bjRows;
  bool m_loaded[6] = {};
  std::uint8_t m_bSwitchOver = 0;
  std::uint8_t m_bFreeSelection = 0;
  std::vector<std::unique_ptr<c_LeadableWhere>> m_where;
  c_AvailableWhere m_available;
};
