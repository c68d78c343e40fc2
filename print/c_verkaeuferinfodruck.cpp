#include "print/c_verkaeuferinfodruck.h"

#include <algorithm>
#include <cctype>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "print/c_kxauswabfrage.h"
#include "print/kx_meldung.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkbkb.h"
#include "print/dru_text.h"

namespace {

constexpr std::uint16_t kNames = 4475;

std::string TrimBoth(std::string s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  s.erase(0, first);
  return dru_TrimRight(s.c_str());
}

// Entries by text, the first letter compared as a capital.
bool NachText(const t_DruckAv& a, const t_DruckAv& b) {
  std::string x = a.first, y = b.first;
  if (!x.empty()) x[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(x[0])));
  if (!y.empty()) y[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(y[0])));
  return x < y;
}

}  // namespace

c_VerkaeuferInfoDruck::c_VerkaeuferInfoDruck(Window* parent, const t_NdKVRRKAKT* tree)
    : c_KXFORM01(parent, String(), nullptr, tree), m_pTree(tree) {}

c_VerkaeuferInfoDruck::~c_VerkaeuferInfoDruck() = default;

bool c_VerkaeuferInfoDruck::PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies,
                                          const String& exportPath) {
  if (m_pTree == nullptr || m_pTree->pData == nullptr) {
    IN_ErrorBox(0, Kx_ResFormat(4486, 20));
    return false;
  }
  m_pAchsen = std::make_unique<c_DruckAchsen>(m_pTree, false);
  const t_DruckAvTexte texte = Druck_AvTexte(GetParentWindow(), m_pTree);
  // The chosen equipment, the series equipment that is there (not marked
  // missing) and the additions.
  std::vector<t_DruckAv> entries = texte.gewaehlt;
  for (const t_DruckAv& e : texte.serie)
    if (e.second != 'J') entries.push_back(e);
  entries.insert(entries.end(), texte.zusatz.begin(), texte.zusatz.end());
  std::sort(entries.begin(), entries.end(), NachText);
  m_zeilen.Setze(std::move(entries), texte.somo);
  std::uint32_t records = static_cast<std::uint32_t>(m_zeilen.Anzahl() + 1);
  std::int32_t box = 0;
  return c_KX_ListLabel::StartPrint(target, GetQueryName(), layout, records, box, 0, copies, nullptr, true,
                                    exportPath);
}

std::string c_VerkaeuferInfoDruck::Verkaeufer(const t_NdKVRRKAKT* tree) {
  const auto* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  const auto* ve = gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]);
  std::string kuerzel;
  if (ib && ve && ib->KAIB_STATUS_KX == 3) {
    if (ve->KAVE_KB_KUE_VER_ind != -1) kuerzel = dru_TrimRight(ve->KAVE_KB_KUE_VER);
  } else if (ib && ve && ib->KAIB_STATUS_KX == 2) {
    if (ve->KAVE_KB_KUE_EIN_ind != -1) kuerzel = dru_TrimRight(ve->KAVE_KB_KUE_EIN);
  } else {
    kuerzel = dru_TrimRight(tree->pData->KAKT_KB_KUE_LAE);
  }
  if (kuerzel.empty()) return {};
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return {};
  std::string clause = "WHERE KBKB_KB_KUERZEL = ";
  sql_AppendQuoted(clause, kuerzel);
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  std::string id;
  if (sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row) == RC_OK) id = dru_TrimRight(row.KBKB_BENU_ID);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return id;
}

