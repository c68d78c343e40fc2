#include "repair/c_kxilndata.h"

#include <cstddef>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_mwst.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "repair/c_kxilnd02.h"
#include "repair/c_kxilndvns.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaia.h"
#include "tables/kvrrkaie.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkali.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkoal.h"

namespace {

// Texts of the repair list's messages.
constexpr std::uint16_t kTexts = 4952;

template <std::size_t N>
void Text(char (&member)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(member, text.data(), n);
  member[n] = '\0';
}

const char* PositionKind(char storageKind) {
  switch (storageKind) {
    case KXILN_PAINT:
    case 91: return "AL";
    case KXILN_LABOUR: return "AA";
    case KXILN_PARTS:
    case 92:
    case static_cast<char>(129): return "AM";
    default: return "  ";
  }
}

// Removes the rows of list `head` whose status column (at `statusOffset`
// of the row) holds `status`.
void DropStatus(t_NdKVRRKAKT* tree, std::uint16_t head, std::size_t statusOffset, char status) {
  for (t_NdKVRRTab* n = tree->pHeads[head]; n;) {
    t_NdKVRRTab* next = n->pNext;
    if (static_cast<const char*>(n->pData)[statusOffset] == status) (void)gz_DelNode(&tree->pHeads[head], &n);
    n = next;
  }
}

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

c_kxilnDATA::c_kxilnDATA(t_NdKVRRKAKT* tree, char listKind) : m_tree(tree) { m_settings.listKind = listKind; }

c_kxilnDATA::~c_kxilnDATA() = default;

RC c_kxilnDATA::PrepareForDialog(std::int32_t db) {
  m_error.clear();
  if (!m_tree || !m_tree->pData) return RC_PARAM;
  const auto* fh = gz_Row<t_KVRRKAFH>(m_tree->pHeads[GZ_KVRRKAFH]);
  m_buildPeriod = fh && fh->KAFH_BEW_BZ_ind == 0 ? fh->KAFH_BEW_BZ : 0;
  RC rc = Load();
  if (rc == RC_NOROW && ReadVatRate() != RC_OK) {
    m_error = res_String(kTexts, 41);
    return RC_FAIL;
  }
  if (rc == RC_NOROW) {
    // A new list: the vehicle of the case and the installation's default
    // rates (its options row), the VAT rate as Load found it.
    if (fh) {
      m_settings.fza = fh->KAFH_FZA;
      m_settings.hst = fh->KAFH_HST;
      m_settings.ht = fh->KAFH_HT;
      m_settings.ut = fh->KAFH_UT;
    }
    t_KVRRKOAL koal;
    (void)sql_KVRRKOAL_Init(&koal);
    std::int32_t ta = -1;
    rc = sql_TaStartLevel(&ta, 1);
    if (rc == RC_OK) {
      rc = sql_KVRRKOAL_CRead(cv2_lDbIdDisk, "", &koal);
      (void)sql_TaAbort(ta);
    }
    if (rc == RC_OK) {
      m_settings.rates.mechanics = koal.KOAL_STD_AL_ME;
      m_settings.rates.body = koal.KOAL_STD_AL_BL;
      m_settings.rates.electrics = koal.KOAL_STD_AL_IN;
      m_settings.rates.paint = koal.KOAL_STD_LL;
      m_settings.rates.paintMaterialPercent = static_cast<int>(koal.KOAL_MAT_PR_LL);
    } else if (rc != RC_NOROW) {
      m_error = res_String(kTexts, 42);
      return rc;
    }
  } else if (rc != RC_OK) {
    m_error = res_String(kTexts, 43);
    return rc;
  }
  m_ownCatalogue = std::make_unique<c_kxilnDVNs_Liste>(m_settings.fza, m_settings.hst, m_settings.ht, m_settings.ut,
                                                        m_buildPeriod);
  rc = m_ownCatalogue->Load(db);
  if (rc != RC_OK) {
    m_error = res_String(kTexts, 44);
    return rc;
  }
  m_catalogue = m_ownCatalogue.get();
  rc = m_codes.Load(db);
  if (rc == RC_OK) rc = m_groups.Load(db, m_settings.fza);
  if (rc != RC_OK) {
    m_error = res_String(kTexts, 45);
    return rc;
  }
  for (t_kxilnEingabe& e : m_input) {
    e.mark = e.IsCatalogue() ? 'X' : '*';
    e.rcText = m_codes.GetCodeText(e.rc, m_settings.listKind == 'I');
  }
  return RC_OK;
}

std::string c_kxilnDATA::KeyOf(const t_kxilnEingabe& entry) {
  Ut_DVN_Struktur s;
  s.groupSort = entry.groupSort;
  s.posSort = entry.posSort;
  s.mainGroup = entry.mainGroup;
  s.dvn = entry.dvn;
  s.rc = entry.rc;
  return c_kxilnDVNs_Liste::MakeKey(s);
}

// A free entry keeps its key when its repair code changes: the code counts
// only for catalogue positions, which exist once per code.
const t_kxilnEingabe* c_kxilnDATA::GetEntry(const std::string& key) const {
  if (key.size() < 17) return nullptr;
  for (const t_kxilnEingabe& e : m_input) {
    const std::string k = KeyOf(e);
    if (k.compare(0, 16, key, 0, 16) == 0 && (!e.IsCatalogue() || k[16] == key[16])) return &e;
  }
  return nullptr;
}

void c_kxilnDATA::PutEntry(const std::string& key, const t_kxilnEingabe& entry) {
  if (const t_kxilnEingabe* found = GetEntry(key)) {
    m_input[static_cast<std::size_t>(found - m_input.data())] = entry;
    return;
  }
  m_input.push_back(entry);
}

bool c_kxilnDATA::RemoveEntry(const std::string& key) {
  const t_kxilnEingabe* found = GetEntry(key);
  if (!found) return false;
  m_input.erase(m_input.begin() + (found - m_input.data()));
  return true;
}

std::int32_t c_kxilnDATA::NextRunningNumber() const {
  std::int32_t last = 0;
  for (const t_kxilnEingabe& e : m_input)
    if (!e.IsCatalogue() && e.posSort > last) last = e.posSort;
  return last + 1;
}

void c_kxilnDATA::ClearResult() {
  m_output.clear();
  m_settings.hintText.clear();
  const double manual = m_settings.sums.manualTotal;
  const bool mark = m_settings.sums.manualTotalMark;
  m_settings.sums = t_kxilnSummen{};
  m_settings.sums.manualTotal = manual;
  m_settings.sums.manualTotalMark = mark;
}

bool c_kxilnDATA::IsFiCalculationFinal() const {
  if (!m_tree || !m_tree->pData) return false;
  t_KVRRKAIS row;
  (void)sql_KVRRKAIS_Init(&row);
  Text(row.KAIS_AZ, Trimmed(m_tree->pData->KAKT_AZ));
  std::int32_t ta = -1;
  if (sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  const RC rc = sql_KVRRKAIS_Read(cv2_lDbIdDisk, &row);
  (void)sql_TaAbort(ta);
  return rc == RC_OK && (row.KAIS_STATUS_YQ == 4 || row.KAIS_STATUS_YQ == 5);
}

RC c_kxilnDATA::CalculateNow() {
  m_settings.hintText.clear();
  const RC rc = RunKernel();
  m_unsaved = true;
  return rc;
}

RC c_kxilnDATA::RunKernel() {
  m_output.clear();
  m_error.clear();
  c_KXILND02 run(m_tree, m_input, &m_output, &m_settings, m_catalogue);
  const RC rc = run.Run();
  if (rc != RC_OK) {
    m_error = skl_GetErrText();
    m_settings.sums = SumLines(m_output, m_settings.rates);
    return rc;
  }
  (void)run.ErgebnisUebernahme();
  for (t_kxilnAusgabe& line : m_output) {
    (void)UnitPrice(line);
    if (m_settings.rating) {
      if (m_settings.listKind == 'I') line.ratedAmount.Set(0);
    } else {
      line.rated = false;
      line.percentage.Set(100);
      line.ratedAmount.Set(line.Value());
    }
  }
  const double manual = m_settings.sums.manualTotal;
  const bool mark = m_settings.sums.manualTotalMark;
  m_settings.sums = SumLines(m_output, m_settings.rates);
  m_settings.sums.manualTotal = manual;
  m_settings.sums.manualTotalMark = mark;
  return RC_OK;
}

RC c_kxilnDATA::Store() {
  if (!m_tree || !m_tree->pData) return RC_PARAM;
  const std::string az(m_tree->pData->KAKT_AZ);
  const char status = Status();
  // The list's earlier rows go; the other list of the case stays.
  DropStatus(m_tree, GZ_KVRRKAIA, offsetof(t_KVRRKAIA, KAIA_STATUS), status);
  DropStatus(m_tree, GZ_KVRRKAIE, offsetof(t_KVRRKAIE, KAIE_STATUS), status);
  DropStatus(m_tree, GZ_KVRRKALI, offsetof(t_KVRRKALI, KALI_STATUS), status);
  for (const t_kxilnEingabe& e : m_input) {
    t_KVRRKAIE row;
    (void)sql_KVRRKAIE_Init(&row);
    Text(row.KAIE_AZ, az);
    row.KAIE_STATUS[0] = status;
    row.KAIE_STATUS[1] = '\0';
    row.KAIE_DGHG_LNR_S = static_cast<std::int8_t>(e.groupSort);
    row.KAIE_DDRH_LNR_S = e.posSort;
    row.KAIE_DVN_HGR = static_cast<std::int8_t>(e.mainGroup);
    row.KAIE_DVN_I_LIST = e.dvn;
    row.KAIE_RC[0] = e.rc;
    row.KAIE_RC[1] = '\0';
    Text(row.KAIE_KZ_GES_P_M, e.manualTotal ? "*" : " ");
    row.KAIE_ARBZEIT = e.workTime;
    row.KAIE_ARBZEIT_ind = 0;
    row.KAIE_MAT_P = e.materialPrice;
    row.KAIE_MAT_P_ind = 0;
    row.KAIE_GES_P = e.total;
    row.KAIE_GES_P_ind = 0;
    Text(row.KAIE_DVN_BENN, e.text);
    row.KAIE_DVN_BENN_ind = 0;
    if (!gz_AZAppend(m_tree, GZ_KVRRKAIE, &row)) return RC_NOMEM;
  }
  t_KVRRKALI li;
  (void)sql_KVRRKALI_Init(&li);
  Text(li.KALI_AZ, az);
  li.KALI_STATUS[0] = status;
  li.KALI_STATUS[1] = '\0';
  li.KALI_FZA = m_settings.fza;
  li.KALI_HST = m_settings.hst;
  li.KALI_HT = m_settings.ht;
  li.KALI_UT = m_settings.ut;
  Text(li.KALI_LA, m_settings.paintKind);
  Text(li.KALI_KZ_KALK, "J");
  li.KALI_STD_AL_ME = m_settings.rates.mechanics;
  li.KALI_STD_AL_BL = m_settings.rates.body;
  li.KALI_STD_AL_IN = m_settings.rates.electrics;
  li.KALI_STD_LL = m_settings.rates.paint;
  li.KALI_MAT_PR_LL = m_settings.rates.paintMaterialPercent;
  sqlt_DtNow(li.KALI_PREISDATUM, DT_RANGE_YYDD);
  Text(li.KALI_KZ_J_AKTIV, m_settings.rating ? "J" : "N");
  Text(li.KALI_KZ_MANUELL, m_settings.sums.manualTotalMark ? "J" : "N");
  if (!gz_AZAppend(m_tree, GZ_KVRRKALI, &li)) return RC_NOMEM;
  for (const t_kxilnAusgabe& l : m_output) {
    t_KVRRKAIA row;
    (void)sql_KVRRKAIA_Init(&row);
    Text(row.KAIA_AZ, az);
    row.KAIA_STATUS[0] = status;
    row.KAIA_STATUS[1] = '\0';
    row.KAIA_LNR = l.lineNo;
    const char* kind = PositionKind(l.storageKind);
    Text(row.KAIA_KZ_POS, kind);
    row.KAIA_DVN_I_LIST = l.dvn;
    row.KAIA_RC[0] = l.rc ? l.rc : ' ';
    row.KAIA_RC[1] = '\0';
    row.KAIA_KZ_ARBA = static_cast<std::int8_t>(l.labourKind);
    const bool work = std::strcmp(kind, "AL") == 0 || std::strcmp(kind, "AA") == 0;
    Text(row.KAIA_KZ_ARBZ_M, l.manualTime ? "M" : "A");
    if (work) {
      row.KAIA_ARBZEIT = l.time.Or0();
      row.KAIA_ARBZEIT_ind = 0;
      if (l.manualTime) {
        row.KAIA_ARBZEIT_M = l.manTime.Or0();
        row.KAIA_ARBZEIT_M_ind = 0;
      }
      row.KAIA_MAT_P = l.amount.Or0();
      row.KAIA_MAT_P_ind = l.amount.present ? 0 : -1;
    } else {
      row.KAIA_MAT_P = l.price.Or0();
      row.KAIA_MAT_P_ind = 0;
    }
    Text(row.KAIA_KZ_MAT_P_M, l.manualAmount ? "M" : "A");
    if (l.manualAmount) {
      row.KAIA_MAT_P_M = l.manAmount.Or0();
      row.KAIA_MAT_P_M_ind = l.manAmount.present ? 0 : -1;
    }
    Text(row.KAIA_KZ_J_AKTIV, l.rated ? "J" : "N");
    Text(row.KAIA_KZ_KOR_P_M, "A");
    row.KAIA_KOR_P = static_cast<std::int16_t>(l.percentage.Or0());
    row.KAIA_KOR_P_ind = 0;
    Text(row.KAIA_KZ_REP_K_M, "A");
    row.KAIA_REP_PR_KOR = l.ratedAmount.Or0();
    row.KAIA_REP_PR_KOR_ind = 0;
    Text(row.KAIA_RC_BENN, l.code);
    row.KAIA_RC_BENN_ind = 0;
    Text(row.KAIA_POS_BENN, l.description);
    row.KAIA_POS_BENN_ind = 0;
    if (!gz_AZAppend(m_tree, GZ_KVRRKAIA, &row)) return RC_NOMEM;
  }
  if (!m_tree->pHeads[GZ_KVRRKAFZ] && !gz_AZAppend(m_tree, GZ_KVRRKAFZ, nullptr)) return RC_NOMEM;
  m_unsaved = false;
  auto* fz = gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ]);
  const t_kxilnSummen& s = m_settings.sums;
  const bool manual = s.manualTotal > 0;
  const double value = manual ? s.manualTotal : s.gross;
  if (m_settings.listKind == 'I') {
    fz->KAFZ_WERT_ERH = value;
    Text(fz->KAFZ_KZ_WE_ER_M, manual ? "M" : "A");
  } else {
    fz->KAFZ_INS_WE_S = value;
    Text(fz->KAFZ_KZ_INS_S_M, manual ? "M" : "A");
  }
  return RC_OK;
}

