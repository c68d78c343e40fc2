#include "exchange/qef_updmig_worker.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/ut_trace.h"
#include "base/cv2_globals.h"
#include "exchange/qef_fixups.h"
#include "exchange/qef_mig_base.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrkana.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvl.h"
#include "base/sb_sql.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafl.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaau.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkadv.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkali.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrktba.h"

namespace {

template <std::size_t N>
void Set(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

bool Is(const char* field, const char* text) { return std::strcmp(field, text) == 0; }

// Sub types 20 and 21 became 5 and 8.
void Renumber2021(std::int16_t* subType) {
  if (*subType == 20) *subType = 5;
  else if (*subType == 21) *subType = 8;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

void qef_updmig_worker::Step4000(t_NdKVRRKAKT* tree) {
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  qef_MigRows<t_KVRRKAAU>(tree, GZ_KVRRKAAU, [](t_KVRRKAAU& kaau) {
    // The ignition text was one column; its type part has one of its own.
    if (kaau.KAAU_ZUENDART_ind < 0 || std::strlen(kaau.KAAU_ZUENDART) <= 6) return;
    Set(kaau.KAAU_TYP_ZUEND, kaau.KAAU_ZUENDART + 7);
    kaau.KAAU_TYP_ZUEND_ind = 0;
    kaau.KAAU_ZUENDART[7] = '\0';
  });
  qef_MigRows<t_KVRRKADV>(tree, GZ_KVRRKADV, [](t_KVRRKADV& kadv) { Set(kadv.KADV_KZ_GTEILE, "N"); });
  if (auto* kafe = qef_MigRow<t_KVRRKAFE>(tree, GZ_KVRRKAFE))
    Set(kafe->KAFE_KZ_HUA_S_A, kafh && kafh->KAFH_HST == 910 ? "J" : "N");
  if (kafh) Set(kafh->KAFH_KZ_ST_WAHL, " ");
  if (auto* kafz = qef_MigRow<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ)) {
    Set(kafz->KAFZ_KZ_KOR_F_M, "A");
    kafz->KAFZ_KMD_B = 0;
  }
  const bool german = Is(tree->pData->KAKT_LKZ, "D  ");
  qef_MigRows<t_KVRRKAHA>(tree, GZ_KVRRKAHA, [german](t_KVRRKAHA& kaha) { Set(kaha.KAHA_KZ_GFAE_RP, german ? "J" : "N"); });
  if (auto* kaib = qef_MigRow<t_KVRRKAIB>(tree, GZ_KVRRKAIB)) {
    kaib->KAIB_KZ_MORAVEK = 1;
    if (auto* karp = qef_MigRow<t_KVRRKARP>(tree, GZ_KVRRKARP)) {
      kaib->KAIB_ST_MELD_AE[0] = karp->KARP_ST_MELD[0];
      kaib->KAIB_ST_MELD_AE[1] = '\0';
    }
  }
  if (auto* kais = qef_MigRow<t_KVRRKAIS>(tree, GZ_KVRRKAIS)) kais->KAIS_ZP_ERST_2 = tree->pData->KAKT_ZP_ERST;
  if (auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE)) Set(kave->KAVE_KZ_GAR_AUS, " ");
}

void qef_updmig_worker::Step4101(t_NdKVRRKAKT* tree) {
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (kafh && kafh->KAFH_HST == 574) {
    kafh->KAFH_HST = 570;
    qef_MigRows<t_KVRRKADV>(tree, GZ_KVRRKADV, [](t_KVRRKADV& kadv) {
      if (kadv.KADV_HST_BGR_ind >= 0 && kadv.KADV_HST_BGR == 574) kadv.KADV_HST_BGR = 570;
    });
    qef_MigRows<t_KVRRKALI>(tree, GZ_KVRRKALI, [](t_KVRRKALI& kali) {
      if (kali.KALI_HST == 574) kali.KALI_HST = 570;
    });
  }
  tree->pData->KAKT_LNR_AZ_UPD = 4101;
}

void qef_updmig_worker::WarrantyName(t_NdKVRRKAKT* tree) {
  auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  if (!kave || kave->KAVE_GR_KUERZEL_ind < 0 || !Is(kave->KAVE_GR_KUERZEL, "A-1")) return;
  Set(kave->KAVE_GARANT_BEN, "A-1 Garantie (RG)");
  kave->KAVE_GARANT_BEN_ind = 0;
}

void qef_updmig_worker::Step4130(t_NdKVRRKAKT* tree) {
  auto* kafz = qef_MigRow<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  if (!kafz) return;
  bool onlyStandard = true;
  qef_MigRows<t_KVRRKAAB>(tree, GZ_KVRRKAAB, [&](t_KVRRKAAB& kaab) {
    if (!Is(kaab.KAAB_KZ_STAND, "S")) onlyStandard = false;
  });
  if (!onlyStandard) return;
  kafz->KAFZ_AUFBAU_WE = 0;
  kafz->KAFZ_AUFBAU_WE_ind = -1;
}

void qef_updmig_worker::Step4131(t_NdKVRRKAKT* tree) {
  auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (kafh && Is(tree->pData->KAKT_ERF, " ") && kafh->KAFH_FZA_MA_2 == 6) Set(kafh->KAFH_TOKL, "a");
}

void qef_updmig_worker::Step4200(t_NdKVRRKAKT* tree) {
  qef_MigRows<t_KVRRKADV>(tree, GZ_KVRRKADV, [](t_KVRRKADV& kadv) { kadv.KADV_KZ_PR_NACH = 0; });
}

void qef_updmig_worker::Step4201(t_NdKVRRKAKT* tree) {
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH); kafh && kafh->KAFH_FZA == 1 && kafh->KAFH_HST == 650) {
    if (kafh->KAFH_HT == 58) Renumber2021(&kafh->KAFH_UT);
    if (kafh->KAFH_HT_LOGIK == 58) Renumber2021(&kafh->KAFH_UT_LOGIK);
  }
  qef_MigRows<t_KVRRKALI>(tree, GZ_KVRRKALI, [](t_KVRRKALI& kali) {
    if (kali.KALI_FZA == 1 && kali.KALI_HST == 650 && kali.KALI_HT == 58) Renumber2021(&kali.KALI_UT);
  });
}

