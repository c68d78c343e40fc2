#include "exchange/qef_fixups.h"

#include <cstdlib>
#include <cstring>

#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "exchange/c_vin_avliste.h"
#include "exchange/qef_mig_base.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkaex.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkfff.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvv.h"

namespace {

bool EmptyBlob(const t_BlobValue& blob) { return !blob.buffer || blob.length <= 0; }

void FreeBlob(t_BlobValue* blob) {
  if (blob && blob->buffer) ut_RemoveMallocBlock(blob->buffer);
  if (blob) blob->buffer = nullptr;
}

// Removes the rows of a list that `drop` selects, with their blob bytes.
template <class Row, class Drop>
void DropRows(t_NdKVRRKAKT* tree, std::uint16_t head, Drop drop) {
  for (t_NdKVRRTab* cursor = tree->pHeads[head]; cursor;) {
    auto* row = static_cast<Row*>(cursor->pData);
    if (!row || !drop(*row)) {
      cursor = cursor->pNext;
      continue;
    }
    if constexpr (std::is_same_v<Row, t_KVRRKTVI>) FreeBlob(&row->KTVI_DATEN);
    if constexpr (std::is_same_v<Row, t_KVRRKTVV>) FreeBlob(&row->KTVV_DATEN);
    if constexpr (std::is_same_v<Row, t_KVRRKTBA>) FreeBlob(&row->KTBA_TE);
    (void)gz_DelNode(&tree->pHeads[head], &cursor);  // frees the node; the cursor moves on
  }
}

struct Split {
  std::int16_t mainType, newMainType;
  std::int16_t references[12];
};
constexpr Split kSplits[] = {
    {1900, 1900, {4, 7, 10, 15, 21, 26, 27, 37, 38, 39}},
    {1900, 1902, {1, 8, 11, 16, 22, 28, 29, 40, 41, 42}},
    {1900, 1904, {6, 12, 17, 20, 30, 31, 43, 44}},
    {1900, 1906, {2, 3, 9, 13, 18, 23, 24, 32, 33, 45, 46}},
    {1900, 1908, {5, 14, 19, 25, 34, 35, 36, 47, 48, 49}},
    {1920, 1920, {4, 7, 10, 15, 21, 27, 28, 38, 39, 40}},
    {1920, 1922, {1, 8, 11, 16, 20, 29, 30, 41, 42, 43}},
    {1920, 1924, {6, 12, 17, 22, 24, 31, 32, 44, 45}},
    {1920, 1926, {2, 3, 9, 13, 18, 23, 25, 33, 34, 46, 47, 48}},
    {1920, 1928, {5, 14, 19, 26, 35, 36, 37, 49, 50, 51}},
};

bool IsSplitMainType(std::int32_t mainType) { return mainType == 1900 || mainType == 1920; }

}  // namespace

void qef_DropEmptyVehicleInfo(t_NdKVRRKAKT* tree) {
  DropRows<t_KVRRKTVI>(tree, GZ_KVRRKTVI, [tree](const t_KVRRKTVI& vi) {
    if (!EmptyBlob(vi.KTVI_DATEN)) return false;
    DropRows<t_KVRRKTVV>(tree, GZ_KVRRKTVV, [&vi](const t_KVRRKTVV& vv) {
      return vv.KTVV_KTVI_LNR == vi.KTVI_LNR && std::strcmp(vv.KTVV_KVR_STAMM, vi.KTVI_KVR_STAMM) == 0;
    });
    DropRows<t_KVRRKTAV>(tree, GZ_KVRRKTAV, [&vi](const t_KVRRKTAV& av) {
      return av.KTAV_KTVI_LNR == vi.KTVI_LNR && std::strcmp(av.KTAV_KVR_STAMM, vi.KTVI_KVR_STAMM) == 0;
    });
    return true;
  });
  DropRows<t_KVRRKTVV>(tree, GZ_KVRRKTVV, [](const t_KVRRKTVV& vv) { return EmptyBlob(vv.KTVV_DATEN); });
}

void qef_DropEmptyTextBlocks(t_NdKVRRKAKT* tree) {
  DropRows<t_KVRRKTBA>(tree, GZ_KVRRKTBA, [](const t_KVRRKTBA& ba) { return EmptyBlob(ba.KTBA_TE); });
}

void qef_DropDarvaKeys(t_NdKVRRKAKT* tree) {
  DropRows<t_KVRRKAEX>(tree, GZ_KVRRKAEX, [](const t_KVRRKAEX& ex) { return std::strncmp(ex.KAEX_SCHL, "DARVA", 5) == 0; });
}

std::int16_t qef_MapMainType(std::int32_t kind, std::int32_t make, std::int32_t mainType, std::int32_t reference) {
  if (kind != 5 || make != 910) return 0;
  for (const Split& s : kSplits) {
    if (s.mainType != mainType) continue;
    for (std::int16_t r : s.references)
      if (r != 0 && r == reference) return s.newMainType;
  }
  return 0;
}

