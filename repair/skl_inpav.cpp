#include "repair/skl_inpav.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrhhav.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkadk.h"

namespace {

// Width of an equipment line.
constexpr int kWidth = 60;

std::int8_t RowKind(char runKind) { return runKind == 'G' ? 3 : runKind == 'O' ? 2 : 1; }

std::string Av(std::int32_t av, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*ld", width, static_cast<long>(av));
  return text;
}

std::string Trim(const char* text, char cut = ' ') {
  std::string s(text);
  while (!s.empty() && (s.back() == cut || s.back() == ' ')) s.pop_back();
  return s;
}

t_KVRRKADK NewRow(std::int8_t kind, std::int8_t block) {
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::memcpy(row.KADK_AZ, g_pSklContext->az, sizeof row.KADK_AZ - 1);
  row.KADK_KZ_TYP = kind;
  row.KADK_BLOCK = block;
  return row;
}

// The order's equipment rows of the case tree with an AV above 0 (or equal
// to 0 with `zero`) and one of the markers.
template <class F>
RC OrderRows(const char* markers, bool zero, F&& each) {
  const t_SklContext& c = *g_pSklContext;
  RC rc = RC_OK;
  for (const t_NdKVRRTab* n = c.tree->pHeads[GZ_KVRRKAAV]; rc == RC_OK && n && n->pData; n = n->pNext) {
    const auto& r = *static_cast<const t_KVRRKAAV*>(n->pData);
    if ((zero ? r.KAAV_AV != 0 : r.KAAV_AV <= 0) || !r.KAAV_ZUSATZ_YQ[0] || !std::strchr(markers, r.KAAV_ZUSATZ_YQ[0]))
      continue;
    rc = each(r);
  }
  return rc;
}

// Names and kinds of the make's equipment rows of a list of AVs.
RC Names(const std::vector<std::int32_t>& avs, std::map<std::int32_t, t_KVRRHHAV>* out) {
  if (avs.empty()) return RC_OK;
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  std::vector<t_HostVar> in = {skl_BindShort(&fza), skl_BindShort(&c.hst)};
  for (const std::int32_t& av : avs) in.push_back(skl_BindInt(&av));
  t_KVRRHHAV row;
  return skl_Select(c.dbRef, tab_KVRRHHAV,
                    "WHERE HHAV_FZA = %s AND HHAV_HST = %s AND " + skl_InList("HHAV_AV", avs.size()) +
                        " ORDER BY HHAV_AV",
                    in, &row, [&]() -> RC {
                      (*out)[row.HHAV_AV] = row;
                      return RC_OK;
                    });
}

// The first valid item with that AV, or -1.
long FirstValid(const std::vector<t_SklInpAv>& items, std::int32_t av) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].valid == 1 && items[i].av == av) return static_cast<long>(i);
  return -1;
}

// Gives every included item its parent: the first of its UMF parents that
// the order holds (and that is not its own child). An item included by a
// standard AV is standard too; a standard item included by a special AV
// keeps no parent.
void Parents(std::vector<t_SklInpAv>& items) {
  for (t_SklInpAv& u : items) {
    if (u.valid != 1 || !u.entry || u.entry->umfMark != 1) continue;
    for (std::int32_t parent : u.entry->umfParents) {
      if (parent < 0) continue;
      const long t = FirstValid(items, parent);
      if (t < 0 || items[static_cast<std::size_t>(t)].parent == u.av) continue;
      const t_SklFzgAv* te = items[static_cast<std::size_t>(t)].entry;
      u.parent = te ? te->av : parent;
      const char flag = te ? te->htbu.sonder : ' ';
      if (flag == 'S') u.mark = 'S';
      else if (flag == 'X' && u.mark == 'S') u.parent = 0;
      break;
    }
  }
}

// Moves every child directly behind its parent.
void ChildOrder(std::vector<t_SklInpAv>& items) {
  const std::size_t n = items.size();
  std::size_t guard = n * n + n;
  for (std::size_t o = 0; o < n && guard; --guard) {
    const t_SklInpAv& item = items[o];
    const long m = item.valid == 1 && item.parent ? FirstValid(items, item.parent) : -1;
    const auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    if (m >= 0 && o < static_cast<std::size_t>(m)) {
      std::rotate(at(o), at(o + 1), at(static_cast<std::size_t>(m) + 1));
      continue;
    }
    if (m >= 0 && static_cast<std::size_t>(m) + 1 < o) std::rotate(at(static_cast<std::size_t>(m) + 1), at(o), at(o + 1));
    ++o;
  }
}

