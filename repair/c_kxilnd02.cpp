#include "repair/c_kxilnd02.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "repair/c_kxilndvns.h"
#include "repair/skl_main.h"
#include "repair/skl_select.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrhhrs.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkadv.h"
#include "tables/kvrrkafa.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrktba.h"

namespace {

constexpr std::size_t kLineWidth = 100;
// Parts lines of the kernel carry the dealer's handling surcharge.
constexpr double kPartsSurcharge = 1.02;

template <std::size_t N>
void Text(char (&member)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(member, text.data(), n);
  member[n] = '\0';
}

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool Present(std::int16_t ind) { return ind == 0; }

// A number of a print row in the country's form: with a decimal comma the
// points are thousands points.
double Number(const char* text) {
  std::string s(text);
  if (s.find(',') != std::string::npos) {
    std::string plain;
    for (char c : s)
      if (c != '.') plain += c == ',' ? '.' : c;
    s = plain;
  }
  return skl_TextValue(s.c_str());
}

// The kernel's options for a run of the repair list.
t_KVRRKOAS ControlRecord() {
  t_KVRRKOAS o;
  (void)sql_KVRRKOAS_Init(&o);
  o.KOAS_LNR = 1;
  const char* first = "JNNNNNNJJJJJJJN";
  char* flags15[] = {o.KOAS_KZ_ESUMME,  o.KOAS_KZ_LPROT,   o.KOAS_KZ_WERTVER, o.KOAS_KZ_ET_AUF, o.KOAS_KZ_UE_KALK,
                     o.KOAS_KZ_ET_ZU,   o.KOAS_KZ_AP_LANG, o.KOAS_KZ_AL_AW,   o.KOAS_KZ_AL_DM,  o.KOAS_KZ_AL_LOHN,
                     o.KOAS_KZ_LL_MAT,  o.KOAS_KZ_LL_AW,   o.KOAS_KZ_LL_DM,   o.KOAS_KZ_LL_LOHN, o.KOAS_KZ_EXP_ERW};
  for (int i = 0; i < 15; ++i) flags15[i][0] = first[i], flags15[i][1] = '\0';
  sqlt_DtNow(o.KOAS_ZP_LAE, DT_RANGE_YYMS);
  const char* second = "LJNNJ";
  char* flags5[] = {o.KOAS_KZ_AZ_WAE, o.KOAS_KZ_KAT, o.KOAS_KZ_ATEILE, o.KOAS_KZ_ZEIT_SP, o.KOAS_KZ_ZEIT_ST};
  for (int i = 0; i < 5; ++i) flags5[i][0] = second[i], flags5[i][1] = '\0';
  return o;
}

}  // namespace

c_KXILND02::c_KXILND02(t_NdKVRRKAKT* tree, const c_kxilnEinListe& input, std::vector<t_kxilnAusgabe>* output,
                       c_kxilnKalkDaten* settings, const c_kxilnDVNs_Liste* catalogue)
    : m_tree(tree), m_input(input), m_output(output), m_settings(settings), m_catalogue(catalogue) {}

c_KXILND02::~c_KXILND02() { m_copy.Release(); }

RC c_KXILND02::Run() {
  if (!m_tree || !m_tree->pData || !m_output || !m_settings) return RC_PARAM;
  c_QEFNODE source(m_tree);
  m_copy = source;
  (void)source.Detach();
  if (!m_copy.GetTree()) return RC_NOMEM;
  RC rc = BuildKernelInput();
  if (rc != RC_OK) return rc;
  const t_KVRRKOAS options = ControlRecord();
  return skl_IListe_Main(m_copy.GetTree(), &options, 0);
}

