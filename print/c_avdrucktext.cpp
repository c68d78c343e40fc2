#include "print/c_avdrucktext.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/cv2_globals.h"
#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_mwst.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"

namespace {

// The group codes and the numbers (list 4475) of their boolean print
// variables; a code listed twice answers with its last number.
constexpr c_AvDruckText::t_Code kCodes[] = {
    {258, "ABS "}, {259, "AHK "}, {259, "AHK2"}, {260, "AIR "}, {260, "AIR1"}, {260, "AIR2"}, {260, "AIR3"},
    {260, "AIR4"}, {261, "ALAR"}, {262, "ALU "}, {263, "ASD "}, {264, "FH  "}, {264, "FH2 "}, {264, "FH4 "},
    {276, "FSHB"}, {265, "KLIM"}, {284, "KLI2"}, {266, "LEDE"}, {285, "GPS "}, {267, "NIV "}, {268, "SITB"},
    {268, "SITV"}, {268, "SITZ"}, {269, "SITE"}, {269, "SIHE"}, {269, "SITZ"}, {266, "SPAU"}, {266, "SPSI"},
    {271, "TEMP"}, {272, "WDG "}, {273, "ZV  "}, {278, "ASR "}, {279, "COMP"}, {280, "WFS "}, {281, "LEDE"},
    {282, "SPAU"}, {283, "SPSI"}, {275, "SL  "}, {409, "DPF "}, {436, "CDP "}, {437, "PDC1"}, {438, "SD1 "},
    {439, "ESP "}, {439, "ESP1"}, {277, "____"}, {270, "____"}, {274, "____"},
};

// One-letter columns compare without regard to case unless a rule says
// exactly.
bool Is(const char* column, const char* value) { return strcasecmp(column, value) == 0; }
bool Exactly(const char* column, const char* value) { return std::strcmp(column, value) == 0; }
bool Leer(const char* column) { return column[0] == '\0' || Exactly(column, " "); }

std::string Trim(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool Aktiv(const t_KVRRKAAV& r) {
  return r.KAAV_AV == 0 || ut_IsBit(1, &r.KAAV_KZ_FREI) != 0 || ut_IsBit(4, &r.KAAV_KZ_FREI) != 0;
}

const t_KVRRKAIB* Infoblock(const t_NdKVRRKAKT* tree) {
  return tree != nullptr && tree->pHeads[GZ_KVRRKAIB] != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])
                                                                  : nullptr;
}

