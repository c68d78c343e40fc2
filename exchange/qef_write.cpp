// The writer of both text forms and the field checksums.
#include <zlib.h>

#include <cstring>
#include <string>

#include "base/ut_trace.h"
#include "exchange/qef.h"
#include "platform/sql/sql_types.h"

namespace {

constexpr char kSideMarker = static_cast<char>(0xB0);

bool Present(const t_QefToken& row, const char* record) {
  if (row.nNullOffset < 0) return true;
  std::int16_t ind;
  std::memcpy(&ind, record + row.nNullOffset, sizeof ind);
  return ind != -1;
}

std::string Hex(std::uint32_t sum) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", sum);
  return text;
}

}  // namespace

std::uint32_t qef_Crc32(const char* text, std::size_t length) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text), static_cast<uInt>(length)));
}

std::uint32_t qef_FieldSum(const std::string& text, std::size_t cut, bool crc) {
  std::string t = text;
  if (t.empty() || t[0] != '"') {
    const std::size_t first = t.find_first_not_of(' ');
    t = first == std::string::npos ? std::string() : t.substr(first, t.find_last_not_of(' ') - first + 1);
  }
  if (cut > 0 && t.size() > cut) t.resize(cut);
  for (char& c : t) {
    if (c == '\n') c = static_cast<char>(0x9F);
    else if (c == '\r') c = static_cast<char>(0xAE);
  }
  if (crc) return qef_Crc32(t.data(), t.size());
  std::uint32_t a = 0;
  for (char c : t) {
    a += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    a += a % 8;
  }
  return a;
}

void Qef_Klasse::Report(const std::string& text) const {
  if (m_message.IsSet()) (void)m_message.Call(const_cast<char*>(text.c_str()));
}

RC Qef_Klasse::qef_WriteFile(std::FILE* file, const t_QefAutomat& automat, std::int32_t start, t_NdKVRRTab* first,
                             int depth) {
  if (!file || !first || !automat.states) return RC_PARAM;
  return WriteNodes(file, nullptr, automat, start, first, depth);
}

RC Qef_Klasse::qef_WriteMem(std::string* out, const t_QefAutomat& automat, std::int32_t start, t_NdKVRRTab* first) {
  if (!out || !first || !automat.states) return RC_PARAM;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_WriteMem Entry");
  const RC rc = WriteNodes(nullptr, out, automat, start, first, 0);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_WriteMem Exit");
  return rc;
}

// Writes the nodes of a list as blocks: to `file` in the file form, or
// appended to `out` in the memory form.
RC Qef_Klasse::WriteNodes(std::FILE* file, std::string* out, const t_QefAutomat& automat, std::int32_t start,
                          t_NdKVRRTab* first, int depth) {
  const t_QefToken* rows = automat.pTokens;
  const std::int32_t end = qef_FindEnd(automat, start);
  const std::string indent(static_cast<std::size_t>(depth), '\t');
  auto put = [&](const std::string& text) -> RC {
    if (out) {
      out->append(text);
      return RC_OK;
    }
    // A short write is an error at once; the buffer goes out with the block.
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return RC_SIDEWRITE;
    return RC_OK;
  };
  for (t_NdKVRRTab* node = first; node; node = node->pNext) {
    const char* record = static_cast<const char*>(node->pData);
    RC rc = put(out ? std::string(rows[start].pszName) + "\r\n" : "\n" + indent + rows[start].pszName + "\n");
    if (rc != RC_OK) return rc;
    std::uint32_t nodeSum = 0;
    for (std::int32_t i = start + 1; i < end; ++i) {
      const t_QefToken& row = rows[i];
      const std::int32_t type = row.nType & 0xFFFF;
      if (type == QEF_START) {
        t_NdKVRRTab* child = *qef_Head(node, row.nOffset);
        if (child) {
          rc = WriteNodes(file, out, automat, i, child, depth + 1);
          if (rc != RC_OK) return rc;
        }
        i = qef_FindEnd(automat, i);
        continue;
      }
      if (type == QEF_END) return RC_FAIL;
      if (!row.pfnConvert || !record || !Present(row, record)) continue;
      const char* member = record + row.nOffset;
      std::string value;
      std::size_t cut = 0;
      if (type == QEF_BLOB && out) {
        rc = gz_WriteBlobWrite(member, &value, m_nMemMode == 1);
        cut = value.find('\n');
      } else {
        if (type == QEF_BLOB) value = m_bSideMode ? std::string(1, kSideMarker) + m_sSidePath : m_sSidePath;
        rc = row.pfnConvert(member, &value, row.nUserLen, 2, nullptr);
      }
      if (rc != RC_OK) m_sFailedField = row.pszName;
      if (rc == RC_NOVALUE) continue;
      if (rc != RC_OK) {
        Report(rc == RC_SIDEWRITE ? "Fehler beim Schreiben der Austauschdatei"
                                     : std::string("Feld ") + row.pszName + " nicht umsetzbar");
        return rc;
      }
      if (type == QEF_BLOB && !out) {
        // The side file named relative to the exchange file's folder.
        const std::string side = value.substr(value.find_last_of('/') + 1);
        std::string base;
        if (m_bSideMode) {
          base = m_sSidePath.substr(m_sSidePath.find_last_of('/') + 1);
          base = base.substr(0, base.find('.')) + "\\";
        }
        value = "\"" + base + side + "\"";
        Report("Blob-Datei " + value);
      }
      const std::uint32_t sum = qef_FieldSum(value, cut, true) + qef_FieldSum(row.pszName, 0, true);
      nodeSum ^= sum;
      m_ulCrc ^= sum;
      rc = put(out ? std::string(row.pszName) + "\t" + value + "\r\n"
                   : indent + "\t" + row.pszName + "\t" + value + "\n");
      if (rc != RC_OK) return rc;
    }
    const std::string endName = rows[end].pszName;
    const std::string sum = Hex(depth == 0 ? m_ulCrc : nodeSum);
    rc = put(out ? endName + "\t" + sum + "\n" : indent + endName + "\t" + sum + "\n");
    if (rc == RC_OK && file && depth == 0 && std::fflush(file) != 0) rc = RC_SIDEWRITE;
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}