RC c_KXILND02::BuildKernelInput() {
  t_NdKVRRKAKT* copy = m_copy.GetTree();
  const std::string az = Trimmed(copy->pData->KAKT_AZ);
  if (!copy->pHeads[GZ_KVRRKAFH] && !gz_AZAppend(copy, GZ_KVRRKAFH, nullptr)) return RC_NOMEM;
  auto* fh = gz_Row<t_KVRRKAFH>(copy->pHeads[GZ_KVRRKAFH]);
  if (fh->KAFH_AZ[0] == '\0') Text(fh->KAFH_AZ, az);
  fh->KAFH_FZA = m_settings->fza;
  fh->KAFH_HST = m_settings->hst;
  fh->KAFH_HT = m_settings->ht;
  fh->KAFH_UT = m_settings->ut;
  Text(fh->KAFH_LACKART, m_settings->paintKind);
  fh->KAFH_LACKART_ind = 0;
  if (!copy->pHeads[GZ_KVRRKAIS]) {
    t_KVRRKAIS is;
    (void)sql_KVRRKAIS_Init(&is);
    Text(is.KAIS_AZ, az);
    Text(is.KAIS_KALK_PLATT, "N");
    Text(is.KAIS_KZ_KALK_AR, "P");
    Text(is.KAIS_KZ_KALK_GL, "N");
    Text(is.KAIS_DR_GLAS, "K");
    sqlt_DtNow(is.KAIS_DATUM_DR, DT_RANGE_YYDD);
    is.KAIS_DATUM_DR_ind = 0;
    Text(is.KAIS_KZ_GEWAEHR, "N");
    Text(is.KAIS_KZ_UE_KALK, std::strncmp(copy->pData->KAKT_LKZ, "A  ", 3) == 0 ? "J" : "N");
    Text(is.KAIS_KZ_WAE, m_settings->currencyMode == 2 ? "L" : "E");
    Text(is.KAIS_KZ_2FARB, "N");
    Text(is.KAIS_KZ_LACK_A, "N");
    Text(is.KAIS_KZ_ZEIT_ST, "N");
    if (!gz_AZAppend(copy, GZ_KVRRKAIS, &is)) return RC_NOMEM;
  }
  if (!copy->pHeads[GZ_KVRRKAFA]) {
    // The labour-rate levels of the make with the list's rates.
    t_KVRRHHRS level;
    const std::int16_t fza = m_settings->fza;
    std::int32_t ta = -1;
    if (sql_TaStartLevel(&ta, 1) == RC_OK) {
      (void)skl_Select(cv2_lDbIdCd1, tab_KVRRHHRS, "WHERE HHRS_FZA = %s AND HHRS_HST = %s ORDER BY HHRS_KZ_ARBA",
                       {skl_BindShort(&fza), skl_BindShort(&m_settings->hst)}, &level, [&]() -> RC {
                         t_KVRRKAFA fa;
                         (void)sql_KVRRKAFA_Init(&fa);
                         Text(fa.KAFA_AZ, az);
                         fa.KAFA_KZ_ARBA = level.HHRS_KZ_ARBA;
                         fa.KAFA_LNR_STUFE = level.HHRS_LNR_STUFE;
                         Text(fa.KAFA_RS_BENN, Trimmed(level.HHRS_BENN));
                         const t_kxilnSaetze& r = m_settings->rates;
                         const double rate = level.HHRS_KZ_ARBA == 1   ? r.mechanics
                                             : level.HHRS_KZ_ARBA == 2 ? r.body
                                                                       : r.electrics;
                         if (level.HHRS_KZ_ARBA >= 1 && level.HHRS_KZ_ARBA <= 4) {
                           fa.KAFA_ALO_STU = rate;
                           fa.KAFA_ALO_STU_ind = 0;
                         }
                         return gz_AZAppend(copy, GZ_KVRRKAFA, &fa) ? RC_OK : RC_NOMEM;
                       });
      (void)sql_TaAbort(ta);
    }
  }
  if (!copy->pHeads[GZ_KVRRKAFL]) {
    t_KVRRKAFL fl;
    (void)sql_KVRRKAFL_Init(&fl);
    Text(fl.KAFL_AZ, az);
    fl.KAFL_LOHN_STU = m_settings->rates.paint;
    fl.KAFL_LOHN_STU_ind = 0;
    fl.KAFL_MAT_TEI_PR = m_settings->rates.paintMaterialPercent;
    fl.KAFL_MAT_TEI_PR_ind = 0;
    fl.KAFL_MAT_PUNKT = 1;
    fl.KAFL_MAT_PUNKT_ind = 0;
    if (!gz_AZAppend(copy, GZ_KVRRKAFL, &fl)) return RC_NOMEM;
  }
  if (!copy->pHeads[GZ_KVRRKAFE]) {
    t_KVRRKAFE fe;
    (void)sql_KVRRKAFE_Init(&fe);
    Text(fe.KAFE_AZ, az);
    fe.KAFE_KLT_REP_ET = 0;
    fe.KAFE_KLT_REP_ET_ind = 0;
    if (!gz_AZAppend(copy, GZ_KVRRKAFE, &fe)) return RC_NOMEM;
  }
  m_settings->hintText.clear();
  return AddPositionRows();
}

