// The party and document producers: keeper, previous owner and customer
// names and addresses; the case number, the appendix, the fill mode and the
// recorded cursor position of the template.
#include <cstring>

#include "casestore/gz_casetree.h"
#include "print/c_kx_druckvariablen.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"

namespace {

// The address row of a kind ("2" keeper, "1" previous owner); none when the
// case has none.
const t_KVRRKAHA* Address(const t_NdKVRRKAKT* tree, const char* kind) {
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAHA]; n; n = n->pNext) {
    const auto* row = gz_Row<t_KVRRKAHA>(n);
    if (row && std::strcmp(row->KAHA_ST, kind) == 0) return row;
  }
  return nullptr;
}

std::string Col(const char* text, std::int16_t ind) { return ind == -1 ? std::string() : std::string(text); }

bool HasContent(const t_KVRRKAHA* a) {
  if (!a) return false;
  for (const auto& [text, ind] : {std::pair{a->KAHA_NAME, a->KAHA_NAME_ind}, std::pair{a->KAHA_VORNAME, a->KAHA_VORNAME_ind},
                                  std::pair{a->KAHA_FIRMA, a->KAHA_FIRMA_ind}, std::pair{a->KAHA_STRASSE, a->KAHA_STRASSE_ind},
                                  std::pair{a->KAHA_ORT, a->KAHA_ORT_ind}}) {
    if (ind != -1 && text[0] != '\0' && std::strspn(text, " ") != std::strlen(text)) return true;
  }
  return false;
}

// First name, a blank, name; the trailing blank is cut.
std::string FullName(const t_KVRRKAHA* a) {
  std::string out = Col(a->KAHA_VORNAME, a->KAHA_VORNAME_ind);
  if (!out.empty()) out += ' ';
  out += Col(a->KAHA_NAME, a->KAHA_NAME_ind);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

bool c_KX_DruckVariablen::Personen(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  const t_NdKVRRKAKT* tree = m_pKontext->pTree;
  const t_KVRRKAHA* keeper = Address(tree, "2");
  const t_KVRRKAHA* previous = Address(tree, "1");
  const auto* ib = Row<t_KVRRKAIB>(GZ_KVRRKAIB);
  // The customer: the keeper for cases before or out of stock, and for stock
  // cases without a previous owner's address; else the previous owner.
  const std::int8_t status = ib ? ib->KAIB_STATUS_KX : 0;
  const t_KVRRKAHA* customer =
      status == 1 || status == 4 || (status == 2 && !HasContent(previous)) ? keeper : previous;
  // Variants in groups of three: keeper, previous owner, customer.
  auto pick = [&](std::int32_t first) -> const t_KVRRKAHA* {
    switch (number - first) {
      case 0: return keeper;
      case 1: return previous;
      default: return customer;
    }
  };
  auto inGroup = [&](std::int32_t first) { return number >= first && number <= first + 2; };
  const t_KVRRKAHA* a = nullptr;
  if (inGroup(306)) {
    if ((a = pick(306))) out = FullName(a) + Col(a->KAHA_FIRMA, a->KAHA_FIRMA_ind);
  } else if (inGroup(309)) {
    if ((a = pick(309))) out = a->KAHA_FIRMA_ind != -1 ? std::string(a->KAHA_FIRMA) : FullName(a);
  } else if (inGroup(312)) {
    if ((a = pick(312))) out = a->KAHA_NAME_ind == -1 ? Col(a->KAHA_FIRMA, a->KAHA_FIRMA_ind) : FullName(a);
  } else if (number == 315 || number == 317) {
    if ((a = number == 315 ? keeper : customer)) out = FullName(a);
  } else if (number == 320 || number == 322) {
    if ((a = number == 320 ? keeper : customer)) out = Col(a->KAHA_FIRMA, a->KAHA_FIRMA_ind);
  } else if (inGroup(323)) {
    if ((a = pick(323))) out = Col(a->KAHA_PLZ_STR, a->KAHA_PLZ_STR_ind);
  } else if (inGroup(328)) {
    if ((a = pick(328))) out = Col(a->KAHA_ORT, a->KAHA_ORT_ind);
  } else if (inGroup(331)) {
    if ((a = pick(331))) out = Col(a->KAHA_STRASSE, a->KAHA_STRASSE_ind);
  } else if (inGroup(336)) {
    if ((a = pick(336))) out = Col(a->KAHA_TEL_GESCH, a->KAHA_TEL_GESCH_ind);
  } else if (inGroup(339)) {
    if ((a = pick(339))) out = Col(a->KAHA_TEL_PRIVAT, a->KAHA_TEL_PRIVAT_ind);
  } else if (number == 189) {
    if (ib && ib->KAIB_UNTERZ_NA_ind != -1) out = ib->KAIB_UNTERZ_NA;
  } else if (number == 286) {
    if (tree->pData) out = FormatNullableZero(tree->pData->KAKT_HAENDL_NR, 5);
  } else if (number == 287) {
    if (ib) out = FormatNullable(ib->KAIB_VPART_NR, ib->KAIB_VPART_NR_ind, 2);
  } else {
    return false;
  }
  return true;
}

bool c_KX_DruckVariablen::DokumentFall(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  const t_KVRRKAKT* head = m_pKontext->pTree->pData;
  switch (number) {
    case 84:
      if (head) {
        out = head->KAKT_AZ;
        while (!out.empty() && out.back() == ' ') out.pop_back();
      }
      return true;
    case 85:
      out = m_sAnhang;
      m_bAnhang = false;
      return true;
    case 86: out = m_bAnhang ? "A" : ""; return true;
    case 89: *rc = RecordCursorPos(); return true;
    case 138: if (head) out = FormatDate(head->KAKT_ZP_LAE, 0, 5, 3); return true;
    case 170: m_bAusfuellModus = true; return true;
    case 171: m_bAusfuellModus = false; return true;
    default:
      return false;
  }
}
