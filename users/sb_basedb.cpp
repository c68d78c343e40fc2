#include "users/sb_basedb.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_parsenumber.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "store/sb_parm.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbkg.h"
#include "tables/kvrrkvdp.h"
#include "tables/kvrrkvhe.h"
#include "tables/kvrrkvkd.h"
#include "tables/kvrrkvkp.h"
#include "tables/kvrrkvpl.h"
#include "tables/kvrrkvua.h"
#include "tables/kvrrkvup.h"
#include "tables/kvrrkvvg.h"
#include "tables/kvrrrfhe.h"
#include "tables/kvrrktpa.h"
#include "tables/kvrrxlan.h"
#include "users/bv_ta.h"
#include "users/cv2_user.h"

namespace {

// Program-wide cached values.
std::int16_t g_dbVersion = 0;
double g_euroFactor = 1.0;
bool g_euroLoaded = false;
struct MakeFlag {
  std::int16_t make;
  char flag[2];
};
std::vector<MakeFlag> g_makeFlags;
bool g_makesLoaded = false;
bool g_decEnabled = true;
bool g_decRead = false;
bool g_vinFi = false;
bool g_vinUq = false;
bool g_vinRead = false;
std::int16_t g_groupCount = 0;
std::int16_t g_userGroup = 0;
std::string g_dealerList;
std::string g_userGroupList;


std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

double LocaleNumber(const std::string& text) {
  double value = 0;
  if (cv2_pInternational != nullptr) (void)ut_ParseNumber(String(text), cv2_pInternational->Settings(), 9, &value);
  else value = std::strtod(text.c_str(), nullptr);
  return value;
}

// A global string parameter (user 0) of the application, inside the open
// transaction of the customer database.
bool ReadGlobalText(const char* application, const char* group, const char* key, std::string* value) {
  utc_ApplParameter parameter(cv2_lDbIdDisk, 0, application, 1);
  String text;
  if (!parameter.Read(&text, group, key, utc_ApplParameter::READ_ALL_FIRST)) return false;
  *value = text.Std();
  return true;
}

bool ReadGlobalNumber(const char* application, const char* group, const char* key, std::int32_t* value) {
  utc_ApplParameter parameter(cv2_lDbIdDisk, 0, application, 1);
  return parameter.Read(value, group, key, utc_ApplParameter::READ_ALL_FIRST);
}

// Runs the deletes in order; no row is no failure; stops at the first error.
template <std::size_t N>
RC DeleteAll(const char* function, RC (*const (&deletes)[N])(std::int32_t, const char*), const std::string (&clauses)[N]) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", function);
  RC rc = RC_OK;
  for (std::size_t i = 0; i < N && rc == RC_OK; ++i) rc = rc_NoRowIsOk(deletes[i](cv2_lDbIdDisk, clauses[i].c_str()));
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, nRC=%d", function, static_cast<int>(rc));
  return rc;
}

}  // namespace

// ---------------------------------------------------------------------------

std::int16_t gz_GetDbVersionNumber() {
  if (g_dbVersion == 0) {
    t_KVRRKTPA row;
    const RC rc = sql_KVRRKTPA_CRead(cv2_lDbIdDisk,
                                     " where KTPA_BENU=0 AND KTPA_ANW_KURZ='QEFM' AND KTPA_GRUPPE='VERSION' AND "
                                     "KTPA_SCHLUESSEL='LNR' AND KTPA_TYP='L'",
                                     &row);
    (void)sql_KVRRKTPA_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    if (rc == RC_OK) g_dbVersion = static_cast<std::int16_t>(std::atoi(row.KTPA_DATEN));
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "gz_GetDbVersionNumber Exit, nDbvn = %d", g_dbVersion);
  return g_dbVersion;
}

void IN_ResetCurrencyCache() {
  g_euroLoaded = false;
  g_euroFactor = 1.0;
}

RC IN_ConvertCurrency(double amount, double* out, const char* from, const char* to, std::int32_t* taId) {
  return IN_ConvertCurrencyEx(amount, out, from, to, taId, 0);
}