void qef_updmig_worker::Step4202(t_NdKVRRKAKT* tree) {
  if (auto* kafz = qef_MigRow<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ); kafz && !Is(kafz->KAFZ_KZ_RWE_M, "M"))
    Set(kafz->KAFZ_KZ_RWE_M, "A");
}

void qef_updmig_worker::TildeEquipmentLists(t_NdKVRRKAKT* tree) {
  qef_MigRows<t_KVRRKTBA>(tree, GZ_KVRRKTBA, [](t_KVRRKTBA& ktba) {
    if (!StartsWith(ktba.KTBA_NAME, "KSL_SERIEN") && !StartsWith(ktba.KTBA_NAME, "KSL_SONDER") &&
        !StartsWith(ktba.KTBA_NAME, "KSL_ZUSATZ"))
      return;
    t_BlobValue& blob = ktba.KTBA_TE;
    if (!blob.buffer || blob.length <= 0) return;
    const std::string text(static_cast<const char*>(blob.buffer), static_cast<std::size_t>(blob.length));
    std::string out;
    for (std::size_t from = 0; from <= text.size();) {
      std::size_t end = text.find('\n', from);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(from, end - from);
      from = end + 1;
      if (line.empty()) continue;
      std::size_t tildes = 0;
      for (char c : line) tildes += c == '~';
      if (tildes < 3) line.insert(0, "~");
      out += line + "\n";
    }
    if (!out.empty()) out.pop_back();
    void* block = ut_AddMallocBlock(out.size() + 1, __FILE__, __LINE__);
    if (!block) return;
    std::memcpy(block, out.c_str(), out.size() + 1);
    ut_RemoveMallocBlock(blob.buffer);
    blob.buffer = block;
    blob.length = static_cast<std::int32_t>(out.size());
  });
}

