// The print dialog's set-up from the chosen cases and the user's print
// defaults, and the two selection tests the contract dialogs share.
#include <cstring>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/sb_sql.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_quote.h"
#include "print/c_kxdru01.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkobe.h"

namespace {

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

template <class T>
const T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree->pHeads[head] != nullptr ? static_cast<const T*>(tree->pHeads[head]->pData) : nullptr;
}

// True when the count statement over the listed cases finds a row; every
// case number goes in quoted, and every failure is false.
bool Zaehle(const std::string& prefix, const std::vector<std::string>& cases, const std::string& suffix) {
  if (cases.empty()) return false;
  std::string list;
  for (const std::string& az : cases) list += (list.empty() ? "" : ",") + sql_Quote(Trim(az));
  std::int32_t ta = -1;
  if (sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  c_SQL_DBLocal cursor(0);
  std::int32_t count = 0;
  std::int16_t ind = 0;
  const std::string statement = prefix + "(" + list + ")" + suffix;
  const bool read = cursor.CRead(statement.c_str(), 0) == RC_OK;
  const bool found = read && cursor.GetLong(-1, &count, &ind) == RC_OK && count > 0;
  if (read) (void)cursor.CRead(nullptr, 1);
  (void)sql_TaAbort(ta);
  return found;
}

bool J(const char* flag) { return flag[0] == 'J' || flag[0] == 'j'; }

}  // namespace

bool Dru_HatSteuerKz(const char* code, const t_NdKVRRKAKT* tree, const std::vector<std::string>& cases) {
  if (tree != nullptr) {
    const t_KVRRKAFZ* fz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
    return fz != nullptr && fz->KAFZ_KZ_STEU[0] == code[0];
  }
  return Zaehle("SELECT count(*) FROM KVRRKAFZ WHERE KAFZ_AZ in ", cases,
                " AND   KAFZ_KZ_STEU=" + sql_Quote(std::string(1, code[0])));
}

bool Dru_HatFahrzeugart(std::int32_t kind, const t_NdKVRRKAKT* tree, const std::vector<std::string>& cases) {
  if (tree != nullptr) {
    const t_KVRRKAFH* fh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
    return fh != nullptr && fh->KAFH_FZA_MA_2 == kind;
  }
  return Zaehle("SELECT count(*) FROM KVRRKAFH WHERE KAFH_AZ in ", cases, " AND   KAFH_FZA_MA_2=" + std::to_string(kind));
}

RC c_KXDRU01::InitAuswahl(const std::vector<std::string>& cases) {
  m_bRegel = Dru_HatSteuerKz("R", m_pTree, cases);
  m_bDiff = Dru_HatSteuerKz("D", m_pTree, cases);
  std::vector<t_DruckAz> faelle;
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    for (const std::string& az : cases) {
      if (rc != RC_OK && rc != RC_NOROW) break;
      if (m_pTree != nullptr) {
        faelle.push_back(t_DruckAz{Trim(m_pTree->pData->KAKT_AZ), std::string()});
        rc = RC_OK;
        continue;
      }
      t_KVRRKAIB aib{};
      std::strncpy(aib.KAIB_AZ, az.c_str(), sizeof aib.KAIB_AZ - 1);
      rc = sql_KVRRKAIB_Read(cv2_lDbIdDisk, &aib);
      if (rc == RC_OK) faelle.push_back(t_DruckAz{Trim(az), aib.KAIB_KZ_URK_SV});
    }
    if (rc == RC_NOROW) rc = RC_OK;
    std::string urkunde = " ";
    for (const t_DruckAz& f : faelle) {
      if (f.urkunde != " ") {
        urkunde = f.urkunde;
        break;
      }
    }
    if (rc == RC_OK) {
      t_KVRRKOBE obe{};
      obe.KOBE_BENU = cv2_nCurrentUser;
      rc = sql_KVRRKOBE_Read(cv2_lDbIdDisk, &obe);
      if (rc == RC_OK) {
        if (urkunde == " ") {
          for (std::uint16_t id : {27, 23, 26}) {
            Check(id, false);
            m_opt.box[id] = false;
          }
          auto wahl = [this](std::uint16_t id, bool on) {
            if (!on) return;
            Check(id, true);
            m_opt.box[id] = true;
            ++m_nDokumente;
          };
          if (J(obe.KOBE_KZ_BW_DR)) {
            Check(24, false);
            m_opt.box[24] = false;
          }
          wahl(21, J(obe.KOBE_KZ_BW_DR));
          if (m_bRegel) {
            Check(72, obe.KOBE_KZ_B_N_BW[0] == 'N');
            m_opt.box[72] = obe.KOBE_KZ_B_N_BW[0] == 'N';
          }
          m_opt.bEinkauf = true;
          m_opt.bWiederbeschaffung = false;
          Check(55, true);
          Check(56, false);
          wahl(36, J(obe.KOBE_KZ_GU_DR));
          wahl(40, J(obe.KOBE_KZ_I_LI_DR));
          wahl(29, J(obe.KOBE_KZ_PROT_DR));
          if (m_opt.box[29]) m_opt.bPgfb = true;
          wahl(30, J(obe.KOBE_KZ_AV_DR));
        }
        const std::int16_t kopien = obe.KOBE_ANZ_DR_BW < 1 ? 1 : obe.KOBE_ANZ_DR_BW > 99 ? 99 : obe.KOBE_ANZ_DR_BW;
        m_opt.nKopien = kopien;
        (void)SetSpinValue(44, kopien);
        const bool weiter = obe.KOBE_KZ_IG_DR_F[0] == 'J';
        Check(41, weiter);
        m_opt.box[41] = weiter;
      }
      if (rc == RC_NOROW) rc = RC_OK;
    }
    (void)sql_TaAbort(ta);
  }
  UpdateButtons();
  if (rc == RC_OK) m_faelle = std::move(faelle);
  return rc;
}