RC IN_ConvertCurrencyEx(double amount, double* out, const char* from, const char* to, std::int32_t* taId,
                        std::int16_t caching) {
  auto known = [](const char* code) { return std::strcmp(code, "L") == 0 || std::strcmp(code, "E") == 0; };
  if (out == nullptr || from == nullptr || to == nullptr || (!known(from) && !known(to))) return RC_PARAM;
  if (amount == 0 || std::strcmp(from, to) == 0) {
    *out = amount;
    return RC_OK;
  }
  if (!g_euroLoaded) {
    const std::string country = cv2_szKdbCountry;
    if (country == "CH " || country == "RO " || country == "RUS") {
      std::string text;
      bool found = false;
      if (country == "RUS") {
        found = IN_GetPrivateProfileString("D  ", "EURO_FAKTOR", text,
                                           (cv2_sPathExe.Std() + "/CURCONV.INI").c_str()) != 0;
      }
      if (!found) {
        bv_Ta ta(cv2_lDbIdDisk, 1, taId != nullptr);
        found = ta.Started() == RC_OK &&
                ReadGlobalText("CM  ", "EURO_FAKTOR", country == "RUS" ? "RUS" : country.c_str(), &text);
      }
      if (found) {
        g_euroFactor = LocaleNumber(text);
        g_euroLoaded = caching == 1;
      } else {
        g_euroFactor = 1.0;
      }
    } else {
      bv_Ta ta(cv2_lDbIdCd1, 1, taId != nullptr);
      RC rc = ta.Started();
      t_KVRRXLAN row;
      if (rc == RC_OK) {
        (void)sql_KVRRXLAN_Init(&row);
        bv_SetText(row.XLAN_LKZ, cv2_szCdbCountry);
        rc = sql_KVRRXLAN_Read(cv2_lDbIdCd1, &row);
      }
      if (rc != RC_OK) return rc;
      g_euroFactor = row.XLAN_FKT_EURO;
      g_euroLoaded = true;
    }
  }
  if (g_euroFactor == 0) return RC_ZEROFACTOR;
  if (std::strcmp(from, "E") == 0 && std::strcmp(to, "L") == 0) *out = amount * g_euroFactor;
  else if (std::strcmp(from, "L") == 0 && std::strcmp(to, "E") == 0) *out = amount / g_euroFactor;
  else return RC_FAIL;
  return RC_OK;
}

RC sb_GetMakeEuroFlag(std::int16_t make, char* buffer, std::size_t size, std::int32_t* taId) {
  if (buffer == nullptr || size < 2) return RC_PARAM;
  if (!g_makesLoaded) {
    bv_Ta ta(cv2_lDbIdCd1, 1, taId != nullptr);
    if (ta.Started() == RC_OK) {
      t_KVRRHHST row;
      for (RC rc = sql_KVRRHHST_CRead(cv2_lDbIdCd1, "", &row); rc == RC_OK;
           rc = sql_KVRRHHST_CRead(cv2_lDbIdCd1, nullptr, &row)) {
        MakeFlag flag{row.HHST_HST, {row.HHST_KZ_EURO[0], '\0'}};
        g_makeFlags.push_back(flag);
      }
      (void)sql_KVRRHHST_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    }
    g_makesLoaded = true;
  }
  for (const MakeFlag& f : g_makeFlags) {
    if (f.make == make) {
      std::snprintf(buffer, size, "%s", f.flag);
      return RC_OK;
    }
  }
  return RC_NOROW;
}

RC IN_LoescheWorkstation(const t_WorkstationKey* key) {
  if (key == nullptr) return RC_PARAM;
  char where[3][96];
  const char* prefixes[] = {"KVKD", "KVDP", "KVVG"};
  for (int i = 0; i < 3; ++i)
    std::snprintf(where[i], sizeof where[i], "WHERE %s_PLATTFORM = %d AND %s_STATION = %d", prefixes[i],
                  key->nPlattform, prefixes[i], key->nStation);
  RC (*const deletes[])(std::int32_t, const char*) = {sql_KVRRKVKD_CDelete, sql_KVRRKVDP_CDelete,
                                                      sql_KVRRKVVG_CDelete};
  const std::string clauses[] = {where[0], where[1], where[2]};
  return DeleteAll("IN_LoescheWorkstation", deletes, clauses);
}

RC IN_LoeschePlattform(std::int16_t platform) {
  const char* prefixes[] = {"KVKD", "KVDP", "KVPL", "KVKP", "KVUA", "KVUP", "KVVG"};
  std::string clauses[7];
  for (int i = 0; i < 7; ++i)
    clauses[i] = std::string("WHERE ") + prefixes[i] + "_PLATTFORM = " + std::to_string(platform);
  RC (*const deletes[])(std::int32_t, const char*) = {
      sql_KVRRKVKD_CDelete, sql_KVRRKVDP_CDelete, sql_KVRRKVPL_CDelete, sql_KVRRKVKP_CDelete,
      sql_KVRRKVUA_CDelete, sql_KVRRKVUP_CDelete, sql_KVRRKVVG_CDelete};
  return DeleteAll("IN_LoeschePlattform", deletes, clauses);
}

