#include "mainwindow/kxazloe.h"

#include <cstdio>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "casestore/gz_del.h"
#include "casestore/gz_sql.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkaan.h"
#include "users/cv2_user.h"

namespace {

// Control ids of the dialog.
constexpr std::uint16_t kDelete = 10;
constexpr std::uint16_t kSkip = 33;
constexpr std::uint16_t kAll = 34;
constexpr std::uint16_t kClose = 8;
constexpr std::uint16_t kUQ = 35;
constexpr std::uint16_t kFI = 36;
constexpr std::uint16_t kAU = 37;
constexpr std::uint16_t kCase = 25;

// Rights to delete the repair-calculation and the order part.
constexpr std::int16_t kRightFI = 4001;
constexpr std::int16_t kRightAU = 5001;

std::string WithCase(std::uint16_t item, const std::string& az) {
  std::string text = res_String(4445, item);
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, az);
  return text;
}

// The case store's delete of one part, with the result that counts: 0
// deleted, RC_NOROW the case has no such part, anything else a failure.
RC DeletePart(const std::string& az, std::int16_t kind, const char* app) {
  t_KVRRKAAN registration;
  (void)sql_KVRRKAAN_Init(&registration);
  std::snprintf(registration.KAAN_AZ, sizeof registration.KAAN_AZ, "%s", az.c_str());
  std::snprintf(registration.KAAN_ANW_KURZ, sizeof registration.KAAN_ANW_KURZ, "%s", app);
  const RC registered = sql_KVRRKAAN_Read(cv2_lDbIdDisk, &registration);
  if (registered != RC_OK) return registered;
  return sql_AZDel(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, kind, az.c_str(), 0, 1, 1);
}

}  // namespace

