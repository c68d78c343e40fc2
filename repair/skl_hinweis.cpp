#include "repair/skl_hinweis.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "casestore/gz_alloc.h"
#include "platform/sql/sql_types.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdxme.h"
#include "tables/kvrrktba.h"

namespace {

t_SklHinweisList* g_current = nullptr;

int Cmp(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// Fills the placeholders "%s" and "%l" of a template with the texts of the
// message's occurrence, by sub-number; several texts of one placeholder are
// joined by ", ".
std::string Fill(const std::string& pattern, const std::vector<std::string>& bySub) {
  std::string out;
  std::size_t sub = 1;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'l')) {
      if (sub < bySub.size()) out += bySub[sub];
      ++sub;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

int skl_CompHinweis(const void* a, const void* b) {
  if (!a) return -1;
  if (!b) return 1;
  const auto* x = static_cast<const t_SklHinweis*>(a);
  const auto* y = static_cast<const t_SklHinweis*>(b);
  if (int c = Cmp(x->message, y->message)) return c;
  if (int c = Cmp(x->occurrence, y->occurrence)) return c;
  if (int c = Cmp(x->sub, y->sub)) return c;
  return Cmp(x->sequence, y->sequence);
}

RC skl_InitHinweisList(t_SklHinweisList* list) {
  if (!list) return skl_LogErr(RC_PARAM, "skl_InitHinweisList", __LINE__);
  list->pool.clear();
  list->list = new t_UtList;
  list->list->initialCapacity = 50;
  list->list->sortCompare = skl_CompHinweis;
  list->list->searchCompare = skl_CompHinweis;
  const RC rc = utListInit(list->list);
  if (rc != RC_OK) {
    delete list->list;
    list->list = nullptr;
    return skl_LogErr(rc, "skl_InitHinweisList", __LINE__);
  }
  g_current = list;
  return RC_OK;
}

RC skl_DeleteHinweisList(t_SklHinweisList* list) {
  if (!list) return RC_PARAM;
  if (g_current == list) g_current = nullptr;
  list->pool.clear();
  if (list->list) {
    (void)utListDeleteList(list->list);
    delete list->list;
    list->list = nullptr;
  }
  return RC_OK;
}

void skl_SetHinweisList(t_SklHinweisList* list) { g_current = list; }
t_SklHinweisList* skl_GetHinweisList() { return g_current; }

RC skl_InsertHinweisParam(std::int32_t message, std::int32_t sub, std::int16_t suppressible, std::int16_t kind,
                          const char* format, ...) {
  t_SklHinweisList* l = g_current;
  if (!l || !l->list) return RC_OK;
  if (message <= 0 || sub < 0 || !format) return skl_LogErr(RC_PARAM, "skl_InsertHinweisParam", __LINE__);
  t_SklHinweis entry{message, 1, sub, 1, 0, suppressible};
  const t_SklHinweis probeA{message, 999, 0, 0, 0, 0};
  const auto* a = static_cast<const t_SklHinweis*>(utListSearchPrev(l->list, &probeA));
  const t_SklHinweis* last = a;
  if (a && a->message == message) {
    entry.occurrence = a->occurrence;
    const t_SklHinweis probeB{message, a->occurrence, sub, 999, 0, 0};
    const auto* b = static_cast<const t_SklHinweis*>(utListSearchPrev(l->list, &probeB));
    last = b;
    if (b && b->message == message && b->occurrence == a->occurrence && b->sub == sub) {
      if (kind == 1) entry.sequence = b->sequence + 1;
      else entry.occurrence = a->occurrence + 1;
    }
  }
  if (entry.occurrence >= 999 || entry.sequence >= 999) return RC_OK;
  char text[1001];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (kind == 2 && entry.occurrence >= 2 && last && std::strcmp(l->pool.c_str() + last->textOffset, text) == 0)
    return RC_OK;
  entry.textOffset = static_cast<std::int32_t>(l->pool.size());
  l->pool.append(text);
  l->pool.push_back('\0');
  const RC rc = utListInsert(l->list, &entry, &entry, sizeof entry);
  return rc == RC_OK ? RC_OK : skl_LogErr(rc, "skl_InsertHinweisParam", __LINE__);
}

RC skl_HinweisText(t_SklHinweisList* list, std::string* text) {
  if (!list || !list->list || !text || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_HinweisText", __LINE__);
  text->clear();
  std::vector<std::int32_t> numbers;
  utListSetMode(list->list, 1);
  for (auto* e = static_cast<t_SklHinweis*>(utListGetFirst(list->list)); e;
       e = static_cast<t_SklHinweis*>(utListGetNext(list->list)))
    if (numbers.empty() || numbers.back() != e->message) numbers.push_back(e->message);
  if (numbers.empty()) return RC_OK;
  std::vector<t_HostVar> in;
  for (const std::int32_t& n : numbers) in.push_back(skl_BindInt(&n));
  t_KVRRDXME row;
  const RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRDXME,
                           "WHERE " + skl_InList("DXME_LNR_MELD", numbers.size()) + " ORDER BY DXME_LNR_MELD", in,
                           &row, [&]() -> RC {
    // Every occurrence of the message: one line with its texts by sub-number.
    std::vector<std::string> bySub;
    std::int32_t occurrence = 0;
    auto flush = [&]() {
      if (occurrence == 0) return;
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "%c%03d~", row.DXME_ME_KUERZEL[0], static_cast<int>(row.DXME_LNR_MELD));
      *text += prefix + Fill(Trimmed(row.DXME_BESCHR), bySub) + "\r\n";
    };
    for (auto* e = static_cast<t_SklHinweis*>(utListGetFirst(list->list)); e;
         e = static_cast<t_SklHinweis*>(utListGetNext(list->list))) {
      if (e->message != row.DXME_LNR_MELD) continue;
      if (e->occurrence != occurrence) {
        flush();
        occurrence = e->occurrence;
        bySub.assign(1, std::string());
      }
      if (bySub.size() <= static_cast<std::size_t>(e->sub)) bySub.resize(static_cast<std::size_t>(e->sub) + 1);
      std::string& slot = bySub[static_cast<std::size_t>(e->sub)];
      if (!slot.empty()) slot += ", ";
      slot += list->pool.c_str() + e->textOffset;
    }
    flush();
    return RC_OK;
  });
  return rc;
}

RC skl_InsertHinweisDB(t_SklHinweisList* list, char runKind) {
  t_SklContext* c = g_pSklContext;
  if (!c || !list) return skl_LogErr(RC_PARAM, "skl_InsertHinweisDB", __LINE__);
  std::string text;
  RC rc = skl_HinweisText(list, &text);
  if (rc != RC_OK || text.empty()) return rc;
  const char* block = runKind == 'N' ? "KSL_HINW_TEIL" : runKind == 'O' ? "KSL_HINW_OPTI" : "KSL_HINW_ANIA";
  const char* variable = runKind == 'N' ? "IST_HINW_TEIL" : runKind == 'O' ? "IST_HINW_OPTI" : "IST_HINW_ANIA";
  if (!c->listMode) return skl_LogErr(RC_NOTWIRED, "skl_InsertHinweisDB", __LINE__);
  // The block's variable first: when it cannot be written, no block is
  // stored without it.
  if ((rc = skl_InsertTbVarInKadk(variable, "J", SKL_VALUE_GIVEN, "", 99)) != RC_OK) return rc;
  t_KVRRKTBA row;
  (void)sql_KVRRKTBA_Init(&row);
  std::memcpy(row.KTBA_LKZ, c->refLkz, 3);
  std::memcpy(row.KTBA_SPR, c->refSpr, 3);
  std::memcpy(row.KTBA_AZ, c->az, sizeof row.KTBA_AZ - 1);
  std::snprintf(row.KTBA_NAME, sizeof row.KTBA_NAME, "%s", block);
  std::memcpy(row.KTBA_FREI, "N", 2);
  std::memcpy(row.KTBA_TYP, "B", 2);
  std::memcpy(row.KTBA_EXT, "A", 2);
  std::memcpy(row.KTBA_SYN, "N", 2);
  std::memcpy(row.KTBA_ANW_KURZ, "FI  ", 5);
  row.KTBA_ANW_KURZ_ind = 0;
  sqlt_DtNow(row.KTBA_ZP_ERST, DT_RANGE_YYMS);
  sqlt_DtNow(row.KTBA_ZP_LAE, DT_RANGE_YYMS);
  t_BlobValue blob{};
  blob.mode = BLOB_MEMORY;
  blob.length = static_cast<std::int32_t>(text.size());
  blob.pieces = 1;
  blob.buffer = std::malloc(text.size() + 1);
  if (!blob.buffer) return skl_LogErr(RC_NOMEM, "skl_InsertHinweisDB", __LINE__);
  std::memcpy(blob.buffer, text.c_str(), text.size() + 1);
  std::memcpy(&row.KTBA_TE, &blob, sizeof blob);
  if (!gz_AZAppend(c->tree, GZ_KVRRKTBA, &row)) {
    std::free(blob.buffer);
    return skl_LogErr(RC_NOMEM, "skl_InsertHinweisDB", __LINE__);
  }
  return RC_OK;
}
