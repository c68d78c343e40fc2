#include "vehicle/fzkba.h"

#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrmdkb.h"
#include "tables/kvrrmsut.h"
#include "vehicle/c_ma.h"

namespace {

// Runs a first-row read of the reference database in a read transaction of
// its own (aborted afterwards); the read's result.
template <typename Row, typename Fn>
RC ReadFirst(Row* row, Fn read) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = read(row);
  (void)sql_TaAbort(ta);
  return rc;
}

std::string Trimmed(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

void kba_SetKey(c_Kba* kba, const char* maker, const char* type) {
  kba->SetLeading(false);
  kba->SetActive(false);
  kba->Keys().SetHst(maker);
  kba->Keys().SetTyp(type);
  if (kba->Keys().IsValid()) kba->SetActive(true);
}

RC kba_Check(const c_Kba& kba) { return kba.Keys().IsValid() ? RC_OK : RC_CANCEL; }

RC kba_SetKeyText(c_Kba* kba, const std::string& textIn, bool dbTest) {
  RC rc = RC_OK;
  kba->SetLeading(true);
  kba->SetActive(false);
  kba->Keys().SetHst("");
  kba->Keys().SetTyp("");
  std::string text;
  for (char c : textIn)
    if (c != ' ') text += c;
  if (text.empty()) {
    kba->SetLeading(false);
    return RC_OK;
  }
  const c_KeySeparators& seps = c_KeySeparators::Instance();
  bool split = false;
  for (int i = 1; i <= 5 && !split; ++i) {
    const std::size_t at = text.find(seps.GetSep(i));
    if (at != std::string::npos && text.find(seps.GetSep(i), at + 1) == std::string::npos) {
      kba->Keys().SetHst(text.substr(0, at).c_str());
      kba->Keys().SetTyp(text.substr(at + 1).c_str());
      split = true;
    }
  }
  if (!split) {
    if (text.size() == 7) {
      kba->Keys().SetHst(text.substr(0, 4).c_str());
      kba->Keys().SetTyp(text.substr(4).c_str());
    } else {
      kba->Keys().SetHst(text.c_str());
      kba->Keys().SetTyp("");
      rc = RC_CANCEL;
    }
  }
  if (rc == RC_OK) rc = kba_Check(*kba);
  if (rc == RC_OK && dbTest) rc = kba_IsInDB(*kba);
  if (rc == RC_OK) kba->SetActive(true);
  return rc;
}

RC kba_IsInDB(const c_Kba& kba) {
  const std::string clause = "where MDKB_KBA_HST_SC = " + sql_Quote(kba.Keys().GetHst().GetValue().GetStr()) +
                             " and MDKB_KBA_TYP_SC = " + sql_Quote(kba.Keys().GetTyp().GetValue().GetStr());
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "%s-sWhere=%s", "c_Kba::IsInDB", clause.c_str());
  t_KVRRMDKB row;
  (void)sql_KVRRMDKB_Init(&row);
  return ReadFirst(&row, [&clause](t_KVRRMDKB* r) {
    const RC read = sql_KVRRMDKB_CRead(cv2_lDbIdCd1, clause.c_str(), r);
    (void)sql_KVRRMDKB_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return read;
  });
}

std::string kba_GetKeyText(const c_Kba& kba) {
  if (!kba.IsValid()) return {};
  return std::string(kba.Keys().GetHst().GetValue().GetStr()) + c_KeySeparators::Instance().GetSep1() +
         kba.Keys().GetTyp().GetValue().GetStr();
}

c_Typisier::c_Typisier(const std::string& typisier) : c_Leadable(false, false) {
  Reset();
  (void)SetTypisier(typisier, false, true);
}

c_Typisier::c_Typisier(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx)
    : c_Leadable(false, false) {
  Reset();
  (void)SetKeys(fzaMa, hst, htMa, utRefTx);
}

void c_Typisier::Reset() {
  m_fzaMa = m_hst = m_htMa = m_utRefTx = -1;
  m_typisier.clear();
  SetActive(false);
  SetLeading(false);
}

