#include "exchange/qefimp02.h"

#include "base/c_international.h"
#include "casestore/gz_mig.h"
#include "exchange/qef_import.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkakt.h"
#include "toolkit/in_progress.h"

namespace {

// The number as the case store keeps it: trailing blanks removed, upper case.
String CaseNumber(const String& typed) {
  String text = typed;
  text.EraseTrailingChars(' ');
  cv2_ToUpper(text);
  return text;
}

}  // namespace

QEFDialogIMP02::QEFDialogIMP02(Window* parent, t_NdKVRRKAKT* tree, const std::string& listed)
    : ModalDialog(parent, ResId(21502)), m_tree(tree) {
  m_number = std::make_unique<Edit>(this, ResId(120));
  m_listed = std::make_unique<FixedText>(this, ResId(121));
  m_caption1 = std::make_unique<FixedText>(this, ResId(122));
  m_caption2 = std::make_unique<FixedText>(this, ResId(123));
  m_ok = std::make_unique<PushButton>(this, ResId(114));
  m_stop = std::make_unique<PushButton>(this, ResId(115));
  m_help = std::make_unique<HelpButton>(this, ResId(116));
  m_skip = std::make_unique<PushButton>(this, ResId(117));
  m_ok->SetClickHdl(tl_MakeLink<&QEFDialogIMP02::OnOk>(this));
  m_stop->SetClickHdl(tl_MakeLink<&QEFDialogIMP02::OnStop>(this));
  m_skip->SetClickHdl(tl_MakeLink<&QEFDialogIMP02::OnSkip>(this));
  m_number->SetText(String(tree && tree->pData ? tree->pData->KAKT_AZ : ""));
  m_listed->SetText(String(listed));
  in_CentreWindow(*this, parent);
  m_number->GrabFocus();
}

QEFDialogIMP02::~QEFDialogIMP02() = default;

std::int32_t QEFDialogIMP02::OnOk(void*) {
  m_ok->Disable();
  const String number = CaseNumber(m_number->GetText());
  if (number.Len() == 0 || m_tree == nullptr || m_tree->pData == nullptr) {
    m_number->GrabFocus();
  } else {
    (void)sql_AZMigrate(m_tree, number.GetStr());
    EndDialog(QEF_EXIST_TRY);
  }
  m_ok->Enable();
  return 0;
}

std::int32_t QEFDialogIMP02::OnStop(void*) {
  EndDialog(QEF_EXIST_STOP);
  return 0;
}

std::int32_t QEFDialogIMP02::OnSkip(void*) {
  EndDialog(QEF_EXIST_SKIP);
  return 0;
}
