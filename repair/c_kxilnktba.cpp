#include "repair/c_kxilnktba.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_types.h"
#include "repair/c_exeloader.h"
#include "repair/skl_string.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktba.h"

const char* const KXILN_TAKEOVER_NAME = "$$FI_\xDC""BERNAHME*PDF$$";

namespace {

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

t_BlobValue BlobOf(const t_KVRRKTBA& row) {
  t_BlobValue v;
  std::memcpy(&v, &row.KTBA_TE, sizeof v);
  return v;
}

// An amount of a print row in the country's form (decimal comma, points as
// thousands points).
double Amount(const char* text) {
  std::string plain;
  for (const char* p = text; *p; ++p)
    if (*p != '.') plain += *p == ',' ? '.' : *p;
  return skl_TextValue(plain.c_str());
}

std::string Text4973(std::uint16_t item, const std::string& a = "", const std::string& b = "") {
  std::string pattern = utc_String(4973, item).GetStr();
  for (const std::string* v : {&a, &b}) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) break;
    pattern.replace(at, 2, *v);
  }
  return pattern;
}

}  // namespace

c_kxilnKTBA::c_kxilnKTBA(t_NdKVRRKAKT* tree) : m_tree(tree) {
  if (const t_NdKVRRTab* n = FindTakeOverRow()) {
    const t_BlobValue v = BlobOf(*static_cast<const t_KVRRKTBA*>(n->pData));
    if (v.mode == BLOB_MEMORY && v.buffer && v.length > 0)
      m_pdf.assign(static_cast<const char*>(v.buffer), static_cast<std::size_t>(v.length));
  }
}

t_NdKVRRTab* c_kxilnKTBA::FindTakeOverRow() const {
  if (!m_tree) return nullptr;
  for (t_NdKVRRTab* n = m_tree->pHeads[GZ_KVRRKTBA]; n; n = n->pNext)
    if (n->pData && Trimmed(static_cast<const t_KVRRKTBA*>(n->pData)->KTBA_NAME) == KXILN_TAKEOVER_NAME) return n;
  return nullptr;
}