RC IN_LoescheApplication(const t_ApplicationKey* key) {
  if (key == nullptr) return RC_PARAM;
  const char* prefixes[] = {"KVKD", "KVVG"};
  std::string clauses[2];
  for (int i = 0; i < 2; ++i)
    clauses[i] = std::string("WHERE ") + prefixes[i] + "_ANW_KURZ = " + sql_Quote(key->szAnwKurz) + " AND " +
                 prefixes[i] + "_PLATTFORM = " + std::to_string(key->nPlattform) + " AND " + prefixes[i] +
                 "_STATION = " + std::to_string(key->nStation);
  RC (*const deletes[])(std::int32_t, const char*) = {sql_KVRRKVKD_CDelete, sql_KVRRKVVG_CDelete};
  return DeleteAll("IN_LoescheApplication", deletes, clauses);
}

std::int16_t IN_CountLoggedUsers(std::int32_t ownTicket) {
  if (cv2_lDbIdDisk < 0) return 0;
  bv_Ta ta(cv2_lDbIdDisk, 3, false);
  if (ta.Started() != RC_OK) return 1;
  int count = 0;
  t_KVRRKBKB row;
  for (RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, "WHERE KBKB_ZUG_SCHL <> -1", &row); rc == RC_OK;
       rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    if (ownTicket > 0 && static_cast<std::int16_t>(row.KBKB_ZUG_SCHL) != static_cast<std::int16_t>(ownTicket))
      ++count;
  }
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Num User = %d", count);
  if (count == 0) {
    t_KVRRKVUA update;
    const RC rc = sql_KVRRKVUA_CRead(cv2_lDbIdDisk, "WHERE KVUA_ST_UP = 'B'", &update);
    (void)sql_KVRRKVUA_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    if (rc == RC_OK) {
      count = 1;
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Update schon aktiv");
    }
  }
  (void)ta.Commit("IN_CountLoggedUsers");
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_CountLoggedUsers Exit, RC=%d", count);
  return static_cast<std::int16_t>(count < 0 ? 0 : count);
}

void sb_ResetFeatureSwitches() {
  g_decEnabled = true;
  g_decRead = false;
  g_vinFi = g_vinUq = false;
  g_vinRead = false;
}

bool sb_IsDecEnabled(bool callerHasTa) {
  if (!g_decRead) {
    bv_Ta ta(cv2_lDbIdDisk, 1, callerHasTa);
    std::int32_t value = 0;
    if (ta.Started() == RC_OK && ReadGlobalNumber("AL  ", "DEC", "DISABLE", &value)) {
      g_decEnabled = value == 0;
      g_decRead = true;
    }
  }
  return g_decEnabled;
}

bool sb_IsVinActive(bool callerHasTa) {
  if (!g_vinRead) {
    bv_Ta ta(cv2_lDbIdDisk, 1, callerHasTa);
    std::int32_t value = 0;
    if (ta.Started() == RC_OK && ReadGlobalNumber("AL  ", "VIN", "ACTIVE", &value)) {
      g_vinFi = (value & 1) != 0;
      g_vinUq = (value & 2) != 0;
      g_vinRead = true;
    }
  }
  const std::string code = Trimmed(ProgInfo.szAnwKurz);
  if (code == "FI") return g_vinFi;
  if (code == "UQ") return g_vinUq;
  return false;
}

std::string sb_GetUserGroupInfo(std::int32_t* taId) {
  bv_Ta ta(cv2_lDbIdDisk, 1, taId != nullptr);
  if (ta.Started() != RC_OK) return std::string();
  const cv2_USER user(cv2_nCurrentUser, 1);
  g_userGroup = user.GetUserGroup();
  int count = 0;
  t_KVRRKBKG group;
  for (RC rc = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, "", &group); rc == RC_OK;
       rc = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, nullptr, &group))
    ++count;
  (void)sql_KVRRKBKG_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  g_groupCount = static_cast<std::int16_t>(count);
  if (count <= 1) return std::string();
  utc_String text;
  (void)text.PrintfRes(16408, 13, count);
  std::string info = text.Std();
  char clause[64];
  std::snprintf(clause, sizeof clause, "where KBKG_BENU_GRP=%d", g_userGroup);
  const RC rc = sql_KVRRKBKG_CRead(cv2_lDbIdDisk, clause, &group);
  (void)sql_KVRRKBKG_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc == RC_OK) {
    (void)text.PrintfRes(16408, 14, Trimmed(group.KBKG_KUERZEL).c_str());
    info += text.Std();
  }
  return info;
}

