#include "casestore/kxg_mwst.h"

#include <cstddef>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_paths.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/os/os_process.h"
#include "platform/tools/tl_date.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkoal.h"
#include "tables/kvrrxlms.h"
#include "users/bv_ta.h"

namespace {

// The rate of the kind in a row (options or reference row: the same column
// order). Found only when the column has a value that is not negative.
struct t_Rate {
  double rate = 0;
  bool found = false;
};

// A rate column of a row: offsets of the value and of its NULL indicator
// (-1: the column is NOT NULL). The rows are packed: values are copied out.
struct t_Col {
  std::size_t value;
  std::ptrdiff_t ind;
};

#define KXG_COL(T, C) t_Col{offsetof(T, C), offsetof(T, C##_ind)}
const t_Col kOalSatz{offsetof(t_KVRRKOAL, KOAL_MWST_SATZ), -1};
const t_Col kOalAlter = KXG_COL(t_KVRRKOAL, KOAL_MWST_ALTER);
const t_Col kOalAlt[8] = {
    KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_2), KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_3),
    KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_4), KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_5),
    KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_6), KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_7),
    KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_8), KXG_COL(t_KVRRKOAL, KOAL_MWST_ALT_9),
};
const t_Col kXlmsSatz{offsetof(t_KVRRXLMS, XLMS_MWST_SATZ), -1};
const t_Col kXlmsAlter = KXG_COL(t_KVRRXLMS, XLMS_MWST_ALTER);
const t_Col kXlmsAlt[8] = {
    KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_2), KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_3),
    KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_4), KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_5),
    KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_6), KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_7),
    KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_8), KXG_COL(t_KVRRXLMS, XLMS_MWST_ALT_9),
};
#undef KXG_COL

// The rate of the kind in a row (options and reference rows have the same
// rate columns); none for a kind outside "S", "A", "2" to "9".
t_Rate RowRate(char kind, const void* row, const t_Col& satz, const t_Col& alter, const t_Col* alt) {
  t_Rate r;
  const t_Col* col = nullptr;
  if (kind == 'S') col = &satz;
  else if (kind == 'A') col = &alter;
  else if (kind >= '2' && kind <= '9') col = &alt[kind - '2'];
  if (!col) return r;
  const char* base = static_cast<const char*>(row);
  std::memcpy(&r.rate, base + col->value, sizeof r.rate);
  std::int16_t ind = 0;
  if (col->ind >= 0) std::memcpy(&ind, base + col->ind, sizeof ind);
  r.found = ind == 0 && r.rate >= 0;
  return r;
}

// The date of a DATETIME[YY:DD] value in the toolkit's packed form.
std::uint32_t PackedDate(const t_DateTime& dt) {
  return static_cast<std::uint32_t>(sqlt_DtGet(dt, DT_YY)) * 10000u +
         static_cast<std::uint32_t>(sqlt_DtGet(dt, DT_MO)) * 100u +
         static_cast<std::uint32_t>(sqlt_DtGet(dt, DT_DD));
}

}  // namespace