RC c_kxilnKTBA::TakeOverFile(const std::string& path) {
  m_pdf.clear();
  std::ifstream in(path, std::ios::binary);
  RC rc = RC_FAIL;
  if (in) {
    m_pdf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    rc = in.bad() ? RC_FAIL : RC_OK;
    if (rc != RC_OK) m_pdf.clear();
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return rc;
}

RC c_kxilnKTBA::WriteBack() {
  if (!m_tree || !m_tree->pData) return RC_FAIL;
  t_NdKVRRTab* node = FindTakeOverRow();
  if (node) {
    t_BlobValue v = BlobOf(*static_cast<t_KVRRKTBA*>(node->pData));
    if (v.mode == BLOB_MEMORY) std::free(v.buffer);
    v.buffer = nullptr;
    std::memcpy(&static_cast<t_KVRRKTBA*>(node->pData)->KTBA_TE, &v, sizeof v);
    if (!HasPdf()) return gz_DelNode(&m_tree->pHeads[GZ_KVRRKTBA], &node) ? RC_OK : RC_FAIL;
  } else if (!HasPdf()) {
    return RC_OK;
  } else if (!(node = gz_AZAppend(m_tree, GZ_KVRRKTBA, nullptr))) {
    return RC_NOMEM;
  }
  t_KVRRKTBA row;
  (void)sql_KVRRKTBA_Init(&row);
  std::memcpy(row.KTBA_LKZ, m_tree->pData->KAKT_LKZ, sizeof row.KTBA_LKZ);
  std::memcpy(row.KTBA_SPR, m_tree->pData->KAKT_SPR, sizeof row.KTBA_SPR);
  std::memcpy(row.KTBA_AZ, m_tree->pData->KAKT_AZ, sizeof row.KTBA_AZ);
  std::snprintf(row.KTBA_NAME, sizeof row.KTBA_NAME, "%s", KXILN_TAKEOVER_NAME);
  std::memcpy(row.KTBA_FREI, "G", 2);
  std::memcpy(row.KTBA_TYP, "G", 2);
  std::memcpy(row.KTBA_EXT, "T", 2);
  std::memcpy(row.KTBA_SYN, "N", 2);
  std::memcpy(row.KTBA_ANW_KURZ, "UQ  ", 5);
  row.KTBA_ANW_KURZ_ind = 0;
  std::memcpy(row.KTBA_BES, "-", 2);
  row.KTBA_BES_ind = 0;
  sqlt_DtNow(row.KTBA_ZP_ERST, DT_RANGE_YYMS);
  sqlt_DtNow(row.KTBA_ZP_LAE, DT_RANGE_YYMS);
  t_BlobValue v{};
  v.mode = BLOB_MEMORY;
  v.length = static_cast<std::int32_t>(m_pdf.size());
  v.pieces = 1;
  v.buffer = std::malloc(m_pdf.size() + 1);
  if (!v.buffer) return RC_NOMEM;
  std::memcpy(v.buffer, m_pdf.data(), m_pdf.size());
  std::memcpy(&row.KTBA_TE, &v, sizeof v);
  std::memcpy(node->pData, &row, sizeof row);
  return RC_OK;
}

RC c_kxilnKTBA::ReadSums(std::int32_t currencyMode, double* net, std::string* error) const {
  if (!m_tree || !net) return RC_PARAM;
  bool haveNet = false;
  double value = 0;
  std::string currency;
  for (const t_NdKVRRTab* n = m_tree->pHeads[GZ_KVRRKADK]; n; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKADK*>(n->pData);
    if (r->KADK_BLOCK != 99 || r->KADK_FELD_3_ind != 0 || r->KADK_FELD_4_ind != 0) continue;
    const std::string name = Trimmed(r->KADK_FELD_3);
    if (name == "REP_KOST_NETTO") {
      value = Amount(r->KADK_FELD_4);
      haveNet = true;
    } else if (name == "WAEHRUNG") {
      currency = Trimmed(r->KADK_FELD_4);
    }
  }
  if (!haveNet) {
    if (error) *error = Text4973(91);
    return RC_NOROW;
  }
  std::string wanted, other;
  Kxg_GetWaehrungText(wanted, currencyMode);
  const std::int32_t otherMode = currencyMode == 1 ? 2 : 1;
  Kxg_GetWaehrungText(other, otherMode);
  if (!currency.empty() && currency != wanted) {
    // An amount in another currency is converted, never taken as it is.
    double converted = 0;
    if (currency != other || Kxg_UmrechnenWaehrung(value, &converted, otherMode, currencyMode) != RC_OK) {
      if (error) *error = Text4973(90, currency, wanted);
      return RC_FAIL;
    }
    value = converted;
  }
  *net = value;
  return RC_OK;
}

RC c_kxilnKTBA::ShowPdf(const std::string& iniFile, std::string* error) const {
  if (!HasPdf()) return RC_FAIL;
  c_KX_CallPdfViewer viewer(iniFile);
  if (viewer.CheckProgram() != RC_OK) {
    if (error) *error = viewer.GetErrorText();
    return RC_FAIL;
  }
  std::string path = (std::filesystem::temp_directory_path() / "kx_pdf_XXXXXX.pdf").string();
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return RC_FAIL;
  const bool written = write(fd, m_pdf.data(), m_pdf.size()) == static_cast<ssize_t>(m_pdf.size());
  const bool closed = close(fd) == 0;
  RC rc = written && closed ? viewer.Show(path) : RC_FAIL;
  if (rc != RC_OK && error) *error = viewer.GetErrorText();
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return rc;
}

RC c_kxilnKTBA::PrintPdf() const {
  static bool reported = false;
  return ut_NotWired("c_kxilnKTBA::PrintPdf", &reported);
}

RC c_kxilnKTBA::MakePdf(std::string* path) const {
  static bool reported = false;
  if (path) path->clear();
  return ut_NotWired("c_kxilnKTBA::MakePdf", &reported);
}