// The item lines of one row kind: normal rows (all valid items) or glass
// rows (glass items only, with "_G" behind the code variables).
// The group heading (constant 47) is read once, when the first child needs it.
RC ItemRows(std::vector<t_SklInpAv>& items, std::int16_t phantom, bool glass, std::string* heading) {
  const t_SklContext& c = *g_pSklContext;
  const bool truck = c.fza == 7 || c.fza == 8;
  const char* suffix = glass ? "_G" : "";
  bool groupOpen = false, codeSon = false, codeSer = false;
  RC rc = RC_OK;
  for (std::size_t i = 0; rc == RC_OK && i < items.size(); ++i) {
    t_SklInpAv& item = items[i];
    if (item.valid != 1 || (glass && item.kind != 'G')) continue;
    std::int32_t parent = item.parent;
    if (glass && parent) {
      const long p = FirstValid(items, parent);
      if (p < 0 || items[static_cast<std::size_t>(p)].kind != 'G') parent = 0;
    }
    const std::int8_t block = item.mark == 'X' && phantom != 1 && !truck ? 15 : 10;
    const std::int8_t kind = glass ? 3 : 1;
    if (parent && !groupOpen) {
      groupOpen = true;
      if (heading->empty() && (rc = skl_XlkoText(47, heading)) != RC_OK) break;
      t_KVRRKADK head = NewRow(kind, block);
      rc = skl_TextFormatUndInsKalk("  " + *heading, nullptr, "UM", kWidth, 0, &head, 1);
      if (rc != RC_OK) break;
    }
    const std::string text = parent ? "  " + item.name : item.name;
    if (!glass && c.runKind == 'N' && item.kind == 'M') {
      rc = skl_InsertTbVarInKadk("MOTOR", text.c_str(), SKL_VALUE_GIVEN, "", 99);
      if (rc == RC_OK) rc = skl_InsertTbVarInKadk("MOTOR_T", skl_GetMsgText(130).c_str(), SKL_VALUE_GIVEN, "", 99);
      if (rc != RC_OK) break;
    }
    t_KVRRKADK row = NewRow(kind, block);
    skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, Av(item.av, c.avLength));
    if (!item.code.empty()) {
      skl_PutText(row.KADK_FELD_3, row.KADK_FELD_3_ind, item.code.substr(0, 17));
      bool& written = block == 15 ? codeSon : codeSer;
      if (!written) rc = skl_InsertTbVarInKadk(block == 15 ? "AVCODE_SON" : "AVCODE_SER", "J", SKL_VALUE_GIVEN, suffix, 99);
      written = true;
    }
    if (rc == RC_OK) rc = skl_TextFormatUndInsKalk(text, nullptr, parent ? "UM" : "SP", kWidth, 0, &row, parent ? 1 : 0);
    if (!parent) groupOpen = false;
  }
  return rc;
}

}  // namespace

RC skl_SelInpAv(std::vector<t_SklInpAv>* items) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_SelInpAv");
  t_SklContext* c = g_pSklContext;
  if (!c || !c->tree || !items) return skl_LogErr(RC_PARAM, "skl_SelInpAv", __LINE__);
  items->clear();
  const std::int8_t kind = RowKind(c->runKind);
  (void)OrderRows("AZD", false, [&](const t_KVRRKAAV& r) -> RC {
    t_SklInpAv item;
    item.av = r.KAAV_AV;
    if (r.KAAV_AV_CODE_ind == 0) item.code = Trim(r.KAAV_AV_CODE);
    items->push_back(item);
    return RC_OK;
  });
  RC rc = RC_OK;
  if (!items->empty())
    rc = skl_InsertTbVarInKadk("AVS_PROT_TIT", skl_GetMsgText(c->fza == 7 || c->fza == 8 ? 88 : 89).c_str(),
                               SKL_VALUE_GIVEN, "", 99);
  for (const t_SklInpAv& item : *items) {
    if (rc != RC_OK) break;
    t_KVRRKADK row = NewRow(kind, 80);
    rc = skl_TextFormatUndInsKalk(Av(item.av, c->avLength), nullptr, "SP", kWidth, 0, &row, 0);
  }
  if (rc != RC_OK) items->clear();
  skl_TraceExit(__FILE__, __LINE__, "skl_SelInpAv", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_SelInpAv", __LINE__);
}