RC c_KXILND02::AddPositionRows() {
  t_NdKVRRKAKT* copy = m_copy.GetTree();
  gz_AZDelTree(copy->pHeads[GZ_KVRRKADV]);
  copy->pHeads[GZ_KVRRKADV] = nullptr;
  std::int16_t number = 1;
  RC result = RC_OK;
  for (const t_kxilnEingabe& entry : m_input) {
    // A package needs the position catalogue to name its positions.
    if (entry.dvn < 0) {
      if (!m_catalogue) {
        result = RC_FAIL;
        continue;
      }
      for (const Ut_DVN_Struktur* included : m_catalogue->Included(entry.dvn, entry.rc)) {
        t_kxilnEingabe part = entry;
        part.groupSort = included->groupSort;
        part.posSort = included->posSort;
        part.mainGroup = included->mainGroup;
        part.dvn = included->dvn;
        part.rc = included->rc;
        part.text = included->name;
        if (const RC rc = AddPositionRow(part, number); rc == RC_OK) ++number;
        else if (rc != RC_DBCLASS1) return rc;
      }
      continue;
    }
    if (const RC rc = AddPositionRow(entry, number); rc == RC_OK) ++number;
    else if (rc != RC_DBCLASS1) return rc;
  }
  return result;
}

// 0 when added; 103 when the position was handed over already (a hint line
// says so); 9 out of memory.
RC c_KXILND02::AddPositionRow(const t_kxilnEingabe& entry, std::int16_t number) {
  t_NdKVRRKAKT* copy = m_copy.GetTree();
  if (entry.IsCatalogue()) {
    for (const t_NdKVRRTab* n = copy->pHeads[GZ_KVRRKADV]; n; n = n->pNext) {
      const auto* r = static_cast<const t_KVRRKADV*>(n->pData);
      if (r->KADV_DVN_ind == 0 && r->KADV_DVN == entry.dvn && r->KADV_RC[0] == entry.rc) {
        if (m_settings->hintText.empty())
          m_settings->hintText = std::string(utc_String(4955, 38).GetStr()) + "\n";
        m_settings->hintText += "* '" + entry.text + "'\t\n";
        return RC_DBCLASS1;
      }
    }
  }
  t_KVRRKADV row;
  (void)sql_KVRRKADV_Init(&row);
  Text(row.KADV_AZ, Trimmed(copy->pData->KAKT_AZ));
  row.KADV_LNR_DVN = number;
  Text(row.KADV_KZ_EINGABE, "E");
  Text(row.KADV_KZ_GTEILE, "N");
  if (entry.IsCatalogue()) {
    row.KADV_RC[0] = entry.rc;
    row.KADV_DVN = entry.dvn;
    row.KADV_DVN_ind = 0;
    if (entry.rc == 'L') {
      Text(row.KADV_LS, "1");
      row.KADV_LS_ind = 0;
      m_settings->paintPresent = true;
    }
  } else {
    row.KADV_RC[0] = 'E';
    row.KADV_ET_PREIS = entry.manualTotal ? entry.total : entry.materialPrice;
    row.KADV_ET_PREIS_ind = 0;
    row.KADV_ARBZEIT = entry.manualTotal ? 0 : entry.workTime * 100;
    row.KADV_ARBZEIT_ind = entry.manualTotal ? -1 : 0;
    Text(row.KADV_ZU_BES_DVN, entry.KernelCode());
    row.KADV_ZU_BES_DVN_ind = 0;
  }
  row.KADV_RC[1] = '\0';
  return gz_AZAppend(copy, GZ_KVRRKADV, &row) ? RC_OK : RC_NOMEM;
}

RC c_KXILND02::ErgebnisUebernahme() {
  m_previous.clear();
  m_beforePrevious.clear();
  m_counter = 1000;
  const t_NdKVRRKAKT* copy = m_copy.GetTree();
  if (!copy) return RC_OK;
  for (const t_NdKVRRTab* n = copy->pHeads[GZ_KVRRKADK]; n; n = n->pNext) {
    const auto& row = *static_cast<const t_KVRRKADK*>(n->pData);
    switch (row.KADK_BLOCK) {
      case 20:
      case 25:
      case 30:
      case 35: TakeOverLine(row); break;
      case 99: TakeOverUnits(row); break;
      default: break;
    }
  }
  CollectHints();
  return RC_OK;
}