void qef_updmig_worker::Step4305(t_NdKVRRKAKT* tree) {
  qef_MigRows<t_KVRRKAAV>(tree, GZ_KVRRKAAV, [](t_KVRRKAAV& r) { qef_WidenEquipmentCode(&r.KAAV_AV); });
  // Comparison vehicles' equipment hangs under its vehicle once read.
  for (t_NdKVRRTab* kaab = tree->pHeads[GZ_KVRRKAAB]; kaab; kaab = kaab->pNext)
    for (t_NdKVRRTab* n = kaab->nHeads > 0 ? kaab->pHeads[0] : nullptr; n; n = n->pNext)
      if (n->pData) qef_WidenEquipmentCode(&static_cast<t_KVRRKAAA*>(n->pData)->KAAA_AV);
  qef_MigRows<t_KVRRKAAA>(tree, GZ_KVRRKAAA, [](t_KVRRKAAA& r) { qef_WidenEquipmentCode(&r.KAAA_AV); });
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) {
    qef_WidenEquipmentCode(&kafh->KAFH_AV_MOTOR);
    qef_WidenEquipmentCode(&kafh->KAFH_AV_SOMO);
  }
  qef_WidenVinEquipmentCodes(tree);
}

void qef_updmig_worker::Step4306(t_NdKVRRKAKT* tree) {
  // French cases named the sums "5", all others "3"; both become "60".
  const bool french = Is(tree->pData->KAKT_LKZ, "F  ") || Is(tree->pData->KAKT_SPR, "F  ");
  const char digit = french ? '5' : '3';
  static const char* const kNames[] = {"AL_SUM%c_1_TXT", "AL_SUM%c_2_TXT", "AL_SUM%c_3_TXT", "AL_RSK%c_TXT",
                                       "AL_ZE_PREIS%c_1"};
  qef_MigRows<t_KVRRKADK>(tree, GZ_KVRRKADK, [&](t_KVRRKADK& kadk) {
    for (const char* name : kNames)
      for (const char* suffix : {"", "_G", "_O"}) {
        char old[40], fresh[40];
        std::snprintf(old, sizeof old, name, digit);
        std::snprintf(fresh, sizeof fresh, name, '#');
        std::string renamed = fresh;
        renamed.replace(renamed.find('#'), 1, "60");
        if (Is(kadk.KADK_FELD_3, (std::string(old) + suffix).c_str())) {
          Set(kadk.KADK_FELD_3, (renamed + suffix).c_str());
          return;
        }
      }
  });
}

void qef_updmig_worker::Step4340(t_NdKVRRKAKT* tree) {
  qef_MigRows<t_KVRRKADV>(tree, GZ_KVRRKADV, [](t_KVRRKADV& kadv) {
    if (!Is(kadv.KADV_KZ_EINGABE, "M") || kadv.KADV_ET_PREIS_ind < 0 || kadv.KADV_MULT_ind < 0) return;
    if (kadv.KADV_MULT != 1 && kadv.KADV_MULT != 0) kadv.KADV_ET_PREIS /= kadv.KADV_MULT;
  });
}

namespace {

constexpr std::size_t kMaxValue = 200;

// A: "~ " before the first blank at or after an "x" that is not the first
// character (at the end without such a blank).
std::string TildeA(const std::string& t) {
  const std::size_t x = t.find('x', 1);
  if (x == std::string::npos) return t;
  std::string out = t;
  const std::size_t blank = t.find(' ', x);
  out.insert(blank == std::string::npos ? t.size() : blank, "~ ");
  return out;
}

// B: the bracketed part becomes a tilde.
std::string TildeB(const std::string& t) {
  const std::size_t open = t.find('['), close = t.find(']');
  if (open == std::string::npos || close == std::string::npos || open == 0 || close == 0 || close < open) return t;
  return t.substr(0, open) + "~" + t.substr(close + 1) + "~ ";
}

std::string TildeC(const std::string& t) { return t + "~ "; }

template <class F>
void Transform(t_KVRRKADK& row, F f) {
  const std::string out = f(std::string(row.KADK_FELD_4));
  if (out.size() < kMaxValue) Set(row.KADK_FELD_4, out.c_str());
}

std::string NoBlanks(const char* text) {
  std::string s;
  for (const char* c = text; *c; ++c)
    if (*c != ' ') s += *c;
  return s;
}

bool IsVariable(const t_KVRRKADK& row, char block) {
  return row.KADK_BLOCK == block && row.KADK_FELD_3_ind >= 0 && row.KADK_FELD_4_ind >= 0;
}

// The pieces of a text between "~".
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '~') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