// The case's data date compared with a day: -1 before, 0 on, 1 after; no
// date counts as before.
int VergleicheDatenDatum(const t_KVRRKAIB* ib, int year, int month, int day) {
  if (ib == nullptr || ib->KAIB_DATUM_CD_ind == -1) return -1;
  const int a[3] = {sqlt_DtGet(ib->KAIB_DATUM_CD, DT_YY), sqlt_DtGet(ib->KAIB_DATUM_CD, DT_MO),
                    sqlt_DtGet(ib->KAIB_DATUM_CD, DT_DD)};
  const int b[3] = {year, month, day};
  for (int i = 0; i < 3; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// The exchange import's tests for series rows whose name it replaced: the
// data version after October 2008 (or none), the replacement pair of the new
// data, and the equipment ranges of the old data by vehicle kind.
bool DatenstandNeu(const t_KVRRKAIB* ib) {
  return ib == nullptr || ib->KAIB_JAHR_CD > 2008 || (ib->KAIB_JAHR_CD == 2008 && ib->KAIB_MONAT_CD > 10);
}
bool EinoPaar(std::int16_t a, std::int16_t b) { return a == 603 && b == 604; }
bool AvImBereich(std::int32_t av, std::int32_t kind) {
  struct Range {
    std::int32_t from, to;
  };
  static constexpr Range kPkw[] = {{44405, 50001}, {50010, 50099}, {50110, 50199}, {50210, 50210}, {50220, 50299},
                                    {50301, 50302}, {50310, 50350}, {50450, 50499}, {50520, 50599}};
  if (kind == 1) {
    for (const Range& r : kPkw) {
      if (av >= r.from && av <= r.to) return true;
    }
    return false;
  }
  return kind == 2 && av >= 44700 && av <= 45599;
}

// " (number)" or " (number/F)" while the installation's customer number is
// below 1000000; nothing for equipment without a number.
std::string Ausstattungscode(std::int32_t av, const char* art) {
  const long stamm = std::strtol(std::string(ProgInfo.szStammNr).substr(0, 7).c_str(), nullptr, 10);
  if (stamm >= 1000000 || av <= 0) return {};
  return " (" + std::to_string(av) + (Is(art, "F") ? "/F" : "") + ")";
}

bool Regel(const t_KVRRKAAV& r, std::int32_t kind, bool full, const t_NdKVRRKAKT* tree) {
  const char* art = r.KAAV_KZ_AV_ART;
  const bool abgewiesen = !full && Is(r.KAAV_KZ_ABWERT, "N");
  switch (kind) {
    case 0:
      return Is(art, "G") || (!Is(r.KAAV_KZ_SER_FEH, "J") &&
                              (Is(art, "S") || (Is(art, "F") && (Is(r.KAAV_FN_VERWEND, "A") ||
                                                                  Is(r.KAAV_FN_VERWEND, "S")))));
    case 1: {
      const bool sonder = Is(art, "X") ||
                          (Is(art, "F") && (Is(r.KAAV_FN_VERWEND, "W") || (full && Is(r.KAAV_FN_VERWEND, "M")))) ||
                          (!Is(art, "F") && Exactly(art, "C"));
      return sonder && !abgewiesen && !(Exactly(art, "X") && Exactly(r.KAAV_KZ_PR_STEU, "0"));
    }
    case 2:
      return Is(art, "Z") && !abgewiesen;
    case 3:
      return Is(art, "N");
    case 4:
      return Regel(r, 1, full, tree) || Regel(r, 2, full, tree) ||
             (tree != nullptr && tree->pData != nullptr && Exactly(tree->pData->KAKT_ERF, "m") &&
              Regel(r, 0, full, tree));
    case 5:
      return Is(r.KAAV_KZ_ABWERT, "N");
    default:
      return false;
  }
}

bool RegelAufbau(const t_KVRRKAAA& r, std::int32_t kind, bool full) {
  const char* art = r.KAAA_AV_ART;
  const bool abgewiesen = !full && Is(r.KAAA_KZ_ABWERT, "N");
  switch (kind) {
    case 0:
      return Is(art, "G") || (!Is(r.KAAA_KZ_SER_FEH, "J") &&
                              (Is(art, "S") || (Is(art, "F") && (Is(r.KAAA_FN_VERWEND, "A") ||
                                                                  Is(r.KAAA_FN_VERWEND, "S")))));
    case 1: {
      const bool sonder =
          Is(art, "X") || (Is(art, "F") && (Is(r.KAAA_FN_VERWEND, "W") || (full && Is(r.KAAA_FN_VERWEND, "M")))) ||
          (!Is(art, "F") && Is(art, "P") && !Is(r.KAAA_KZ_SER_FEH, "J") && full);
      return sonder && !abgewiesen;
    }
    case 2:
      return Is(art, "Z") && !abgewiesen;
    case 3:
      return Is(art, "N");
    case 4:
      return RegelAufbau(r, 1, full) || RegelAufbau(r, 2, full);
    case 5:
      return Is(r.KAAA_KZ_ABWERT, "N");
    default:
      return false;
  }
}

template <class Test>
bool Irgendeine(const t_NdKVRRTab* first, Test test) {
  for (const t_NdKVRRTab* n = first; n != nullptr; n = n->pNext) {
    if (test(*gz_Row<t_KVRRKAAV>(n))) return true;
  }
  return false;
}

}  // namespace

bool c_AvDruckText::Matches(const t_KVRRKAAV* row, std::int32_t kind, bool full, const t_NdKVRRKAKT* tree) {
  m_kind = kind;
  m_full = full;
  if (row == nullptr || kind < 0 || kind > 5 || !Aktiv(*row)) return false;
  return Regel(*row, kind, full, tree);
}

bool c_AvDruckText::MatchesAny(const t_KVRRKAAV* row) {
  for (std::int32_t kind = 0; kind <= 2; ++kind) {
    if (Matches(row, kind, false, nullptr)) return true;
  }
  return false;
}

bool c_AvDruckText::MatchesAufbau(const t_KVRRKAAA* row, std::int32_t kind, bool full) {
  m_kind = kind;
  m_full = full;
  return row != nullptr && kind >= 0 && kind <= 5 && RegelAufbau(*row, kind, full);
}

std::string c_AvDruckText::GetAvText(const t_KVRRKAAV* row, const t_NdKVRRKAKT* tree) const {
  if (row == nullptr) return {};
  const t_KVRRKAIB* ib = Infoblock(tree);
  std::string text;
  if (tree != nullptr && VergleicheDatenDatum(ib, 1999, 9, 10) < 0 && ib != nullptr && Is(row->KAAV_KZ_AV_ART, "F") &&
      row->KAAV_AV_BENN_LA_ind != -1) {
    text = Trim(row->KAAV_AV_BENN_LA);
  } else {
    if (Is(row->KAAV_KZ_AV_ART, "F") && Is(row->KAAV_FN_VERWEND, "M")) text = res_String(4420, 159) + " ";
    text += Trim(row->KAAV_AV_BENN);
    if (Is(row->KAAV_KZ_AV_ART, "S") && ib != nullptr) {
      const auto* fh = tree->pHeads[GZ_KVRRKAFH] != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
      const bool ersetzt = DatenstandNeu(ib) ? EinoPaar(row->KAAV_KZ_EINO_1, row->KAAV_KZ_EINO_2)
                                             : AvImBereich(row->KAAV_AV, fh != nullptr ? fh->KAFH_FZA : 0);
      if (ersetzt) text = res_String(21555, 1);
    }
  }
  return text + Ausstattungscode(row->KAAV_AV, row->KAAV_KZ_AV_ART);
}

std::string c_AvDruckText::GetAvZusatzText(const t_KVRRKAAV* row, const t_NdKVRRKAKT* tree, bool oneLine) const {
  if (row == nullptr || tree == nullptr || VergleicheDatenDatum(Infoblock(tree), 1999, 12, 1) < 0) return {};
  std::string text;
  if (row->KAAV_AV_BENN_LA_ind != -1) text = Trim(row->KAAV_AV_BENN_LA);
  else if (row->KAAV_UMFASST_TE_ind != -1) text = Trim(row->KAAV_UMFASST_TE);
  return oneLine ? EinzeiligerText(text) : text;
}

std::string c_AvDruckText::GetAufbauAvText(const t_KVRRKAAA* row) const {
  if (row == nullptr) return {};
  return Trim(row->KAAA_AV_BENN) + Ausstattungscode(row->KAAA_AV, row->KAAA_AV_ART);
}

std::string c_AvDruckText::EinzeiligerText(const std::string& text) {
  std::string s = text;
  for (char lead : {'\n', '-', ' '}) {
    const std::size_t keep = s.find_first_not_of(lead);
    s.erase(0, keep == std::string::npos ? s.size() : keep);
  }
  while (!s.empty() && s.back() == '\n') s.pop_back();
  static const char* const kErsetzen[][2] = {{"\n\n", "\n"}, {"\n-", "; "}, {"\n", "; "}, {";;", ";"}, {"  ", " "}};
  for (const auto& r : kErsetzen) {
    std::string out;
    Kxg_StrErsetzeAlle(out, s, r[0], r[1]);
    s = out;
  }
  // Carriage returns first, so that a blank before a final one goes too.
  std::string ohneCr;
  for (char c : s) {
    if (c != '\r') ohneCr += c;
  }
  while (!ohneCr.empty() && ohneCr.back() == ' ') ohneCr.pop_back();
  return ohneCr;
}

std::string c_AvDruckText::GetAbwertText(std::int32_t vehicleKind, const t_KVRRKAAV& row) {
  const std::string code = Leer(row.KAAV_KZ_ABWERT) ? row.KAAV_KZ_ABWE_D : row.KAAV_KZ_ABWERT;
  if (code.empty()) return {};
  const char c = code[0];
  if (c >= '0' && c <= '9') {
    const bool mitCode = vehicleKind == 2 || vehicleKind == 3 || vehicleKind == 4 || vehicleKind == 5 ||
                         vehicleKind == 6 || vehicleKind == 8;
    return res_String(4420, 110) + (mitCode ? std::string(1, c) : std::string());
  }
  switch (c) {
    case 'R': return res_String(4420, 111);
    case 'F': return res_String(4420, 112);
    case 'N': return res_String(4420, 113);
    case 'T': return res_String(4420, 110) + "2";
    case 'V': return res_String(4420, 114);
    default: return std::string(1, c);
  }
}

bool c_AvDruckText::HatAbwertung(const t_KVRRKAAV& row) {
  if (Exactly(row.KAAV_KZ_AV_ART, "Z")) return !Exactly(row.KAAV_KZ_ABWERT, "2") && row.KAAV_KZ_ABWERT[0] != '\0';
  return !Leer(row.KAAV_KZ_ABWERT);
}

bool c_AvDruckText::HatAbwertungUndAbweichung(const t_KVRRKAAV& row) {
  return !Leer(row.KAAV_KZ_ABWE_D) && !Leer(row.KAAV_KZ_ABWERT);
}

bool c_AvDruckText::HatManuellenRestwert(const t_NdKVRRTab* first) {
  return Irgendeine(first, [](const t_KVRRKAAV& r) { return Exactly(r.KAAV_KZ_AV_RW, "M"); });
}

bool c_AvDruckText::HatManuellenBewertungspreis(const t_NdKVRRTab* first) {
  return Irgendeine(first, [](const t_KVRRKAAV& r) { return Exactly(r.KAAV_KZ_AV_BW_P, "M"); });
}

bool c_AvDruckText::HatAbwertungInListe(const t_NdKVRRTab* first) {
  return Irgendeine(first, [](const t_KVRRKAAV& r) { return HatAbwertungUndAbweichung(r); });
}

void c_AvDruckText::FuelleCodeTabelle() {
  if (m_codes.empty()) m_codes.assign(std::begin(kCodes), std::end(kCodes));
}

std::uint16_t c_AvDruckText::GetCodeNummer(const std::string& code) {
  FuelleCodeTabelle();
  std::uint16_t nummer = 0;
  for (const t_Code& c : m_codes) {
    if (code == c.code) nummer = c.nummer;
  }
  return nummer;
}

const c_AvDruckText::t_Code* c_AvDruckText::ErsterCode() {
  FuelleCodeTabelle();
  m_next = 0;
  return NaechsterCode();
}

const c_AvDruckText::t_Code* c_AvDruckText::NaechsterCode() {
  return m_next < m_codes.size() ? &m_codes[m_next++] : nullptr;
}

void c_AvDruckText::LeereCodeTabelle() {
  m_codes.clear();
  m_next = 0;
}