void qef_FixMainTypes(t_NdKVRRKAKT* tree) {
  if (auto* kafh = qef_MigRow<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
      kafh && kafh->KAFH_FZA_MA == 5 && kafh->KAFH_HST == 910 && IsSplitMainType(kafh->KAFH_HT_MA)) {
    kafh->KAFH_HT_MA = qef_MapMainType(kafh->KAFH_FZA_MA, kafh->KAFH_HST, kafh->KAFH_HT_MA, kafh->KAFH_UT_REF_TX);
    kafh->KAFH_HT_MA_2 =
        qef_MapMainType(kafh->KAFH_FZA_MA, kafh->KAFH_HST, kafh->KAFH_HT_MA_2, kafh->KAFH_UT_REF_TX);
  }
  if (auto* kave = qef_MigRow<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
      kave && kave->KAVE_FZA_MA_2_F == 5 && kave->KAVE_HST_F == 910 && IsSplitMainType(kave->KAVE_HT_MA_2_F))
    kave->KAVE_HT_MA_2_F =
        qef_MapMainType(kave->KAVE_FZA_MA_2_F, kave->KAVE_HST_F, kave->KAVE_HT_MA_2_F, kave->KAVE_UT_REFTX_F);
}

void qef_ResetReportFlags(t_NdKVRRKAKT* tree) {
  // An empty flag is blank already.
  if (auto* karp = qef_MigRow<t_KVRRKARP>(tree, GZ_KVRRKARP); karp && karp->KARP_ST_MELD[0]) karp->KARP_ST_MELD[0] = ' ';
  if (auto* kaib = qef_MigRow<t_KVRRKAIB>(tree, GZ_KVRRKAIB); kaib && kaib->KAIB_ST_MELD_AE[0])
    kaib->KAIB_ST_MELD_AE[0] = ' ';
  DropRows<t_KVRRKFFF>(tree, GZ_KVRRKFFF, [](const t_KVRRKFFF& f) {
    return std::strcmp(f.KFFF_KZ_OBJ_TYP, "S") != 0 && std::strcmp(f.KFFF_KZ_OBJ_TYP, "K") != 0;
  });
}

void qef_ClearForeignSeal(t_NdKVRRKAKT* tree, const std::string& ownMasterNumber) {
  auto* kaib = qef_MigRow<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  if (!kaib || kaib->KAIB_STATUS_KX == 3) return;
  if (std::strncmp(tree->pData->KAKT_KVR_STAMM, ownMasterNumber.c_str(), 7) == 0) return;
  kaib->KAIB_SIEGEL_STU = 0;
  kaib->KAIB_SIEGEL_STU_ind = -1;
}

void qef_ResetVehicleInfoChanges(t_NdKVRRKAKT* tree) {
  DropRows<t_KVRRKTAV>(tree, GZ_KVRRKTAV, [](const t_KVRRKTAV& av) { return av.KTAV_KZ_VI_AEND[0] == 'D'; });
  qef_MigRows<t_KVRRKTAV>(tree, GZ_KVRRKTAV, [](t_KVRRKTAV& av) { std::strcpy(av.KTAV_KZ_VI_AEND, "        "); });
}

void qef_LowerDataVersion(t_NdKVRRKAKT* tree) {
  bool marked = false;
  qef_MigRows<t_KVRRKADK>(tree, GZ_KVRRKADK, [&marked](const t_KVRRKADK& dk) {
    for (int i = 0; i < 2 && dk.KADK_KZ_ZEILE[i]; ++i)
      if (dk.KADK_KZ_ZEILE[i] != ' ') marked = true;
  });
  if (!marked && tree->pData->KAKT_LNR_AZ_UPD == 4327) tree->pData->KAKT_LNR_AZ_UPD = 4326;
}

void qef_WidenEquipmentCode(std::int32_t* code) {
  if (*code >= 9990 && *code <= 9999) *code += 90000;
  else if (*code >= 10 && *code <= 9989) *code = *code / 10 * 100 + *code % 10;
}

std::string qef_WidenEquipmentCodeText(const std::string& text) {
  if (text.empty()) return text;
  auto code = static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
  qef_WidenEquipmentCode(&code);
  return std::to_string(code);
}

void qef_WidenVinEquipmentCodes(t_NdKVRRKAKT* tree) {
  qef_MigRows<t_KVRRKTBA>(tree, GZ_KVRRKTBA, [](t_KVRRKTBA& row) {
    if (std::strcmp(row.KTBA_TYP, "V") != 0) return;
    c_VIN_AVListe list(0);
    if (list.Blob2Liste(row.KTBA_AZ, &row) != RC_OK) return;
    for (bool more = list.First(); more; more = list.Next()) list.SetCode(qef_WidenEquipmentCodeText(list.GetCode()));
    (void)list.Liste2Blob(row.KTBA_AZ, &row);
  });
}