void c_KXILND02::TakeOverUnits(const t_KVRRKADK& row) {
  if (row.KADK_FELD_3_ind != 0 || row.KADK_FELD_4_ind != 0) return;
  const std::string name = Trimmed(row.KADK_FELD_3);
  const std::string value = Trimmed(row.KADK_FELD_4);
  const double number = std::atof(value.c_str());
  if (name == "AL_ZEIT_EH") m_settings->labourTimeUnit = value.empty() ? ' ' : value[0];
  else if (name == "AL_ANZ_EH") m_settings->labourUnitsPerHour = number;
  else if (name == "LL_ANZ_EH") m_settings->paintUnitsPerHour = number;
  else if (name == "AL_DEZ_EH") m_settings->labourDecimals = static_cast<int>(number);
  else if (name == "LL_DEZ_EH") m_settings->paintDecimals = static_cast<int>(number);
  else if (name == "WAEHRUNG") m_settings->resultCurrency = value == "EUR" ? 1 : value.empty() ? m_settings->resultCurrency : 2;
}

std::vector<std::string> c_KXILND02::WrapText(const std::string& text) {
  std::vector<std::string> chunks;
  std::string rest = text;
  while (rest.size() > kLineWidth) {
    // The last blank among the 2nd to 100th characters; the rest starts at it.
    const std::size_t blank = rest.find_last_of(' ', kLineWidth - 1);
    const std::size_t cut = (blank == std::string::npos || blank == 0) ? kLineWidth : blank;
    chunks.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
  }
  chunks.push_back(rest);
  return chunks;
}

double c_KXILND02::RoundTime(double hours) {
  const double t10 = hours * 10;
  const double whole = std::floor(t10);
  const double d = (t10 - whole) * 10;
  const double r = d < 2.5 ? 0 : d < 7.5 ? 5 : 10;
  return (whole * 10 + r) / 100;
}

void c_KXILND02::TakeOverLine(const t_KVRRKADK& row) {
  const bool textRow = row.KADK_FELD_7_ind != 0 && row.KADK_FELD_9_ind != 0;
  const std::int32_t step = textRow ? 10 : 1000;
  m_counter = (m_counter / step + 1) * step;
  const std::string text = row.KADK_FELD_4_ind == 0 ? Trimmed(row.KADK_FELD_4) : std::string();
  if (text.size() > kLineWidth) {
    for (const std::string& chunk : WrapText(text)) {
      t_kxilnAusgabe line;
      FillLine(line, row);
      line.lineNo = m_counter++;
      line.description = chunk;
      if (AcceptLine(row, line)) m_output->push_back(line);
    }
    return;
  }
  t_kxilnAusgabe line;
  FillLine(line, row);
  line.lineNo = m_counter;
  line.description = text;
  if (text.rfind("99", 0) == 0) {
    std::string digits;
    for (char ch : text.substr(2))
      if (ch != ' ' && digits.size() < 5) digits += ch;
    const std::int32_t posSort = std::atoi(digits.c_str());
    for (const t_kxilnEingabe& e : m_input) {
      if (e.groupSort != KXILN_SORT_FREE || e.posSort != posSort) continue;
      line.code = text.substr(0, 30);
      line.description = e.text;
      if (line.time.present) {
        line.rc = e.rc;
        if (e.rc == 'L') {
          line.amount.Set(m_settings->rates.paint * line.time.value);
          line.kind = line.storageKind = KXILN_PAINT;
        }
      }
      line.manualAmount = e.manualTotal;
      line.manAmount = line.amount;
      break;
    }
  }
  if (AcceptLine(row, line)) m_output->push_back(line);
}

