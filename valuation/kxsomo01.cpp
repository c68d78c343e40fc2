#include "valuation/kxsomo01.h"

#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkaso.h"

namespace {
constexpr std::uint16_t DLG_KXSOMO01 = 4382;
}  // namespace

c_DLG_KXSOMO01::c_DLG_KXSOMO01(Window* parent, t_NdKVRRKAKT* tree)
    : ModalDialog(parent, ResId(DLG_KXSOMO01)), m_pTree(tree) {
  m_pText = std::make_unique<MultiLineEdit>(this, ResId(ID_TEXT));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pDruck = std::make_unique<PushButton>(this, ResId(ID_DRUCK));
  m_pOk->SetClickHdl(tl_MakeLink<&c_DLG_KXSOMO01::Kx_ClickButton>(this));
  m_pDruck->SetClickHdl(tl_MakeLink<&c_DLG_KXSOMO01::Kx_ClickButton>(this));
  m_pText->SetText(String(Texte(tree)));
  m_pOk->GrabFocus();
}

c_DLG_KXSOMO01::~c_DLG_KXSOMO01() = default;

std::string c_DLG_KXSOMO01::Texte(const t_NdKVRRKAKT* tree) {
  std::string text;
  if (tree == nullptr) return text;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKASO]; n != nullptr; n = n->pNext)
    text += gz_Row<t_KVRRKASO>(n)->KASO_SOMO_TE;
  return text;
}

String c_DLG_KXSOMO01::Text() const { return m_pText->GetText(); }

PushButton* c_DLG_KXSOMO01::Button(std::uint16_t id) const {
  return id == ID_OK ? m_pOk.get() : id == ID_DRUCK ? m_pDruck.get() : nullptr;
}

std::int32_t c_DLG_KXSOMO01::Kx_ClickButton(Control* button) {
  if (button == m_pOk.get()) {
    EndDialog(0);
  } else {
    // The valuation print job lives above this folder; until it is wired
    // here the print says so and the dialog stays open.
    static bool reported = false;
    (void)ut_NotWired("c_BewDruckJob (Sondermodell)", &reported);
  }
  return 1;
}