std::string sb_GetUserGroupName(std::int16_t userNo, const char* stammNr, std::int32_t* taId, bool reload) {
  char key[16];
  std::snprintf(key, sizeof key, "%05d", userNo);
  if (reload || (g_dealerList.empty() && g_userGroupList.empty())) {
    g_dealerList.clear();
    g_userGroupList.clear();
    bv_Ta ta(cv2_lDbIdDisk, 1, taId != nullptr);
    if (ta.Started() == RC_OK) {
      t_KVRRKVHE dealer;
      for (RC rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, "", &dealer); rc == RC_OK;
           rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, &dealer)) {
        if (dealer.KVHE_KVR_STAMM_ind != 0) continue;
        if (!g_dealerList.empty()) g_dealerList += ",";
        g_dealerList += Trimmed(dealer.KVHE_KVR_STAMM);
      }
      (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
      std::vector<std::pair<std::int16_t, std::int16_t>> users;
      t_KVRRKBKB user;
      for (RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, "", &user); rc == RC_OK;
           rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, &user))
        users.emplace_back(user.KBKB_BENU, user.KBKB_BENU_GRP);
      (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
      for (const auto& [number, groupNo] : users) {
        t_KVRRKBKG group;
        (void)sql_KVRRKBKG_Init(&group);
        group.KBKG_BENU_GRP = groupNo;
        if (sql_KVRRKBKG_Read(cv2_lDbIdDisk, &group) != RC_OK) continue;
        char entry[64];
        std::snprintf(entry, sizeof entry, "%05d:%s", number, Trimmed(group.KBKG_KUERZEL).c_str());
        if (!g_userGroupList.empty()) g_userGroupList += ",";
        g_userGroupList += entry;
      }
    }
  }
  auto inList = [](const std::string& list, const std::string& item) {
    std::size_t start = 0;
    while (start <= list.size()) {
      const std::size_t end = list.find(',', start);
      const std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (entry == item) return true;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return false;
  };
  if (stammNr == nullptr || !inList(g_dealerList, Trimmed(stammNr))) return "-";
  const std::string head = std::string(key) + ":";
  std::size_t pos = 0;
  while ((pos = g_userGroupList.find(head, pos)) != std::string::npos) {
    if (pos == 0 || g_userGroupList[pos - 1] == ',') {
      const std::size_t start = pos + head.size();
      const std::size_t end = g_userGroupList.find(',', start);
      return g_userGroupList.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    pos += head.size();
  }
  return "-";
}

bool sb_GetDealerDate(Date* date, const char* dealerNo, std::int32_t* taId) {
  if (date == nullptr) return false;
  *date = Date();
  const std::string number = dealerNo != nullptr ? dealerNo : ProgInfo.szStammNr;
  bv_Ta ta(cv2_lDbIdCd1, 1, taId != nullptr);
  if (ta.Started() != RC_OK) return false;
  const std::string clause = "WHERE RFHE_PSYS_SCHL = 9997 AND RFHE_HAENDL_NR = " + sql_Quote(number);
  t_KVRRRFHE row;
  const RC rc = sql_KVRRRFHE_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
  (void)sql_KVRRRFHE_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  if (rc != RC_OK || row.RFHE_FIRMA_ind != 0) return false;
  int day = 0, month = 0, year = 0;
  char tail = 0;
  if (std::sscanf(row.RFHE_FIRMA, "%d.%d.%d%c", &day, &month, &year, &tail) < 3) return false;
  if (day <= 0 || month <= 0 || year <= 0) return false;
  *date = Date(static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(year));
  return true;
}

void sb_AppendMailDisclaimer(std::string& mailText) {
  std::string smtp;
  IN_GetPrivateProfileString("MAIL", "KvrSmtp", smtp, cv2_sIniFile.GetStr());
  if (smtp != "1") return;
  char textKey[64], activeKey[64];
  std::snprintf(textKey, sizeof textKey, "%-7.7s-%s", cv2_szUserStammNr, "TEXT");
  std::snprintf(activeKey, sizeof activeKey, "%-7.7s-%s", cv2_szUserStammNr, "ACTIVE");
  std::string disclaimer, active;
  {
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    if (ta.Started() != RC_OK) return;
    if (!ReadGlobalText("BV", "DISCLAIMER", textKey, &disclaimer)) return;
    if (ReadGlobalText("BV", "DISCLAIMER", activeKey, &active) && active != "1") return;
  }
  mailText += "\\n";
  std::string rest = disclaimer;
  while (!rest.empty()) {
    const std::size_t brk = rest.find_first_of("\r\n");
    mailText += rest.substr(0, brk);
    if (brk == std::string::npos) break;
    rest.erase(0, brk);
    std::size_t i = 0;
    for (; i < rest.size() && (rest[i] == '\r' || rest[i] == '\n'); ++i)
      if (rest[i] == '\n') mailText += "\\n";
    rest.erase(0, i);
  }
}