void c_KXILND02::FillLine(t_kxilnAusgabe& line, const t_KVRRKADK& row) const {
  line = t_kxilnAusgabe();
  const bool fixed = (Present(row.KADK_FELD_8_ind) && row.KADK_FELD_8[0] == '*') ||
                     (Present(row.KADK_FELD_10_ind) && row.KADK_FELD_10[0] == '*');
  line.mark = fixed ? '*' : 'X';
  line.listKind = m_settings->listKind;
  line.dvn = Present(row.KADK_FELD_1_ind) ? std::atoi(row.KADK_FELD_1) : 0;
  switch (row.KADK_BLOCK) {
    case 20:
      if (std::strncmp(row.KADK_KZ_ZEILE, "VE", 2) != 0) {
        line.kind = KXILN_PARTS;
        line.price.Set(Present(row.KADK_FELD_9_ind) ? Number(row.KADK_FELD_9) : 0);
        if (!fixed) line.price.value *= kPartsSurcharge;
      }
      break;
    case 25:
      line.kind = KXILN_OTHER;
      line.price.Set(Present(row.KADK_FELD_9_ind) ? Number(row.KADK_FELD_9) : 0);
      break;
    case 30: {
      line.kind = KXILN_LABOUR;
      if (Present(row.KADK_FELD_2_ind)) line.rc = row.KADK_FELD_2[0];
      if (Present(row.KADK_FELD_5_ind)) {
        const std::size_t n = std::strlen(row.KADK_FELD_5);
        line.labourKind = n >= 2 ? row.KADK_FELD_5[1] : n == 1 ? row.KADK_FELD_5[0] : 0;
      }
      if (Present(row.KADK_FELD_7_ind)) line.time.Set(Number(row.KADK_FELD_7));
      break;
    }
    case 35:
      line.kind = KXILN_PAINT;
      line.rc = 'L';
      if (Present(row.KADK_FELD_7_ind)) line.time.Set(Number(row.KADK_FELD_7));
      if (Present(row.KADK_FELD_4_ind)) line.code = Trimmed(row.KADK_FELD_4).substr(0, 30);
      break;
    default: break;
  }
  line.storageKind = line.kind;
  // Kernel times are in units: hundredths of an hour when marked, else the
  // make's units per hour. Without units the time is left out rather than
  // divided by zero.
  if (line.time.present && line.time.value != 0) {
    const bool hundredths = Present(row.KADK_FELD_8_ind) && row.KADK_FELD_8[0] == '*';
    const double units = hundredths ? 100 : m_settings->labourUnitsPerHour;
    if (units > 0) line.time.value /= units;
    else line.time = t_kxilnWert();
  }
  if (line.price.present && line.price.value > 0)
    (void)Kxg_UmrechnenWaehrung(line.price.value, &line.price.value, m_settings->resultCurrency,
                                m_settings->currencyMode);
  if (!fixed) {
    if (line.price.present && line.price.value > 0) line.price.value = Kxg_RundeAuf2Stellen(line.price.value);
    if (line.time.present && line.time.value > 0) line.time.value = RoundTime(line.time.value);
  }
  const t_kxilnSaetze& r = m_settings->rates;
  double amount = 0;
  if (row.KADK_BLOCK == 20) amount = line.price.Or0();
  else if (row.KADK_BLOCK == 35) amount = r.paint * line.time.Or0();
  else if (row.KADK_BLOCK == 30)
    amount = line.time.Or0() * (line.labourKind == 'M' ? r.mechanics : line.labourKind == 'E' ? r.electrics : r.body);
  else if (row.KADK_BLOCK == 25) amount = line.price.Or0();
  line.amount.value = amount;
  line.amount.present = amount > 0;
  line.percentage.Set(100);
  line.ratedAmount = line.amount;
  line.ratedAmount.present = true;
}

bool c_KXILND02::AcceptLine(const t_KVRRKADK& row, const t_kxilnAusgabe& line) {
  const std::string text = row.KADK_FELD_4_ind == 0 ? Trimmed(row.KADK_FELD_4) : std::string();
  bool accept = text.rfind("[.linie", 0) != 0;
  if (accept && row.KADK_BLOCK != 0 && m_beforePrevious.rfind("[.linie", 0) == 0 && m_previous.empty() &&
      text.empty())
    accept = false;
  if (accept && line.amount.present && line.amount.value < 0) accept = false;
  if (accept && line.amount.Or0() == 0 && line.description.find_first_not_of(' ') == std::string::npos)
    accept = false;
  m_beforePrevious = m_previous;
  m_previous = text;
  return accept;
}

void c_KXILND02::CollectHints() {
  const t_NdKVRRKAKT* copy = m_copy.GetTree();
  std::string lines;
  for (const t_NdKVRRTab* n = copy->pHeads[GZ_KVRRKTBA]; n; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKTBA*>(n->pData);
    if (Trimmed(r->KTBA_NAME) != "KSL_HINW_TEIL") continue;
    t_BlobValue v;
    std::memcpy(&v, &r->KTBA_TE, sizeof v);
    if (v.mode != BLOB_MEMORY || !v.buffer || v.length <= 0) continue;
    std::string text(static_cast<const char*>(v.buffer), static_cast<std::size_t>(v.length));
    // One line per hint, the message prefix "X000~" left out.
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      const std::size_t tilde = line.find('~');
      if (tilde != std::string::npos) line = line.substr(tilde + 1);
      if (!line.empty()) lines += "* " + line + "\n";
      at = end + 2;
    }
  }
  if (lines.empty()) return;
  m_settings->hintText.append("\n").append(utc_String(4955, 30).GetStr()).append("\n").append(lines);
}