RC KXAZLOE_LoescheAZ(const std::string& az, const t_AzLoeschTeile& teile, bool registrieren) {
  if (!teile.bTeilFI && !teile.bTeilUQ && !teile.bTeilAU) return RC_PARAM;
  const std::int32_t db = cv2_lDbIdDisk;
  RC rc = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
  if (rc != RC_OK) return rc;
  std::int32_t taId = -1;
  rc = sql_TaStartLevel(&taId, 1);
  if (rc != RC_OK) {
    (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    return rc;
  }
  bool deletedAny = false;
  const struct {
    bool chosen;
    std::int16_t kind;
    const char* app;
  } parts[] = {{teile.bTeilFI, 2, "FI  "}, {teile.bTeilUQ, 8, "UQ  "}, {teile.bTeilAU, 3, "AU  "}};
  for (const auto& [chosen, kind, app] : parts) {
    if (!chosen || rc != RC_OK) continue;
    const RC part = DeletePart(az, kind, app);
    if (part == RC_OK) deletedAny = true;
    else if (part != RC_NOROW) rc = part;
  }
  if (rc == RC_OK && !deletedAny) rc = RC_NOROW;
  if (rc == RC_OK) {
    rc = sql_TaCommit(taId, "Vorgang l\xF6schen");
    if (rc != RC_OK) (void)sql_TaAbort(taId);
  } else {
    (void)sql_TaAbort(taId);
  }
  const RC unlock = sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
  if (rc == RC_OK && registrieren) {
    std::int32_t regTa = -1;
    RC reg = sql_TaStartLevel(&regTa, 3);
    if (reg == RC_OK) reg = sql_RegDelAZ(db, az.c_str());
    if (reg == RC_OK) reg = sql_TaCommit(regTa, "Vorgang l\xF6schen registrieren");
    else if (regTa >= 0) (void)sql_TaAbort(regTa);
    if (reg != RC_OK && ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "RegisterLoescheAZ %s: %d", az.c_str(), reg);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "nRC = %d (unlock %d)", rc, unlock);
  return rc;
}

c_KXAZLOE::c_KXAZLOE(Window* parent, std::vector<std::string> cases, bool nichtRegistrieren)
    : ModalDialog(parent, ResId(DLG_KXAZLOE)),
      m_cases(std::move(cases)),
      m_nichtRegistrieren(nichtRegistrieren),
      m_delete(this, ResId(kDelete)),
      m_skip(this, ResId(kSkip)),
      m_all(this, ResId(kAll)),
      m_close(this, ResId(kClose)),
      m_uq(this, ResId(kUQ)),
      m_fi(this, ResId(kFI)),
      m_au(this, ResId(kAU)),
      m_caseText(this, ResId(kCase)) {
  for (Button* b : {static_cast<Button*>(&m_delete), static_cast<Button*>(&m_skip), static_cast<Button*>(&m_all),
                    static_cast<Button*>(&m_close), static_cast<Button*>(&m_uq), static_cast<Button*>(&m_fi),
                    static_cast<Button*>(&m_au)})
    b->SetClickHdl(tl_MakeLink<&c_KXAZLOE::Click>(this));
  m_current = m_cases.empty() ? std::string() : m_cases[0];
  m_caseText.SetText(String(m_current));
  m_uq.Check(true);
  m_fi.Check(false);
  m_au.Check(false);
  const cv2_USER user(cv2_nCurrentUser, 0);
  m_fi.Enable(user.HasRight(kRightFI) != 0);
  m_au.Enable(user.HasRight(kRightAU) != 0);
}

std::int32_t c_KXAZLOE::Click(void* control) {
  std::uint16_t action = 0;
  if (control == &m_delete) action = 44;
  else if (control == &m_skip) action = 40;
  else if (control == &m_all) action = 47;
  else if (control == &m_close) {
    m_schliessen = true;
    action = 45;
  } else if (control == &m_uq) action = 49;
  else if (control == &m_fi) action = 48;
  else if (control == &m_au) action = 50;
  (void)Dispatcher(action, 1);
  return 0;
}

void c_KXAZLOE::Weiter() {
  if (m_schliessen) return;
  if (++m_pos >= m_cases.size()) {
    m_schliessen = true;
    return;
  }
  m_current = m_cases[m_pos];
  m_caseText.SetText(String(m_current));
}

void c_KXAZLOE::Loesche() {
  const bool registrieren = Kxg_IstFsModus() != 0 && !m_nichtRegistrieren;
  const RC rc = KXAZLOE_LoescheAZ(m_current, m_teile, registrieren);
  if (rc == RC_OK) {
    ++m_deleted;
    return;
  }
  ++m_failed;
  const std::uint16_t item = rc == RC_AZLOCKED || rc == RC_AZLOCK2 ? 30 : 31;
  if (ui_ShowBox(BoxKind::Error, BOX_OK_CANCEL, "", WithCase(item, m_current)) == BOXRET_CANCEL) m_schliessen = true;
}

std::int16_t c_KXAZLOE::Dispatcher(std::uint16_t action, std::int16_t mode) {
  if (m_busy) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Aktionen\xFC" "berlauf im Dispatcher. ActionId -> %d", action);
    return 0;
  }
  m_busy = true;
  switch (action) {
    case 40: Weiter(); break;
    case 44:
      Loesche();
      Weiter();
      break;
    case 45: m_schliessen = true; break;
    case 47:
      m_alle = true;
      Loesche();
      Weiter();
      break;
    case 48: m_teile.bTeilFI = m_fi.IsChecked(); break;
    case 49: m_teile.bTeilUQ = m_uq.IsChecked(); break;
    case 50: m_teile.bTeilAU = m_au.IsChecked(); break;
    default:
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Ung\xFCltige ActionId in Dispatcher -> %d (%d)", action, mode);
  }
  m_busy = false;
  if (m_schliessen) {
    if (IsInExecute()) EndDialog(2);
    return 2;
  }
  if (m_alle) return Dispatcher(44, 4);
  return 0;
}