RC c_Typisier::SetKeys(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx) {
  if (fzaMa == m_fzaMa && hst == m_hst && htMa == m_htMa && utRefTx == m_utRefTx) return RC_FAIL;
  SetActive(false);
  m_typisier.clear();
  m_fzaMa = fzaMa;
  m_hst = hst;
  m_htMa = htMa;
  m_utRefTx = utRefTx;
  const RC rc = ReadByKeys(fzaMa, hst, htMa, utRefTx);
  if (rc == RC_OK) SetActive(true);
  return rc;
}

RC c_Typisier::SetTypisier(const std::string& text, bool active, bool read) {
  if (text == m_typisier) return RC_CANCEL;
  m_fzaMa = m_hst = m_htMa = m_utRefTx = -1;
  SetActive(false);
  m_typisier = text;
  RC rc = RC_CANCEL;
  if (!Trimmed(text.c_str()).empty() && read) rc = ReadByTypisier(text, false);
  if (rc == RC_OK) {
    SetActive(true);
    SetLeading(active);
  }
  return rc;
}

RC c_Typisier::Kx_GetKeys(std::int16_t* fzaMa, std::int16_t* hst, std::int16_t* htMa, std::int16_t* utRefTx) const {
  if (!HasTypisier()) return RC_FAIL;
  *fzaMa = m_fzaMa;
  *hst = m_hst;
  *htMa = m_htMa;
  *utRefTx = m_utRefTx;
  return RC_OK;
}

RC c_Typisier::ReadByKeys(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx) {
  const std::string clause = "where MSUT_FZA_MA = " + std::to_string(fzaMa) + " and MSUT_HST = " +
                             std::to_string(hst) + " and MSUT_HT_MA = " + std::to_string(htMa) +
                             " and MSUT_UT_REF_TX = " + std::to_string(utRefTx);
  t_KVRRMSUT row;
  (void)sql_KVRRMSUT_Init(&row);
  return ReadFirst(&row, [&](t_KVRRMSUT* r) {
    const RC read = sql_KVRRMSUT_CRead(cv2_lDbIdCd1, clause.c_str(), r);
    if (read == RC_OK) m_typisier = r->MSUT_TYPISIER_ind == 0 ? Trimmed(r->MSUT_TYPISIER) : std::string();
    (void)sql_KVRRMSUT_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return read;
  });
}

RC c_Typisier::ReadByTypisier(const std::string& typisier, bool keysUntouched) {
  const std::string clause = "where MSUT_TYPISIER = " + sql_Quote(typisier);
  t_KVRRMSUT row;
  (void)sql_KVRRMSUT_Init(&row);
  return ReadFirst(&row, [&](t_KVRRMSUT* r) {
    RC read = sql_KVRRMSUT_CRead(cv2_lDbIdCd1, clause.c_str(), r);
    if (read == RC_OK && !keysUntouched) {
      m_fzaMa = r->MSUT_FZA_MA;
      m_hst = r->MSUT_HST;
      m_htMa = r->MSUT_HT_MA;
      m_utRefTx = r->MSUT_UT_REF_TX;
      // The keys keep what every sub-type with the identifier shares.
      while (read == RC_OK) {
        if (m_fzaMa != r->MSUT_FZA_MA) m_fzaMa = -1;
        else if (m_hst != r->MSUT_HST) m_hst = -1;
        else if (m_htMa != r->MSUT_HT_MA) m_htMa = -1;
        else if (m_utRefTx != r->MSUT_UT_REF_TX) m_utRefTx = -1;
        read = sql_KVRRMSUT_CRead(cv2_lDbIdCd1, nullptr, r);
      }
      if (read == RC_NOROW) read = RC_OK;
    }
    (void)sql_KVRRMSUT_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    std::int16_t* keys[] = {&m_fzaMa, &m_hst, &m_htMa, &m_utRefTx};
    for (std::size_t i = 1; i < 4; ++i)
      if (*keys[i - 1] == -1) *keys[i] = -1;
    return read;
  });
}