void qef_updmig_worker::MigrateTildeforP92(t_NdKVRRKAKT* tree) {
  static const char kName[] = "qef_updmig_worker::MigrateTildeforP92";
  if (tree == nullptr || tree->pData == nullptr) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Fehler: Das \xFC" "bergebene Aktenzeichen ist NULL", kName);
    return;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kName);
  const auto* kais = qef_MigRow<t_KVRRKAIS>(tree, GZ_KVRRKAIS);
  bool finished = kais && (kais->KAIS_STATUS_YQ == 4 || kais->KAIS_STATUS_YQ == 5);
  bool paintList = false;
  qef_MigRows<t_KVRRKADK>(tree, GZ_KVRRKADK, [&](const t_KVRRKADK& row) {
    if (IsVariable(row, 'b') && (Is(row.KADK_FELD_3, "IST_LCK_LST") || Is(row.KADK_FELD_3, "IST_LCK_LST_O")) &&
        Is(row.KADK_FELD_4, "J"))
      paintList = true;
  });
  if (finished && paintList) {
    const bool perPoint = kais && Is(kais->KAIS_KZ_KALK_AR, "P");
    bool p = false, po = false, f = false, fo = false, k = false, ko = false;
    static const char* const kSums[] = {"LL_SUM_MAT4",  "LL_SUM_MAT4_O",  "LL_SUM_MAT6", "LL_SUM_MAT6_O",
                                        "LL_SUM_MAT8",  "LL_SUM_MAT8_O",  "LL_SUM_MAT10", "LL_SUM_MAT10_O",
                                        "LL_SUM_MAT3",  "LL_SUM_MAT3_O",  "LL_SUM_MAT5", "LL_SUM_MAT5_O",
                                        "LL_SUM_MAT7",  "LL_SUM_MAT7_O",  "LL_SUM_MAT9", "LL_SUM_MAT9_O",
                                        "LL_SUM_MAT11", "LL_SUM_MAT11_O"};
    qef_MigRows<t_KVRRKADK>(tree, GZ_KVRRKADK, [&](t_KVRRKADK& row) {
      if (!IsVariable(row, 'c')) return;
      const char* n = row.KADK_FELD_3;
      const std::string v = NoBlanks(row.KADK_FELD_4);
      const bool positive = std::atof(v.c_str()) > 0;
      if (Is(n, "LM_MAT_PROZ") && positive) p = true;
      if (Is(n, "LM_MAT_PROZ_O") && positive) po = true;
      if (!perPoint && ((Is(n, "LL_SUM_MAT2") && !p) || (Is(n, "LL_SUM_MAT2_O") && !po)) && !v.empty())
        Transform(row, TildeA);
      if (Is(n, "LL_PAUSCHAL_M") && v == "J") f = true;
      if (Is(n, "LL_PAUSCHAL_M_O") && v == "J") fo = true;
      if (perPoint) return;
      if (Is(n, "LM_MAT_KONST") && positive) {
        k = true;
      } else if (Is(n, "LM_MAT_KONST_O") && positive) {
        ko = true;
      } else if (!v.empty()) {
        for (const char* sum : kSums)
          if (Is(n, sum)) {
            Transform(row, TildeA);
            break;
          }
      }
    });
    qef_MigRows<t_KVRRKADK>(tree, GZ_KVRRKADK, [&](t_KVRRKADK& row) {
      if (!IsVariable(row, 'c')) return;
      const char* n = row.KADK_FELD_3;
      if ((Is(n, "LL_SUM_MAT2") && p) || (Is(n, "LL_SUM_MAT2_O") && po)) Transform(row, TildeB);
      if (Is(n, "LL_SUM_MAT1") && f) Transform(row, TildeC);
      else if (Is(n, "LL_SUM_MAT1_O") && fo) Transform(row, TildeC);
      if ((Is(n, "LL_SUM_MAT1") && k) || (Is(n, "LL_SUM_MAT1_O") && ko)) Transform(row, TildeC);
    });
  }
  tree->pData->KAKT_LNR_AZ_UPD = 4403;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit", kName);
}