RC skl_SerienSonderAvLst(const t_SklFzgAvList& list, std::vector<t_SklInpAv>* items, std::int16_t phantom) {
  skl_TraceEnter(__FILE__, __LINE__, "skl_SerienSonderAvLst");
  t_SklContext* c = g_pSklContext;
  if (!c || !items) return skl_LogErr(RC_PARAM, "skl_SerienSonderAvLst", __LINE__);
  const bool truck = c->fza == 7 || c->fza == 8;
  std::string title;
  RC rc = RC_OK;
  if (truck) title = skl_GetMsgText(88);
  else rc = skl_XlkoText(phantom == 1 ? 80 : 79, &title);
  if (rc == RC_OK) rc = skl_InsertTbVarInKadk("SERIENAVS_TIT", title.substr(0, 170).c_str(), SKL_VALUE_GIVEN, "", 99);
  if (rc != RC_OK) return rc;

  for (t_SklInpAv& item : *items) {
    item.entry = skl_FindFzgAv(list, item.av);
    item.valid = item.entry ? item.entry->valid : 0;
    item.mark = item.entry ? item.entry->htbu.sonder : ' ';
  }
  Parents(*items);
  ChildOrder(*items);

  std::vector<std::int32_t> avs;
  for (const t_SklInpAv& item : *items)
    if (item.valid == 1) avs.push_back(item.av);
  std::map<std::int32_t, t_KVRRHHAV> names;
  rc = Names(avs, &names);
  for (t_SklInpAv& item : *items) {
    const auto found = names.find(item.av);
    if (item.valid != 1 || found == names.end()) continue;
    item.name = Trim(found->second.HHAV_BENN);
    item.kind = found->second.HHAV_KZ_AV[0];
  }
  std::string heading;
  if (rc == RC_OK) rc = ItemRows(*items, phantom, false, &heading);
  if (rc == RC_OK) rc = ItemRows(*items, phantom, true, &heading);
  skl_TraceExit(__FILE__, __LINE__, "skl_SerienSonderAvLst", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_SerienSonderAvLst", __LINE__);
}

RC skl_SelZusAv() {
  skl_TraceEnter(__FILE__, __LINE__, "skl_SelZusAv");
  t_SklContext* c = g_pSklContext;
  if (!c || !c->tree) return skl_LogErr(RC_PARAM, "skl_SelZusAv", __LINE__);
  std::vector<std::int32_t> avs;
  std::map<std::int32_t, std::string> codes;
  (void)OrderRows("Z", false, [&](const t_KVRRKAAV& r) -> RC {
    avs.push_back(r.KAAV_AV);
    if (r.KAAV_AV_CODE_ind == 0) codes.emplace(r.KAAV_AV, Trim(r.KAAV_AV_CODE));
    return RC_OK;
  });
  std::map<std::int32_t, t_KVRRHHAV> names;
  RC rc = Names(avs, &names);
  bool codeZus = false, codeZusG = false;
  for (const auto& [av, hhav] : names) {
    if (rc != RC_OK) break;
    const std::string text = Trim(hhav.HHAV_BENN, '#');
    const auto code = codes.find(av);
    for (const bool glass : {false, true}) {
      if (glass && hhav.HHAV_KZ_AV[0] != 'G') break;
      t_KVRRKADK row = NewRow(glass ? 3 : 1, 17);
      skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, std::to_string(av));
      if (code != codes.end()) {
        skl_PutText(row.KADK_FELD_3, row.KADK_FELD_3_ind, code->second.substr(0, 17));
        bool& written = glass ? codeZusG : codeZus;
        if (!written) rc = skl_InsertTbVarInKadk("AVCODE_ZUS", "J", SKL_VALUE_GIVEN, glass ? "_G" : "", 99);
        written = true;
      }
      if (rc == RC_OK) rc = skl_TextFormatUndInsKalk(text, nullptr, "SP", kWidth, 0, &row, 0);
      if (rc != RC_OK) break;
    }
  }
  if (rc == RC_OK)
    rc = OrderRows("Z", true, [&](const t_KVRRKAAV& r) -> RC {
      t_KVRRKADK row = NewRow(1, 17);
      if (r.KAAV_AV_CODE_ind == 0) {
        skl_PutText(row.KADK_FELD_3, row.KADK_FELD_3_ind, Trim(r.KAAV_AV_CODE).substr(0, 17));
        if (!codeZus) {
          codeZus = true;
          const RC v = skl_InsertTbVarInKadk("AVCODE_ZUS", "J", SKL_VALUE_GIVEN, "", 99);
          if (v != RC_OK) return v;
        }
      }
      return skl_TextFormatUndInsKalk(Trim(r.KAAV_AV_BENN), nullptr, "SP", kWidth, 0, &row, 0);
    });
  skl_TraceExit(__FILE__, __LINE__, "skl_SelZusAv", rc);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_SelZusAv", __LINE__);
}
