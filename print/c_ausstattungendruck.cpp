#include "print/c_ausstattungendruck.h"

#include <algorithm>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/sb_sql.h"
#include "casestore/gz_casetree.h"
#include "print/kx_meldung.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkbkb.h"
#include "valuation/kxaus01_dlg.h"
#include "print/dru_text.h"

namespace {

constexpr std::uint16_t kNames = 4475;

char ArtAusstattung(char mark) { return mark == 'J' ? 'J' : 'A'; }

}  // namespace

void c_DruckAvZeilen::Setze(std::vector<t_DruckAv> entries, std::string somo) {
  m_entries = std::move(entries);
  m_somo = std::move(somo);
  m_nPos = 0;
  m_bSomo = false;
}

bool c_DruckAvZeilen::NaechsteZeile(c_KX_ListLabel& print, char (*art)(char mark)) {
  if (m_nPos < m_entries.size()) {
    const t_DruckAv& e = m_entries[m_nPos++];
    (void)print.DefineTextOrNull(kNames, 485, String(e.first), 0);
    const char kind[2] = {art(e.second), '\0'};
    (void)print.DefineTextOrNull(kNames, 489, String(kind), 0);
    return true;
  }
  if (m_somo.empty() || m_bSomo) return false;
  (void)print.DefineTextOrNull(kNames, 362, String(m_somo), 0);
  (void)print.DefineTextOrNull(kNames, 489, String("SOMO"), 0);
  m_bSomo = true;
  return true;
}

std::string Druck_BenutzerName(const t_NdKVRRKAKT* tree) {
  const auto* ib = tree ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (ib == nullptr) return {};
  std::int16_t user = ib->KAIB_BENU_LAE;
  if (ib->KAIB_BENU_LBEW_ind != -1) user = ib->KAIB_BENU_LBEW;
  if (ib->KAIB_SACHVERST_ind != -1) user = ib->KAIB_SACHVERST;
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return {};
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  const std::string clause = "WHERE KBKB_BENU = " + std::to_string(user);
  std::string name;
  if (sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row) == RC_OK)
    name = row.KBKB_BENN_ind != -1 ? dru_TrimRight(row.KBKB_BENN) : dru_TrimRight(row.KBKB_BENU_ID);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return name;
}

t_DruckAvTexte Druck_AvTexte(Window* parent, const t_NdKVRRKAKT* tree) {
  // The window is made over the case's own equipment and never run; reading
  // the rows still marks them, so they are put back afterwards.
  auto* fall = const_cast<t_NdKVRRKAKT*>(tree);
  std::vector<std::pair<t_NdKVRRTab*, t_KVRRKAAV>> rows;
  for (t_NdKVRRTab* n = fall->pHeads[GZ_KVRRKAAV]; n != nullptr; n = n->pNext) rows.emplace_back(n, *gz_Row<t_KVRRKAAV>(n));
  t_DruckAvTexte out;
  {
    c_KXAUS01_Dlg fenster(parent, fall, true, 0);
    fenster.Kx_GetSonderAvTexte(&out.moeglich);
    fenster.Kx_GetSonderGewaehltTexte(&out.gewaehlt);
    fenster.Kx_GetSerieTexte(&out.serie);
    fenster.Kx_GetZusatzTexte(&out.zusatz);
    out.somo = fenster.Kx_GetSomoText();
  }
  for (auto& [node, row] : rows) *gz_Row<t_KVRRKAAV>(node) = row;
  return out;
}

c_AusstattungenDruck::c_AusstattungenDruck(Window* parent, const t_NdKVRRKAKT* tree)
    : c_KXFORM01(parent, String(), nullptr, tree), m_pTree(tree) {}

c_AusstattungenDruck::~c_AusstattungenDruck() = default;

bool c_AusstattungenDruck::PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies,
                                         const String& exportPath) {
  if (m_pTree == nullptr || m_pTree->pData == nullptr) {
    IN_ErrorBox(0, Kx_ResFormat(4486, 20));
    return false;
  }
  t_DruckAvTexte texte = Druck_AvTexte(GetParentWindow(), m_pTree);
  std::vector<t_DruckAv>& moeglich = texte.moeglich;
  std::vector<t_DruckAv>& gewaehlt = texte.gewaehlt;
  const std::vector<t_DruckAv>& serie = texte.serie;
  // The possible entries first (kind "M"), then the chosen and the series
  // ones; each part sorted by its text, byte by byte.
  auto byText = [](const t_DruckAv& a, const t_DruckAv& b) { return a.first < b.first; };
  std::sort(moeglich.begin(), moeglich.end(), byText);
  for (t_DruckAv& e : moeglich) e.second = 'M';
  gewaehlt.insert(gewaehlt.end(), serie.begin(), serie.end());
  std::sort(gewaehlt.begin(), gewaehlt.end(), byText);
  moeglich.insert(moeglich.end(), gewaehlt.begin(), gewaehlt.end());
  m_zeilen.Setze(std::move(moeglich), texte.somo);
  std::uint32_t records = static_cast<std::uint32_t>(m_zeilen.Anzahl() + 1);
  std::int32_t box = 0;
  return c_KX_ListLabel::StartPrint(target, GetQueryName(), layout, records, box, 0, copies, nullptr, true,
                                    exportPath);
}

std::int32_t c_AusstattungenDruck::GetVarSet() {
  (void)DefineTextOrNull(kNames, 583, String(Druck_BenutzerName(m_pTree)), 0);
  (void)DefineIntOrNull(kNames, 715, m_nDruckArt == 13 ? 1 : 0, 0);
  return c_KXFORM01::GetVarSet();
}

std::int32_t c_AusstattungenDruck::GetFieldSet(const String& table) {
  const std::string name = table.Std();
  if (name == "LLStaticTable") return GetRecordNumber() == 1 ? 0 : 1;
  if (name != "Ausstattungen") return 1;
  return m_zeilen.NaechsteZeile(*this, [](char mark) { return mark == 'M' ? 'M' : ArtAusstattung(mark); }) ? 0 : 1;
}
