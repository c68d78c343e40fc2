#include "valuation/c_kxprh01.h"

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_async.h"
#include "base/ut_tools.h"
#include "base/utc_string.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/tl_datetime.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkaph.h"
#include "toolkit/sb_prn.h"
#include "toolkit/sb_prnline.h"

namespace {

constexpr std::uint16_t kDialog = 9990;
constexpr std::uint16_t kTexte = 9988;
constexpr std::int32_t KIND_HEADING = 24, KIND_LIST = 28, KIND_CANCELBUTTON = 37, KIND_HELPBUTTON = 36;
constexpr std::size_t kSpalte = 17;

// A column of 17 blanks with the amount and currency right-aligned in it.
std::string Spalte(double value, std::int16_t ind, std::int32_t mode) {
  std::string col(kSpalte, ' ');
  if (ind == -1) return col;
  std::string currency;
  Kxg_GetWaehrungText(currency, mode);
  const std::string text =
      utc_String(value, static_cast<std::int8_t>(Kxg_GetNachkommastellen(mode)), cv2_pInternational, true, 0).Std() +
      " " + currency;
  return text.size() >= kSpalte ? text : col.replace(kSpalte - text.size(), text.size(), text);
}

}  // namespace

c_KXPRH01::c_KXPRH01(Window* parent, Window*, t_NdKVRRKAKT* tree, const std::string& az)
    : ModalDialog(parent, ResId(kDialog)), m_az(az), m_pTree(tree) {
  if (!m_pTree && !az.empty()) {
    if (c_QEFNODE::LadeAzFuerKx(parent, az.c_str(), &m_pTree, 1, true, nullptr, 0, nullptr) != RC_OK) {
      m_pTree = nullptr;
      return;
    }
    m_bEigenerBaum = true;
  }
  if (!m_pTree) return;
  ut_LinkAsynchron(this);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new FixedText(this, ResId(ID_KOPF1)), ID_KOPF1, KIND_HEADING);
  add(new FixedText(this, ResId(ID_KOPF2)), ID_KOPF2, KIND_HEADING);
  add(new ListBox(this, ResId(ID_LISTE)), ID_LISTE, KIND_LIST);
  add(new CancelButton(this, ResId(ID_ABBRECHEN)), ID_ABBRECHEN, KIND_CANCELBUTTON);
  add(new PushButton(this, ResId(ID_DRUCKEN)), ID_DRUCKEN, KIND_PUSHBUTTON);
  add(new HelpButton(this, ResId(ID_HILFE)), ID_HILFE, KIND_HELPBUTTON);
  m_controls.Complete(ID_LISTE, nullptr, 1, this);
  static_cast<Button*>(m_controls.FindControl(ID_DRUCKEN))->SetClickHdl(tl_MakeLink<&c_KXPRH01::Drucke>(this));
  Kxg_PositioniereFenster(this);
  FuelleListe();
}

c_KXPRH01::~c_KXPRH01() {
  if (m_bEigenerBaum) Kxg_FreeAz(m_pTree, 3);
  if (m_pTree) ut_UnLinkAsynchron(this);
}

ListBox* c_KXPRH01::GetListe() const { return static_cast<ListBox*>(m_controls.FindControl(ID_LISTE)); }

std::string c_KXPRH01::Zeile(const t_KVRRKAPH& row) {
  const std::int32_t mode = row.KAPH_KZ_WAE[0] == 'E' ? 1 : 2;
  DateTime dt;
  ut_Tb2Sv_DateTime(dt, row.KAPH_ZP_AEP);
  std::string line = utc_String(dt, 3, cv2_pInternational).Std();
  if (line.size() < 10) line.resize(10, ' ');
  line += Spalte(row.KAPH_VWE_END, row.KAPH_VWE_END_ind, mode);
  line += Spalte(row.KAPH_VWE_END_MD, row.KAPH_VWE_END_MD_ind, mode);
  line += Spalte(row.KAPH_AUSZEICH, row.KAPH_AUSZEICH_ind, mode);
  line += Spalte(row.KAPH_VK_WIEDER, row.KAPH_VK_WIEDER_ind, mode);
  std::string kind(row.KAPH_KZ_AEP);
  while (!kind.empty() && kind.back() == ' ') kind.pop_back();
  std::string last(6, ' ');
  if (kind.size() <= last.size()) last.replace(last.size() - kind.size(), kind.size(), kind);
  return line + last;
}

void c_KXPRH01::FuelleListe() {
  ListBox* list = GetListe();
  for (const t_NdKVRRTab* node = m_pTree->pHeads[GZ_KVRRKAPH]; node; node = node->pNext)
    if (node->pData) list->InsertEntry(String(Zeile(*static_cast<const t_KVRRKAPH*>(node->pData))));
}

std::int32_t c_KXPRH01::Drucke(Button*) {
  utc_PrintHandler handler(this, 0, 0);
  m_nGedruckt = 0;
  m_nZeile = 0;
  cv2_LinePrinter printer(&handler, String(), String(m_az), true, true, tl_MakeLink<&c_KXPRH01::GibZeile>(this));
  printer.SetPageSize(90, 72);
  printer.SetPrintArea(7, 90, 4, 68);
  (void)printer.Execute(true, 9999);
  return 0;
}

std::int32_t c_KXPRH01::GibZeile(cv2_LinePrinter* printer) {
  const ListBox* list = GetListe();
  if (!printer || m_nGedruckt >= list->GetEntryCount()) return 3;
  ++m_nZeile;
  String text;
  switch (m_nZeile) {
    case 1: {
      std::string title = utc_String(kTexte, 50).Std();
      const std::size_t at = title.find("%s");
      if (at != std::string::npos) title.replace(at, 2, m_az);
      text = String(title);
      break;
    }
    case 2: break;
    case 3: text = m_controls.FindControl(ID_KOPF1)->GetText(); break;
    case 4: text = m_controls.FindControl(ID_KOPF2)->GetText(); break;
    case 5: text = String(std::string(80, '-')); break;
    default: text = list->GetEntry(m_nGedruckt++); break;
  }
  printer->SetLineText(text);
  return 0;
}