double kxg_GetMwstSatz(const Date* date, const char* kind, bool dvd) {
  const bool trace = ut_Trace(1);
  if (trace) {
    ut_TracePrintf(__FILE__, __LINE__, "kxg_GetMwstSatz Entry");
    if (date)
      ut_TracePrintf(__FILE__, __LINE__, "Zeitpunkt   = %02u.%02u.%04u", date->GetDay(), date->GetMonth(),
                     date->GetYear());
    else
      ut_TracePrintf(__FILE__, __LINE__, "Zeitpunkt   = NULL");
    ut_TracePrintf(__FILE__, __LINE__, "Kennzeichen = %s", kind ? kind : "NULL");
    ut_TracePrintf(__FILE__, __LINE__, "DVD-Flag    = %s", dvd ? "TRUE" : "FALSE");
  }
  const char k = (kind == nullptr || kind[0] == '\0' || kind[0] == ' ') ? 'S' : kind[0];

  t_Rate result;
  {
    bv_Ta ta(cv2_lDbIdDisk, 3, false);
    if (ta.Started() == RC_OK) {
      t_KVRRKOAL oal;
      (void)sql_KVRRKOAL_Init(&oal);
      oal.KOAL_LNR = 1;
      // A row that cannot be read gives no rate (never the cleared row's 0 %).
      if (sql_KVRRKOAL_Read(cv2_lDbIdDisk, &oal) == RC_OK)
        result = RowRate(k, &oal, kOalSatz, kOalAlter, kOalAlt);

      if (!result.found || (date && dvd)) {
        const std::uint32_t day = (date ? *date : Date::Today()).GetDate();
        std::string lkz;
        Kxg_LkzWhereKlausel(lkz, false, false, false, {"XLMS"});
        const std::string clause = " " + lkz + " order by XLMS_GUELT_VON desc ";
        result = t_Rate();
        t_KVRRXLMS xlms;
        (void)sql_KVRRXLMS_Init(&xlms);
        RC rc = sql_KVRRXLMS_CRead(cv2_lDbIdCd1, clause.c_str(), &xlms);
        while (rc == RC_OK) {
          if (!result.found && PackedDate(xlms.XLMS_GUELT_VON) <= day)
            result = RowRate(k, &xlms, kXlmsSatz, kXlmsAlter, kXlmsAlt);
          (void)sql_KVRRXLMS_Init(&xlms);
          rc = sql_KVRRXLMS_CRead(cv2_lDbIdCd1, nullptr, &xlms);
        }
        (void)sql_KVRRXLMS_CRead(cv2_lDbIdCd1, nullptr, nullptr);
        // A database error part-way gives no rate rather than a guess.
        if (rc != RC_NOROW) result = t_Rate();
      }
    }
  }

  double rate = result.rate;
  if (!result.found) {
    utc_String text;
    text.PrintfRes(4400, 137, std::string(1, k).c_str());
    IN_ErrorBox(BOX_OK, text.Std());
    if (trace) ut_TracePrintf(__FILE__, __LINE__, "%s", text.GetStr());
    rate = -1;
  }
  if (trace) {
    ut_TracePrintf(__FILE__, __LINE__, "dMwstSatz = %f", rate);
    ut_TracePrintf(__FILE__, __LINE__, "kxg_GetMwstSatz Exit");
  }
  return rate;
}

void Kxg_LkzWhereKlausel(std::string& out, bool, bool, bool, std::initializer_list<const char*>) {
  out.clear();
}

void Kxg_BitKlausel(std::string& out, const char* column, int bit) {
  out = "(";
  out += column ? column : "";
  out += " SUBRANGE(" + std::to_string(bit) + ") = 1)";
}

void Kxg_HochkommaVerdoppeln(std::string& out, const std::string& text) {
  Kxg_StrErsetzeAlle(out, text, "'", "''");
}

void Kxg_StrErsetzeAlle(std::string& out, const std::string& text, const std::string& search,
                        const std::string& replacement) {
  std::string s = text;
  if (!search.empty()) {
    std::size_t p = s.find(search);
    while (p != std::string::npos) {
      s.replace(p, search.size(), replacement);
      p = s.find(search, p + replacement.size());
    }
  }
  out = std::move(s);
}

RC Kxg_GetTempFileName(std::string& out, const char* prefix, const char* extension) {
  out = IN_GetTempFileName(prefix ? prefix : "", extension);
  return out.empty() ? RC_FAIL : RC_OK;
}

RC Kxg_StarteProgrammUndWarte(const char* commandLine, const char* workFolder) {
  if (!commandLine) return RC_FAIL;
  std::vector<std::string> args = os_SplitCommandLine(commandLine);
  if (args.empty()) return RC_FAIL;
  const std::string program = args.front();
  args.erase(args.begin());
  OsChild child;
  if (os_StartProcess(program, args, workFolder ? workFolder : "", &child) != 0) return RC_FAIL;
  int exitCode = 0;
  const int rc = os_WaitProcessPumping(&child, 50, [] { ui_ProcessPendingEvents(); }, &exitCode);
  return rc == 0 ? RC_OK : RC_FAIL;
}