RC c_kxilnDATA::ReadVatRate() {
  const auto* fz = gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ]);
  const double caseRate = fz ? fz->KAFZ_MWST_SATZ : 0;
  m_settings.rates.vatRate = caseRate > 0 ? caseRate : kxg_GetMwstSatz(nullptr, "S", false);
  return m_settings.rates.vatRate < 0 ? RC_FAIL : RC_OK;
}

RC c_kxilnDATA::Load() {
  if (!m_tree) return RC_PARAM;
  const char status = Status();
  const t_KVRRKALI* li = nullptr;
  for (const t_NdKVRRTab* n = m_tree->pHeads[GZ_KVRRKALI]; n && !li; n = n->pNext)
    if (static_cast<const t_KVRRKALI*>(n->pData)->KALI_STATUS[0] == status) li = static_cast<const t_KVRRKALI*>(n->pData);
  if (!li) return RC_NOROW;
  m_settings.fza = li->KALI_FZA;
  m_settings.hst = li->KALI_HST;
  m_settings.ht = li->KALI_HT;
  m_settings.ut = li->KALI_UT;
  m_settings.paintKind = Trimmed(li->KALI_LA);
  m_settings.rates.mechanics = li->KALI_STD_AL_ME;
  m_settings.rates.body = li->KALI_STD_AL_BL;
  m_settings.rates.electrics = li->KALI_STD_AL_IN;
  m_settings.rates.paint = li->KALI_STD_LL;
  m_settings.rates.paintMaterialPercent = li->KALI_MAT_PR_LL;
  m_settings.rating = li->KALI_KZ_J_AKTIV[0] == 'J';
  if (ReadVatRate() != RC_OK) return RC_FAIL;
  m_input.clear();
  for (const t_NdKVRRTab* n = m_tree->pHeads[GZ_KVRRKAIE]; n; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKAIE*>(n->pData);
    if (r->KAIE_STATUS[0] != status) continue;
    t_kxilnEingabe e;
    e.groupSort = r->KAIE_DGHG_LNR_S;
    e.posSort = r->KAIE_DDRH_LNR_S;
    e.mainGroup = r->KAIE_DVN_HGR;
    e.dvn = r->KAIE_DVN_I_LIST;
    e.rc = r->KAIE_RC[0];
    e.manualTotal = r->KAIE_KZ_GES_P_M[0] == '*';
    e.workTime = r->KAIE_ARBZEIT_ind == 0 ? r->KAIE_ARBZEIT : 0;
    e.materialPrice = r->KAIE_MAT_P_ind == 0 ? r->KAIE_MAT_P : 0;
    e.total = r->KAIE_GES_P_ind == 0 ? r->KAIE_GES_P : 0;
    e.text = r->KAIE_DVN_BENN_ind == 0 ? Trimmed(r->KAIE_DVN_BENN) : std::string();
    e.mark = e.IsCatalogue() ? 'X' : '*';
    m_input.push_back(e);
  }
  return RC_OK;
}
