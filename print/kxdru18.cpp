#include "print/kxdru18.h"

#include <cstring>

#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "print/c_vp_pflichtfeldpruefung.h"
#include "print/kx_meldung.h"
#include "tables/kvrrkakt.h"

namespace {

constexpr std::uint16_t kList = 4458;

}  // namespace

c_Dlg_KXDRU18::c_Dlg_KXDRU18(Window* parent, std::vector<std::string>* messages, const t_NdKVRRKAKT* tree,
                             const std::string& az, std::int32_t mode)
    : ModalDialog(parent, ResId(DLG_KXDRU18)), m_pMessages(messages), m_pTree(tree), m_sAz(az), m_nMode(mode) {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  for (std::uint16_t id : {71, 72, 73}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  m_pListe = static_cast<ListBox*>(add(new ListBox(this, ResId(70)), 70, KIND_LISTBOX));
  add(new PushButton(this, ResId(21)), 21, 39);
  add(new PushButton(this, ResId(22)), 22, 37);
  add(new HelpButton(this, ResId(23)), 23, 36);
  m_controls.Complete(21, nullptr, 1, this);
  for (std::uint16_t id : {21, 22})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_Dlg_KXDRU18::ClickHdl>(this));
  m_controls.FindControl(21)->Enable(m_nMode == 0);
  m_pListe->Clear();
  if (m_pMessages != nullptr) {
    for (std::string& entry : *m_pMessages) {
      entry = c_VP_Pflichtfeldpruefung::DialogLine(entry);
      m_pListe->InsertEntry(String(entry));
    }
  }
  m_controls.FindControl(71)->SetText(String(Kx_ResFormat(kList, 38, m_sAz)));
}

c_Dlg_KXDRU18::~c_Dlg_KXDRU18() = default;

RC c_Dlg_KXDRU18::Run() { return Execute() == 0 ? RC_OK : RC_DRU_ABBRUCH; }

std::int32_t c_Dlg_KXDRU18::ClickHdl(Button* button) {
  EndDialog(button == m_controls.FindControl(21) && m_nMode == 0 ? 0 : RC_DRU_ABBRUCH);
  return 0;
}

bool Pflichtfeld_Vorbereiten(c_VP_Pflichtfeldpruefung& check, std::vector<std::string>* combined,
                             const t_NdKVRRKAKT* tree, std::int32_t* mode) {
  *mode = 0;
  if (tree == nullptr || tree->pData == nullptr || tree->pData->KAKT_ERF[0] == 'm') return false;
  if (check.Check(tree) != 1 || check.MessageCount() == 0) return false;
  if (check.ErrorCount() > 0 && combined != nullptr) {
    combined->push_back("");
    combined->push_back("");
    combined->push_back(res_String(kList, 37));
    *mode = 1;
  }
  return true;
}

RC Pflichtfeld_Bestaetigen(Window* parent, c_VP_Pflichtfeldpruefung& check, std::vector<std::string>* combined,
                           const t_NdKVRRKAKT* tree) {
  std::int32_t mode = 0;
  if (!Pflichtfeld_Vorbereiten(check, combined, tree, &mode)) return RC_OK;
  std::string az(tree->pData->KAKT_AZ);
  while (!az.empty() && az.back() == ' ') az.pop_back();
  c_Dlg_KXDRU18 dialog(parent, combined, tree, az, mode);
  return dialog.Run();
}
