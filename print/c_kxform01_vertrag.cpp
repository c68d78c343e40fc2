// The general form printer's print of one case: the case's vehicle, its two
// contract parties and the contract price as print variables.
#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_datetime.h"
#include "platform/ui/ui_printer.h"
#include "print/c_kxform01.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"

namespace {

constexpr std::uint16_t kNames = 4475;

String Trimmed(const char* text) {
  String s(text);
  s.EraseTrailingChars(' ');
  return s;
}

String Betrag(double value) { return String(utc_String(value, 2, cv2_pInternational, true, 0).Std()); }

const t_KVRRKAHA* Person(const t_NdKVRRKAKT* tree, char kind) {
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAHA]; n != nullptr; n = n->pNext) {
    const auto* row = gz_Row<t_KVRRKAHA>(n);
    if (row->KAHA_ST[0] == kind) return row;
  }
  return nullptr;
}

String Name(const t_KVRRKAHA* p) {
  if (p == nullptr) return String();
  if (p->KAHA_FIRMA_ind != -1 && p->KAHA_FIRMA[0] != ' ' && p->KAHA_FIRMA[0] != '\0') return Trimmed(p->KAHA_FIRMA);
  String name = p->KAHA_VORNAME_ind != -1 ? Trimmed(p->KAHA_VORNAME) : String();
  if (p->KAHA_NAME_ind != -1) {
    if (!name.IsEmpty()) name += String(" ");
    name += Trimmed(p->KAHA_NAME);
  }
  return name;
}

String Ort(const t_KVRRKAHA* p) {
  if (p == nullptr) return String();
  String ort = p->KAHA_PLZ_STR_ind != -1 ? Trimmed(p->KAHA_PLZ_STR) : String();
  if (p->KAHA_ORT_ind != -1) {
    if (!ort.IsEmpty()) ort += String(" ");
    ort += Trimmed(p->KAHA_ORT);
  }
  return ort;
}

}  // namespace

bool c_KXFORM01::Drucke(const String& layout, bool preview, std::int32_t copies) {
  if (m_pTree == nullptr || m_pTree->pData == nullptr) return false;
  SetJobString(m_sProdukt);
  const bool pdf = m_pDrucker != nullptr && !m_pDrucker->GetPrintFile().empty();
  const enPrintTarget target = preview ? 1 : pdf ? 4 : 2;
  const String path = pdf ? String(m_pDrucker->GetPrintFile()) : String();
  std::uint32_t records = 1;
  std::int32_t box = 0;
  std::int32_t count = copies < 1 ? 1 : copies;
  return c_KX_ListLabel::StartPrint(target, GetQueryName(), layout, records, box, 0, count,
                                    pdf ? nullptr : m_pDrucker, true, path);
}

std::int32_t c_KXFORM01::GetVarSet() {
  const t_NdKVRRKAKT* tree = m_pTree;
  if (tree == nullptr || tree->pData == nullptr) return 0;
  (void)DefineTextOrNull(kNames, 1101, Trimmed(tree->pData->KAKT_AZ), 0);
  (void)DefineTextOrNull(kNames, 1110, m_sProdukt, 0);
  const auto* fh = tree->pHeads[GZ_KVRRKAFH] ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (fh != nullptr) {
    (void)DefineTextOrNull(kNames, 1102, Trimmed(fh->KAFH_FZ_IDENT), fh->KAFH_FZ_IDENT_ind);
    (void)DefineTextOrNull(kNames, 1103, Trimmed(fh->KAFH_HST_BENN), fh->KAFH_HST_BENN_ind);
    String type;
    if (fh->KAFH_HT_BE_1_MA_ind != -1) {
      type = Trimmed(fh->KAFH_HT_BE_1_MA);
      if (fh->KAFH_HT_BE_2_MA_ind != -1) type += String(" ") + Trimmed(fh->KAFH_HT_BE_2_MA);
    }
    (void)DefineTextOrNull(kNames, 1104, type, 0);
    (void)DefineDateTimeOrNull(kNames, 1105, fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind);
    (void)DefineLongOrNull(kNames, 1106, fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind);
    (void)DefineTextOrNull(kNames, 1107, Trimmed(fh->KAFH_AMTL_KZ), fh->KAFH_AMTL_KZ_ind);
  }
  // The purchase contract: the keeper sells to the dealer at the purchase
  // price; the order: the dealer sells to the customer at the sale price.
  // Without a stored price the valuation's value stands in.
  const bool bestellung = m_sProdukt.Std() == utc_String(4400, 18).Std();
  const auto* ve = tree->pHeads[GZ_KVRRKAVE] ? gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]) : nullptr;
  const auto* fz = tree->pHeads[GZ_KVRRKAFZ] ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  const String haendler = ve != nullptr && ve->KAVE_FILIALE_ind != -1 ? Trimmed(ve->KAVE_FILIALE) : String();
  const t_KVRRKAHA* partei = Person(tree, bestellung ? '3' : '2');
  const String strasse = partei != nullptr && partei->KAHA_STRASSE_ind != -1 ? Trimmed(partei->KAHA_STRASSE) : String();
  (void)DefineTextOrNull(kNames, 1111, bestellung ? haendler : Name(partei), 0);
  (void)DefineTextOrNull(kNames, 1112, bestellung ? String() : strasse, 0);
  (void)DefineTextOrNull(kNames, 1113, bestellung ? String() : Ort(partei), 0);
  (void)DefineTextOrNull(kNames, 1114, bestellung ? Name(partei) : haendler, 0);
  (void)DefineTextOrNull(kNames, 1115, bestellung ? strasse : String(), 0);
  (void)DefineTextOrNull(kNames, 1116, bestellung ? Ort(partei) : String(), 0);
  double preis = 0;
  std::int16_t ohnePreis = -1;
  if (ve != nullptr && (bestellung ? ve->KAVE_VK_ind : ve->KAVE_EK_ind) != -1) {
    preis = bestellung ? ve->KAVE_VK : ve->KAVE_EK;
    ohnePreis = 0;
  } else if (fz != nullptr && (bestellung ? fz->KAFZ_VWE_END_LB_ind : fz->KAFZ_EWE_END_LB_ind) != -1) {
    preis = bestellung ? fz->KAFZ_VWE_END_LB : fz->KAFZ_EWE_END_LB;
    ohnePreis = 0;
  }
  (void)DefineTextOrNull(kNames, 1108, Betrag(preis), ohnePreis);
  (void)DefineDateOrNull(kNames, 1109, DateTime::Now().GetDatePart(), 0);
  (void)DefineBoolOrNull(kNames, 288, !m_bOhneVertragsoption, 0);
  (void)DefinePictures(Trimmed(tree->pData->KAKT_AZ));
  return 0;
}