void qef_updmig_worker::PriceRemark(t_NdKVRRKAKT* tree) {
  const char* az = tree->pData->KAKT_AZ;
  if (const auto* kafl = qef_MigRow<t_KVRRKAFL>(tree, GZ_KVRRKAFL);
      kafl && kafl->KAFL_LM_TEI_ind < 0 && kafl->KAFL_LM_ROH_ind < 0 && kafl->KAFL_LM_EINHEIT_ind < 0 &&
      kafl->KAFL_LM_STUNDE_ind < 0 &&
      (kafl->KAFL_LMW_TEI_ind >= 0 || kafl->KAFL_LMW_TEI_PR_ind >= 0 || kafl->KAFL_LMW_ROH_ind >= 0 ||
       kafl->KAFL_LMW_ROH_PR_ind >= 0)) {
    std::string text;
    // Row members are packed: read by value, never bound by reference.
    const double values[] = {kafl->KAFL_LMW_TEI, kafl->KAFL_LMW_TEI_PR, kafl->KAFL_LMW_ROH, kafl->KAFL_LMW_ROH_PR};
    const std::int16_t set[] = {kafl->KAFL_LMW_TEI_ind, kafl->KAFL_LMW_TEI_PR_ind, kafl->KAFL_LMW_ROH_ind,
                                kafl->KAFL_LMW_ROH_PR_ind};
    for (std::size_t i = 0; i < 4; ++i) {
      if (i > 0) text += '|';
      if (set[i] >= 0 && values[i] > 0) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", values[i]);
        text += number;
      }
    }
    t_KVRRKABE* remark = nullptr;
    qef_MigRows<t_KVRRKABE>(tree, GZ_KVRRKABE, [&](t_KVRRKABE& r) {
      if (!remark && r.KABE_LNR == 13) remark = &r;
    });
    if (remark) {
      Set(remark->KABE_BEM, text.c_str());
    } else {
      t_KVRRKABE row;
      (void)sql_KVRRKABE_Init(&row);
      Set(row.KABE_AZ, az);
      row.KABE_LNR = 13;
      Set(row.KABE_BEM, text.c_str());
      (void)gz_AZAppend(tree, GZ_KVRRKABE, &row);
    }
  }
  // The flat-rate sums: the last row of each name counts.
  std::int16_t line = -1;
  std::string values[3];
  bool found[3] = {};
  static const char* const kSums[] = {"AL_SUM60_2_TXT", "AL_SUM60_2_TXT_G", "AL_SUM60_2_TXT_O"};
  qef_MigRows<t_KVRRKADK>(tree, GZ_KVRRKADK, [&](const t_KVRRKADK& row) {
    if (row.KADK_BLOCK != 'c') return;
    if (row.KADK_ZEILE > line) line = row.KADK_ZEILE;
    for (int i = 0; i < 3; ++i)
      if (row.KADK_FELD_3_ind >= 0 && Is(row.KADK_FELD_3, kSums[i])) {
        values[i] = row.KADK_FELD_4_ind >= 0 ? row.KADK_FELD_4 : "";
        found[i] = true;
      }
  });
  static const char* const kNames[] = {"AL_SUM_PAUS_PR", "AL_SUM_PAUS_PR_G", "AL_SUM_PAUS_PR_O"};
  static const std::int8_t kTypes[] = {0, 3, 2};
  bool textDone = false;
  auto append = [&](std::int8_t type, const char* name, const std::string& value) {
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    Set(row.KADK_AZ, az);
    row.KADK_KZ_TYP = type;
    row.KADK_BLOCK = 'c';
    row.KADK_ZEILE = ++line;
    Set(row.KADK_FELD_3, name);
    Set(row.KADK_FELD_4, value.c_str());
    row.KADK_FELD_3_ind = row.KADK_FELD_4_ind = 0;
    Set(row.KADK_KZ_ZEILE, " ");
    (void)gz_AZAppend(tree, GZ_KVRRKADK, &row);
  };
  for (int i = 0; i < 3; ++i) {
    if (!found[i]) continue;
    const std::vector<std::string> pieces = Pieces(values[i]);
    append(kTypes[i], kNames[i], pieces.back());
    if (textDone) continue;
    textDone = true;
    std::string second = pieces.size() > 1 ? pieces[1] : std::string();
    second.erase(0, second.find_first_not_of(' ') == std::string::npos ? second.size() : second.find_first_not_of(' '));
    append(0, "AL_SUM_PAUS_T", second);
  }
}

