// The request form for a blocked VIN: the requesting person's contact data
// (from the user's row unless given), the payment kind, and the dealer's
// address from the dealer master data. The form sends nothing; the VIN
// request reads its values after Send.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"
#include "vehicle/fzvinreq.h"

class Button;
class Edit;
class FixedText;
class PushButton;
class RadioButton;

// The whole text is an e-mail address (local part, "@", dotted domain, a
// top-level part of 2 to 6 letters; German umlauts allowed).
bool kt_IsValidEMail(const std::string& text);
// The form's title from its parent's: "(KKTQUERY02)" in place of the first
// bracketed part, or appended.
std::string kt_BlockedQueryTitle(const Window* parent);

class BlockedVehiclesQuery : public ModalDialog {
 public:
  BlockedVehiclesQuery(Window* parent, const String& vin, const String& additional, const String& name,
                       const String& phone, const String& email);
  ~BlockedVehiclesQuery() override;

  // The dealer's address (the user's group, else group 0): RC_OK; RC_FAIL
  // (3) when company, street, postcode or town is missing; else the
  // database's result (RC_NOROW without a dealer row).
  RC LoadDealerData();
  // 0 after Send, 2 after Cancel.
  std::int16_t Execute() { return RunModal(); }

  String GetAdditionalText() const { return m_additional; }
  String GetName() const { return m_name; }
  String GetPhone() const { return m_phone; }
  String GetEMail() const { return m_email; }
  String GetCompany() const { return m_company; }
  String GetPostcode() const { return m_postcode; }
  String GetTown() const { return m_town; }
  String GetStreet() const { return m_street; }
  String GetPaymentKind() const;

  PushButton& SendButton() const { return *m_send; }
  PushButton& CancelBtn() const { return *m_cancel; }
  Edit& NameEdit() const { return *m_nameEdit; }
  Edit& PhoneEdit() const { return *m_phoneEdit; }
  Edit& EMailEdit() const { return *m_emailEdit; }
  Edit& AdditionalEdit() const { return *m_additionalEdit; }
  RadioButton& DirectDebit() const { return *m_sepa; }
  const FixedText& VinText() const { return *m_vinText; }

  std::int32_t ModifyHdl(Edit* edit);
  std::int32_t ClickHdl(Button* button);

 private:
  String m_vin, m_additional, m_name, m_phone, m_email;
  String m_company, m_postcode, m_town, m_street;
  utc_ControlList m_controls;
  PushButton* m_send = nullptr;
  PushButton* m_cancel = nullptr;
  FixedText* m_vinText = nullptr;
  RadioButton* m_sepa = nullptr;
  Edit* m_additionalEdit = nullptr;
  Edit* m_nameEdit = nullptr;
  Edit* m_phoneEdit = nullptr;
  Edit* m_emailEdit = nullptr;
};

// The form as the VIN request runs it (the seam vin_BlockedVehicleForm).
RC kt_RunBlockedVehicleForm(Window* parent, const std::string& vin, c_BlockedVehicleEntry* entry);
