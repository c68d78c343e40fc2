#include "vehicle/kt_blockedquery.h"

#include <regex>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_appwin.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkvhe.h"
#include "toolkit/utc_power.h"
#include "users/cv2_user.h"

namespace {

constexpr std::uint16_t DLG_BLOCKED = 7388;
constexpr std::uint16_t ID_CANCEL = 8, ID_SEND = 10, ID_FRAME = 21, ID_HEADING = 22, ID_VINTEXT = 23,
                        ID_PAYTEXT = 24, ID_SEPA = 25, ID_BILL = 26, ID_ADDITIONAL = 28, ID_NAME = 30, ID_PHONE = 32,
                        ID_EMAIL = 34;
constexpr std::uint16_t kLabels[] = {27, 29, 31, 33};
constexpr std::int32_t KIND_FRAME = 22, KIND_OKBUTTON = 39, KIND_CANCELBUTTON = 37, KIND_RADIOBUTTON = 34;

std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

String Column(const char* text, std::int16_t indicator) { return indicator == 0 ? String(Trimmed(text)) : String(); }

}  // namespace

bool kt_IsValidEMail(const std::string& text) {
  // Windows-1252 bytes of the umlauts, as single characters.
  static const std::regex pattern(
      "^[a-zA-Z\xE4\xC4\xF6\xD6\xFC\xDC" "0-9+_.-]+@(?:[a-zA-Z\xE4\xC4\xF6\xD6\xFC\xDC" "0-9-]+\\.)+[a-zA-Z]{2,6}$",
      std::regex::ECMAScript);
  return std::regex_match(text, pattern);
}

std::string kt_BlockedQueryTitle(const Window* parent) {
  if (!parent) return "CVII:KT Query (KKTQUERY02)";
  const std::string title = parent->GetText().GetStr();
  const std::size_t open = title.find('(');
  if (open == std::string::npos) return title + " (KKTQUERY02)";
  const std::size_t close = title.find(')', open);
  return title.substr(0, open) + "(KKTQUERY02)" + (close == std::string::npos ? "" : title.substr(close + 1));
}

BlockedVehiclesQuery::BlockedVehiclesQuery(Window* parent, const String& vin, const String& additional,
                                           const String& name, const String& phone, const String& email)
    : ModalDialog(parent, ResId(DLG_BLOCKED)), m_vin(vin), m_additional(additional), m_name(name), m_phone(phone),
      m_email(email) {
  auto add = [this](auto* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new GroupBox(this, ResId(ID_FRAME)), ID_FRAME, KIND_FRAME);
  m_send = add(new PushButton(this, ResId(ID_SEND)), ID_SEND, KIND_OKBUTTON);
  m_cancel = add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  add(new FixedText(this, ResId(ID_HEADING)), ID_HEADING, KIND_FIXEDTEXT);
  m_vinText = add(new FixedText(this, ResId(ID_VINTEXT)), ID_VINTEXT, KIND_FIXEDTEXT);
  add(new FixedText(this, ResId(ID_PAYTEXT)), ID_PAYTEXT, KIND_FIXEDTEXT);
  m_sepa = add(new RadioButton(this, ResId(ID_SEPA)), ID_SEPA, KIND_RADIOBUTTON);
  add(new RadioButton(this, ResId(ID_BILL)), ID_BILL, KIND_RADIOBUTTON);
  for (std::uint16_t label : kLabels) add(new FixedText(this, ResId(label)), label, KIND_FIXEDTEXT);
  m_additionalEdit = add(new Edit(this, ResId(ID_ADDITIONAL)), ID_ADDITIONAL, KIND_EDIT);
  m_nameEdit = add(new Edit(this, ResId(ID_NAME)), ID_NAME, KIND_EDIT);
  m_phoneEdit = add(new Edit(this, ResId(ID_PHONE)), ID_PHONE, KIND_EDIT);
  m_emailEdit = add(new Edit(this, ResId(ID_EMAIL)), ID_EMAIL, KIND_EDIT);

  // Contact data the caller left empty come from the user's row.
  const cv2_USER user(cv2_nCurrentUser, 0);
  const t_KVRRKBKB& row = user.Record();
  if (m_name.Len() == 0) m_name = Column(row.KBKB_BENN, row.KBKB_BENN_ind);
  if (m_phone.Len() == 0) m_phone = Column(row.KBKB_TEL, row.KBKB_TEL_ind);
  if (m_email.Len() == 0) m_email = Column(row.KBKB_E_MAIL, row.KBKB_E_MAIL_ind);

  SetText(String(kt_BlockedQueryTitle(parent)));
  m_additionalEdit->SetText(m_additional);
  m_nameEdit->SetText(m_name);
  m_phoneEdit->SetText(m_phone);
  if (m_email.Len() > 0) m_emailEdit->SetText(m_email);
  else m_send->Disable();
  if (m_vin.Len() > 0) {
    std::string text = m_vinText->GetText().GetStr();
    for (std::size_t at = text.find("[VIN]"); at != std::string::npos; at = text.find("[VIN]", at + m_vin.Len()))
      text.replace(at, 5, m_vin.GetStr());
    m_vinText->SetText(String(text));
  } else {
    m_send->Disable();
  }
  m_send->SetClickHdl(tl_MakeLink<&BlockedVehiclesQuery::ClickHdl>(this));
  m_cancel->SetClickHdl(tl_MakeLink<&BlockedVehiclesQuery::ClickHdl>(this));
  for (Edit* e : {m_nameEdit, m_phoneEdit, m_emailEdit})
    e->SetModifyHdl(tl_MakeLink<&BlockedVehiclesQuery::ModifyHdl>(this));
  m_controls.Complete(ID_ADDITIONAL, nullptr, 1, this);
  uCenterDialog(this, ui_GetAppWindow(), nullptr);
}