std::int32_t qef_updmig_worker::OptionMask() {
  static std::int32_t mask = -1;
  if (mask >= 0) return mask;
  t_KVRRKOAS koas;
  (void)sql_KVRRKOAS_Init(&koas);
  koas.KOAS_LNR = 0;
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    rc = sql_KVRRKOAS_Read(cv2_lDbIdDisk, &koas);
    (void)sql_TaAbort(ta);
  }
  mask = 0;
  if (rc != RC_OK) return mask;
  const char* const flags[] = {koas.KOAS_KZ_AL_AW, koas.KOAS_KZ_AL_DM,  koas.KOAS_KZ_AL_LOHN, koas.KOAS_KZ_LL_MAT,
                               koas.KOAS_KZ_LL_AW, koas.KOAS_KZ_LL_DM,  koas.KOAS_KZ_LL_LOHN, koas.KOAS_KZ_LPROT,
                               koas.KOAS_KZ_ET_ZU, koas.KOAS_KZ_ET_AUF, koas.KOAS_KZ_O_ET_PR};
  for (int i = 0; i < 11; ++i)
    if (Is(flags[i], "J")) mask |= 1 << i;
  return mask;
}

void qef_updmig_worker::Step4125(t_NdKVRRKAKT* tree, const char* country) {
  qef_MigRows<t_KVRRKAAU>(tree, GZ_KVRRKAAU, [](t_KVRRKAAU& r) { Set(r.KAAU_KZ_MT_MA, " "); });
  qef_MigRows<t_KVRRKADV>(tree, GZ_KVRRKADV, [](t_KVRRKADV& r) { Set(r.KADV_KZ_ART, "T"); });
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) kafh->KAFH_RADSTAND_2 = 0;
  if (auto* kafz = qef_MigRow<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ)) {
    Set(kafz->KAFZ_KZ_MWST_AK, "S");
    kafz->KAFZ_KM_EZ_PR_B = -1.0;
    kafz->KAFZ_NP_AB_D = -1.0;
  }
  // The language of the keepers: German for German cases and Swiss
  // installations, else by the installation's country.
  const char* language = nullptr;
  if (Is(tree->pData->KAKT_SPR, "D  ") || Is(country, "CH ")) language = "de";
  else if (Is(country, "F  ")) language = "fr";
  else if (Is(country, "I  ")) language = "it";
  else if (Is(country, "RUS")) language = "ru";
  else if (Is(country, "E  ")) language = "es";
  if (language)
    qef_MigRows<t_KVRRKAHA>(tree, GZ_KVRRKAHA, [language](t_KVRRKAHA& r) { Set(r.KAHA_ISO_SPR, language); });
  if (auto* kais = qef_MigRow<t_KVRRKAIS>(tree, GZ_KVRRKAIS)) {
    kais->KAIS_OPT_VEKTOR = OptionMask();
    kais->KAIS_OPT_VEKTOR_ind = 0;
    Set(kais->KAIS_KZ_ABD_WIN, "N");
  }
  qef_MigRows<t_KVRRKTVL>(tree, GZ_KVRRKTVL, [tree](t_KVRRKTVL& r) { Set(r.KTVL_AZ, tree->pData->KAKT_AZ); });
}

