// Hand-over of a repair list to the calculation kernel and take-over of its
// result.
//
// A run works on a copy of the case tree: the copy gets the rows the kernel
// reads (vehicle keys, settings, labour rates, paint and incidental-cost
// settings, one position row per entry), the kernel appends its print rows
// to it, and the take-over turns them into output lines. The case tree
// itself is never changed; the copy goes with the hand-over object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/c_qefnode.h"
#include "repair/c_kxilnausgabe.h"
#include "repair/c_kxilneinliste.h"
#include "repair/c_kxilnkalkdaten.h"

struct t_KVRRKADK;
class c_kxilnDVNs_Liste;

class c_KXILND02 {
 public:
  // A package entry is handed over as the positions it includes, which only
  // the position catalogue knows.
  c_KXILND02(t_NdKVRRKAKT* tree, const c_kxilnEinListe& input, std::vector<t_kxilnAusgabe>* output,
             c_kxilnKalkDaten* settings, const c_kxilnDVNs_Liste* catalogue = nullptr);
  ~c_KXILND02();
  c_KXILND02(const c_KXILND02&) = delete;
  c_KXILND02& operator=(const c_KXILND02&) = delete;

  // Builds the kernel input on a copy of the case tree and runs the kernel:
  // the kernel's result (a refused or failed run is not a success; its text
  // is the kernel's error text), or the hand-over's own failure.
  RC Run();
  // Takes the kernel's print rows over as output lines. 0.
  RC ErgebnisUebernahme();
  // The copy the kernel worked on (its print rows), for callers that keep them.
  const t_NdKVRRKAKT* Copy() const { return m_copy.GetTree(); }

  // The chunks a result text is cut into for lines of at most 100
  // characters: at the last blank within the first 100 characters, or after
  // 100 characters when the chunk has no blank. Nothing is dropped.
  static std::vector<std::string> WrapText(const std::string& text);
  // A time in hours rounded to 0.05.
  static double RoundTime(double hours);

 private:
  RC BuildKernelInput();
  RC AddPositionRows();
  RC AddPositionRow(const t_kxilnEingabe& entry, std::int16_t number);
  void TakeOverUnits(const t_KVRRKADK& row);
  void TakeOverLine(const t_KVRRKADK& row);
  void FillLine(t_kxilnAusgabe& line, const t_KVRRKADK& row) const;
  bool AcceptLine(const t_KVRRKADK& row, const t_kxilnAusgabe& line);
  void CollectHints();

  t_NdKVRRKAKT* m_tree;
  const c_kxilnEinListe& m_input;
  std::vector<t_kxilnAusgabe>* m_output;
  c_kxilnKalkDaten* m_settings;
  const c_kxilnDVNs_Liste* m_catalogue;
  c_QEFNODE m_copy;
  std::int32_t m_counter = 1000;
  std::string m_previous;        // text of the previous result row
  std::string m_beforePrevious;  // and of the one before it
};
