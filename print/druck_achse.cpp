#include "print/druck_achse.h"

#include <string>

#include "base/c_international.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "print/c_kx_listlabel.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkare.h"

namespace {

constexpr std::uint16_t kNames = 4475;

String Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return String(s);
}

}  // namespace

const t_KVRRKARE* Druck_Achse(const t_NdKVRRKAKT* tree, std::int32_t axle) {
  if (tree == nullptr) return nullptr;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n; n = n->pNext) {
    const auto* r = gz_Row<t_KVRRKARE>(n);
    if (r && r->KARE_LNR_ACHSE == axle) return r;
  }
  return nullptr;
}

c_DruckAchsen::c_DruckAchsen(const t_NdKVRRKAKT* tree, bool pruefbericht)
    : m_pTree(tree), m_bPruefbericht(pruefbericht), m_pReifen(Druck_Achse(tree, 1)) {}

void c_DruckAchsen::Weiter() {
  ++m_nAchse;
  m_pReifen = Druck_Achse(m_pTree, m_nAchse);
  if (!m_bPruefbericht || m_pReifen) return;
  if (m_nAchse < 50) {
    m_nAchse = 50;
    m_pReifen = Druck_Achse(m_pTree, 50);
    if (!m_pReifen) {
      m_nAchse = 51;
      m_pReifen = Druck_Achse(m_pTree, 51);
    }
  }
  if (!m_pReifen && m_nAchse < 99) {
    m_nAchse = 99;
    m_pReifen = Druck_Achse(m_pTree, 99);
  }
}

bool c_DruckAchsen::NaechsteZeile(c_KX_ListLabel& print) {
  if (m_pReifen == nullptr) {
    if (m_nAchse != 1) return false;
    m_nAchse = 2;
    (void)print.DefineIntOrNull(kNames, 466, 100, 0);
    return true;
  }
  const t_KVRRKARE& r = *m_pReifen;
  (void)print.DefineIntOrNull(kNames, 466, m_nAchse, 0);
  String groesse = r.KARE_GROESSE_ind == -1 ? String() : Trimmed(r.KARE_GROESSE);
  if (!m_bPruefbericht && !groesse.IsEmpty() && r.KARE_ART_ind != -1) groesse += String(" ") + Trimmed(r.KARE_ART);
  const String ohne(res_String(4400, 61));
  if (!groesse.IsEmpty() && ut_StrCompareIntl(groesse, ohne) == 0) {
    for (std::uint16_t item : {467, 468, 470}) (void)print.DefineTextOrNull(kNames, item, String("-"), 0);
    (void)print.DefineIntOrNull(kNames, 469, 0, 0);
  } else {
    (void)print.DefineTextOrNull(kNames, 467, Trimmed(r.KARE_HST_RE_BEN), r.KARE_HST_RE_BEN_ind);
    (void)print.DefineTextOrNull(kNames, 468, groesse, 0);
    (void)print.DefineIntOrNull(kNames, 469, r.KARE_TRAGFAEHIG, 0);
    (void)print.DefineTextOrNull(kNames, 470, Trimmed(r.KARE_GESCHW), 0);
    if (m_bPruefbericht) (void)print.DefineTextOrNull(kNames, 729, Trimmed(r.KARE_ART), r.KARE_ART_ind);
  }
  (void)print.DefineDoubleOrNull(kNames, 477, r.KARE_ZUS_LI_AUS / 100.0, r.KARE_ZUS_LI_AUS_ind);
  (void)print.DefineDoubleOrNull(kNames, 478, r.KARE_ZUS_RE_AUS / 100.0, r.KARE_ZUS_RE_AUS_ind);
  if (!m_bPruefbericht) {
    const String mark(res_String(4461, 93));
    auto runderneuert = [&](std::uint16_t item, std::int8_t flag) {
      (void)print.DefineTextOrNull(kNames, item, flag == 1 ? mark : String(), 0);
    };
    runderneuert(473, r.KARE_KZ_RU_LI_A);
    runderneuert(471, r.KARE_KZ_RU_LI_I);
    runderneuert(472, r.KARE_KZ_RU_RE_I);
    runderneuert(474, r.KARE_KZ_RU_RE_A);
    (void)print.DefineDoubleOrNull(kNames, 475, r.KARE_ZUS_LI_INN / 100.0, r.KARE_ZUS_LI_INN_ind);
    (void)print.DefineDoubleOrNull(kNames, 476, r.KARE_ZUS_RE_INN / 100.0, r.KARE_ZUS_RE_INN_ind);
    (void)print.DefineIntOrNull(kNames, 481, r.KARE_ZUS_LI_A_P / 10, r.KARE_ZUS_LI_A_P_ind);
    (void)print.DefineIntOrNull(kNames, 479, r.KARE_ZUS_LI_I_P / 10, r.KARE_ZUS_LI_I_P_ind);
    (void)print.DefineIntOrNull(kNames, 480, r.KARE_ZUS_RE_I_P / 10, r.KARE_ZUS_RE_I_P_ind);
    (void)print.DefineIntOrNull(kNames, 482, r.KARE_ZUS_RE_A_P / 10, r.KARE_ZUS_RE_A_P_ind);
    (void)print.DefineTextOrNull(kNames, 705, Trimmed(r.KARE_SICHER), r.KARE_SICHER_ind);
  }
  Weiter();
  return true;
}