void qef_updmig_worker::Step4210(t_NdKVRRKAKT* tree) {
  if (auto* kaaa = qef_MigRow<t_KVRRKAAA>(tree, GZ_KVRRKAAA))
    kaaa->KAAA_KZ_EINO_1 = kaaa->KAAA_KZ_EINO_2 = kaaa->KAAA_KZ_EINO_3 = kaaa->KAAA_KZ_EINO_4 = kaaa->KAAA_KZ_EINO_5 = 0;
  qef_MigRows<t_KVRRKAAV>(tree, GZ_KVRRKAAV, [](t_KVRRKAAV& r) {
    r.KAAV_KZ_EINO_1 = r.KAAV_KZ_EINO_2 = r.KAAV_KZ_EINO_3 = r.KAAV_KZ_EINO_4 = r.KAAV_KZ_EINO_5 = 0;
  });
  if (auto* kafz = qef_MigRow<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ)) {
    if (const auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE)) {
      kafz->KAFZ_AUFB_WE_M = kave->KAVE_VV_PR_TEIL;
      kafz->KAFZ_AUFB_WE_M_ind = kave->KAVE_VV_PR_TEIL_ind;
    }
    if (const double market = std::atof(kafz->KAFZ_KF_KUERZEL); market > 0) {
      kafz->KAFZ_MARKTLAGE = market;
      kafz->KAFZ_MARKTLAGE_ind = 0;
    }
    kafz->KAFZ_INS_WE_S_A = 0;
    kafz->KAFZ_INS_WE_I_A = 0;
    Set(kafz->KAFZ_KZ_EZLPB_M, "A");
  }
  qef_MigRows<t_KVRRKANA>(tree, GZ_KVRRKANA, [tree](t_KVRRKANA& r) { Set(r.KANA_KVR_STAMM, tree->pData->KAKT_KVR_STAMM); });
  if (auto* kais = qef_MigRow<t_KVRRKAIS>(tree, GZ_KVRRKAIS); kais && (kais->KAIS_OPT_VEKTOR & 32768) != 0)
    kais->KAIS_OPT_VEKTOR_ind = -1;
  qef_MigRows<t_KVRRKTBA>(tree, GZ_KVRRKTBA, [](t_KVRRKTBA& r) { r.KTBA_BENU_GRP = 0; });
  qef_MigRows<t_KVRRKTVI>(tree, GZ_KVRRKTVI, [](t_KVRRKTVI& r) {
    // "Bild [1.234 Bytes]": the size between the brackets, without dots.
    const std::string text = r.KTVI_BESCHR;
    const std::size_t open = text.find('['), close = open == std::string::npos ? open : text.find(']', open);
    if (close != std::string::npos) {
      std::string size;
      for (char c : text.substr(open + 1, close - open - 1))
        if (c != '.') size += c;
      if (const std::size_t unit = size.find("Bytes"); unit != std::string::npos && unit > 0) size.erase(unit);
      if (const long bytes = std::atol(size.c_str()); bytes != 0) {
        r.KTVI_ANZ_BYTE_A = static_cast<std::int32_t>(bytes);
        r.KTVI_ANZ_BYTE_A_ind = 0;
      }
      Set(r.KTVI_BESCHR, text.substr(0, open).c_str());
    }
    const char* bracket = r.KTVI_PFAD[0] ? std::strchr(r.KTVI_PFAD + 1, '[') : nullptr;
    if (bracket) r.KTVI_PFAD[bracket - r.KTVI_PFAD] = '\0';
  });
}