std::string c_VerkaeuferInfoDruck::FahrzeugText(const t_NdKVRRKAKT* tree) {
  const auto* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  std::string text;
  if (fh && fh->KAFH_AUSF_BEN_M_ind != -1) {
    text = dru_TrimRight(fh->KAFH_AUSF_BEN_M);
  } else {
    Kxg_FahrzeugText(text, tree);
  }
  if (!fh || (fh->KAFH_FZA_MA_2 != 2 && fh->KAFH_FZA_MA_2 != 6 && fh->KAFH_FZA_MA_2 != 90)) return text;
  auto line = [](const t_KVRRKAAB& ab) {
    return TrimBoth(ab.KAAB_FZA_MA_BEN_ind != -1 ? std::string(ab.KAAB_FZA_MA_BEN) : std::string(ab.KAAB_AZ_ZUSATZ));
  };
  // The standard bodies first (when the first of them was not entered by
  // hand), marked "(s)"; then the others.
  const t_KVRRKAAB* erste = nullptr;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAB]; n && !erste; n = n->pNext) {
    const auto* ab = gz_Row<t_KVRRKAAB>(n);
    if (ab && ab->KAAB_KZ_STAND[0] == 'S') erste = ab;
  }
  if (erste && erste->KAAB_KZ_MANUELL[0] != 'M') {
    for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAB]; n; n = n->pNext) {
      const auto* ab = gz_Row<t_KVRRKAAB>(n);
      if (ab && ab->KAAB_KZ_STAND[0] == 'S') text += "\n" + TrimBoth(line(*ab) + " (s)");
    }
  }
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAB]; n; n = n->pNext) {
    const auto* ab = gz_Row<t_KVRRKAAB>(n);
    if (ab && ab->KAAB_KZ_STAND[0] != 'S') text += "\n" + line(*ab);
  }
  return text;
}

std::int32_t c_VerkaeuferInfoDruck::GetVarSet() {
  (void)DefineTextOrNull(kNames, 583, String(Druck_BenutzerName(m_pTree)), 0);
  t_KalkDruck kalk;
  if (Ausw_Kalkulation(m_pTree, &kalk) == RC_OK) {
    (void)DefineIntOrNull(kNames, 139, kalk.standtage, 0);
    (void)DefineDoubleOrNull(kNames, 432, kalk.betrag[12], 0);
    (void)DefineDoubleOrNull(kNames, 434, kalk.betrag[13], 0);
  }
  const auto* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  const auto* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
  if (fh) {
    (void)DefineDoubleOrNull(kNames, 716, fh->KAFH_STEU_SATZ, fh->KAFH_STEU_SATZ_ind);
    (void)DefineDoubleOrNull(kNames, 717, fh->KAFH_STEU_BETR, fh->KAFH_STEU_BETR_ind);
    (void)DefineTextOrNull(kNames, 304, String(dru_TrimRight(fh->KAFH_TYP_VOLL)), fh->KAFH_TYP_VOLL_ind);
    (void)DefineTextOrNull(kNames, 305, String(dru_TrimRight(fh->KAFH_TYP_TEIL)), fh->KAFH_TYP_TEIL_ind);
    (void)DefineTextOrNull(kNames, 306, String(dru_TrimRight(fh->KAFH_TYP_HAFT)), fh->KAFH_TYP_HAFT_ind);
  }
  if (ve) (void)DefineDoubleOrNull(kNames, 336, ve->KAVE_VK_WIEDER, ve->KAVE_VK_WIEDER_ind);
  const std::int32_t rc = c_KXFORM01::GetVarSet();
  const std::string verkaeufer = Verkaeufer(m_pTree);
  if (!verkaeufer.empty()) (void)DefineTextOrNull(kNames, 179, String(verkaeufer), 0);
  if (ve) (void)DefineTextOrNull(kNames, 229, String(dru_TrimRight(ve->KAVE_RGARANT)), ve->KAVE_RGARANT_ind);
  (void)DefineTextOrNull(kNames, 322, String(FahrzeugText(m_pTree)), 0);
  if (fh) (void)DefineTextOrNull(kNames, 358, String(dru_TrimRight(fh->KAFH_SKL)), 0);
  return rc;
}

std::int32_t c_VerkaeuferInfoDruck::GetFieldSet(const String& table) {
  const std::string name = table.Std();
  if (name == "LLStaticTable") return GetRecordNumber() == 1 ? 0 : 1;
  if (name == "Achse") return m_pAchsen && m_pAchsen->NaechsteZeile(*this) ? 0 : 1;
  if (name != "Ausstattungen") return 1;
  return m_zeilen.NaechsteZeile(*this, [](char) { return 'A'; }) ? 0 : 1;
}