BlockedVehiclesQuery::~BlockedVehiclesQuery() = default;

RC BlockedVehiclesQuery::LoadDealerData() {
  t_KVRRKVHE row;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  for (const std::int16_t group : {cv2_nCurrentUserGroup, std::int16_t{0}}) {
    (void)sql_KVRRKVHE_Init(&row);
    const std::string clause = "where KVHE_BENU_GRP = " + std::to_string(group);
    rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    if (rc != RC_NOROW) break;
  }
  (void)sql_TaAbort(ta);
  if (rc != RC_OK) return rc;
  if (row.KVHE_FIRMA_ind != 0 || row.KVHE_STRASSE_ind != 0 || row.KVHE_PLZ_STR_ind != 0 || row.KVHE_ORT_ind != 0)
    return RC_FAIL;
  m_company = Column(row.KVHE_FIRMA, 0);
  m_postcode = Column(row.KVHE_PLZ_STR, 0);
  m_town = Column(row.KVHE_ORT, 0);
  m_street = Column(row.KVHE_STRASSE, 0);
  if (m_email.Len() == 0 && row.KVHE_E_MAIL_ind == 0) m_emailEdit->SetText(Column(row.KVHE_E_MAIL, 0));
  if (m_phone.Len() == 0 && row.KVHE_TEL_GESCH_ind == 0) m_phoneEdit->SetText(Column(row.KVHE_TEL_GESCH, 0));
  (void)ModifyHdl(nullptr);
  return RC_OK;
}

String BlockedVehiclesQuery::GetPaymentKind() const { return String(m_sepa->IsChecked() ? "SEPA" : "BILL"); }

std::int32_t BlockedVehiclesQuery::ModifyHdl(Edit*) {
  const bool ok = m_nameEdit->GetText().Len() > 0 && m_phoneEdit->GetText().Len() > 0 &&
                  kt_IsValidEMail(m_emailEdit->GetText().GetStr());
  m_send->Enable(ok);
  return 0;
}

std::int32_t BlockedVehiclesQuery::ClickHdl(Button* button) {
  if (button == m_cancel) {
    EndDialog(2);
    return 0;
  }
  m_additional = m_additionalEdit->GetText();
  m_name = m_nameEdit->GetText();
  m_phone = m_phoneEdit->GetText();
  m_email = m_emailEdit->GetText();
  EndDialog(0);
  return 0;
}

RC kt_RunBlockedVehicleForm(Window* parent, const std::string& vin, c_BlockedVehicleEntry* entry) {
  BlockedVehiclesQuery form(parent, String(vin), String(), String(), String(), String());
  if (form.LoadDealerData() != RC_OK) return RC_FAIL;
  if (form.Execute() != 0) return RC_CANCEL;
  entry->company = form.GetCompany().GetStr();
  entry->postcode = form.GetPostcode().GetStr();
  entry->town = form.GetTown().GetStr();
  entry->street = form.GetStreet().GetStr();
  entry->contact1 = form.GetAdditionalText().GetStr();
  entry->contact2 = form.GetName().GetStr();
  entry->phone = form.GetPhone().GetStr();
  entry->email = form.GetEMail().GetStr();
  entry->directDebit = std::string(form.GetPaymentKind().GetStr()) == "SEPA";
  return RC_OK;
}
