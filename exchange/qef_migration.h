// The release-step migration of an imported case: brings a case tree from
// the data version it was written with (KAKT_LNR_AZ_UPD) to the version of
// the installation's database, in memory, one release step after another,
// before the case is stored. Each step is a key conversion from KVRRXSTU
// or a fixed column rule.
//
// What always holds:
// - One object serves every case of one import: each conversion table is
//   read from the database once, at the first case that needs it.
// - A step that could not run (its table could not be read, or the step is
//   not part of this program) ends the run with its code: the case keeps
//   the version of the last step that ran and is refused by the import, so
//   a case is never stored as migrated without its conversions.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

class qef_mig_av;
class qef_mig_htut;
class qef_mig_htut_fza_ma;
class qef_mig_htut_fza_ma2;
class qef_mig_P39B_Step1;
class qef_mig_ms_ht;
class qef_mig_reif;
class qef_mig_zwit;
class qef_updmig_worker;

class qef_Migration {
 public:
  // `target` is the database's data version; `country` the installation's
  // three-character country code.
  qef_Migration(std::int16_t target, const char* country);
  ~qef_Migration();
  qef_Migration(const qef_Migration&) = delete;
  qef_Migration& operator=(const qef_Migration&) = delete;

  // Runs the steps the case needs. 0, or the code of the step that could
  // not run (the case is then not fully migrated and must not be stored).
  RC Run(t_NdKVRRKAKT* tree);

 private:
  qef_mig_htut& Types(std::int16_t step);
  qef_mig_htut_fza_ma& MarketTypes(std::int16_t step);
  // Case-country tyre rule of steps 4411 to 4413.
  static void MarkTyres(t_NdKVRRKAKT* tree);
  static void PaintKinds(t_NdKVRRKAKT* tree);
  RC ECodes4420(t_NdKVRRKAKT* tree);
  RC ECodes4422(t_NdKVRRKAKT* tree);

  std::int16_t m_nTarget;
  char m_szCountry[4];
  std::unique_ptr<qef_updmig_worker> m_worker;
  std::unique_ptr<qef_mig_av> m_av;
  std::unique_ptr<qef_mig_reif> m_reif;
  std::unique_ptr<qef_mig_ms_ht> m_msht;
  std::unique_ptr<qef_mig_zwit> m_zwit;
  std::unique_ptr<qef_mig_P39B_Step1> m_p39b;
  std::unique_ptr<qef_mig_htut_fza_ma2> m_market2;
  // Conversion objects by step, made at their step's first run.
  std::unique_ptr<qef_mig_htut> m_types[5];
  std::unique_ptr<qef_mig_htut_fza_ma> m_market[12];
};
