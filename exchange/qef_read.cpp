// The reader of both text forms: lines looked up in the state table, blocks
// made into nodes, field values converted into the rows, and the root END's
// checksum compared with what was read.
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ut_trace.h"
#include "exchange/qef.h"
#include "platform/sql/sql_types.h"

namespace {

constexpr std::size_t kMaxLine = 32700;

enum class Line { Text, End, Error, TooLong };

// One line up to CR or LF (the terminator consumed, not kept); *consumed
// counts the bytes taken from the stream.
Line ReadLine(std::FILE* file, std::string* line, long* consumed) {
  line->clear();
  *consumed = 0;
  for (;;) {
    const int c = getc_unlocked(file);
    if (c == EOF) {
      if (std::ferror(file)) return Line::Error;
      return line->empty() ? Line::End : Line::Text;
    }
    ++*consumed;
    if (c == '\r' || c == '\n') return Line::Text;
    if (line->size() >= kMaxLine) return Line::TooLong;
    line->push_back(static_cast<char>(c));
  }
}

// The first word of a line and the rest behind its one delimiter, leading
// blanks and TABs removed; *hasValue false when the line ends at the word.
std::string SplitLine(const std::string& line, std::string* value, bool* hasValue) {
  const std::size_t begin = line.find_first_not_of(" \t");
  *hasValue = false;
  value->clear();
  if (begin == std::string::npos) return {};
  const std::size_t end = line.find_first_of(" \t", begin);
  if (end == std::string::npos) return line.substr(begin);
  *hasValue = true;
  const std::size_t v = line.find_first_not_of(" \t", end + 1);
  if (v != std::string::npos) *value = line.substr(v);
  return line.substr(begin, end - begin);
}

// The length of a text value as the converters store it (quotes and outer
// blanks removed).
std::size_t TextLength(const std::string& value) {
  std::string s = value.substr(std::min(value.size(), value.find_first_not_of(' ')));
  if (!s.empty() && s[0] == '"') {
    s = s.substr(1);
    s.erase(s.find_last_not_of(' ') + 1);
    if (!s.empty()) s.pop_back();
  }
  return s.size();
}

// Whether a name is a block token of the table at all (in any state).
bool IsBlockToken(const t_QefAutomat& automat, const std::string& word) {
  return automat.states->blocks.count(qef_Upper(word.c_str())) != 0;
}

bool ParseHex(const std::string& text, std::uint32_t* out) {
  if (text.empty() || text.size() > 8) return false;
  std::uint32_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  *out = v;
  return true;
}

}  // namespace

// Converts one value into its member; blobs by their form.
RC Qef_Klasse::ReadValue(std::FILE* file, const t_QefToken& row, void* record, const std::string& value, bool memory) {
  char* member = static_cast<char*>(record) + row.nOffset;
  const std::int32_t type = row.nType & 0xFFFF;
  if ((type == QEF_VARCHAR || type == QEF_CHAR) && TextLength(value) > static_cast<std::size_t>(row.nUserLen - 1))
    return rc_From(RC_QEF_TOOLONG);
  // Fixed texts keep what the file holds, unpadded: the database compares
  // them blank-padded anyway, and a case read back stores the same bytes
  // that were exported.
  if (type == QEF_CHAR) return gz_ConvString(value.c_str(), member, row.nUserLen, 1, file);
  if (type != QEF_BLOB) return row.pfnConvert(value.c_str(), member, row.nUserLen, 1, file);
  // A second line for the same blob replaces the first one's bytes.
  t_BlobValue blob;
  std::memcpy(&blob, member, sizeof blob);
  if (blob.buffer) {
    ut_RemoveMallocBlock(blob.buffer);
    blob.buffer = nullptr;
    blob.length = 0;
    std::memcpy(member, &blob, sizeof blob);
  }
  const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  if (number) {
    const long n = value.size() > 10 ? -1 : std::strtol(value.c_str(), nullptr, 10);
    if (n == 0) {
      m_bBlobProblem = true;
      return RC_OK;
    }
    // The bytes must be there: a length beyond the text is a truncated text,
    // not a reason to allocate it.
    const long at = std::ftell(file);
    long end = -1;
    if (at >= 0 && std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
    if (at < 0 || std::fseek(file, at, SEEK_SET) != 0 || n < 0 || end < at || n > end - at)
      return rc_From(RC_QEF_TRUNCATED);
    if (memory) return gz_WriteBlobRead(value.c_str(), member, static_cast<std::int32_t>(n), file);
    return gz_ConvBlob(value.c_str(), member, row.nUserLen, 1, file);
  }
  // A side file: only beside an exchange file, named inside its folder.
  if (memory || m_sFileName.empty()) return RC_SIDEREAD;
  std::string name = value;
  std::replace(name.begin(), name.end(), '\\', '/');
  return gz_ConvBlob(name.c_str(), member, row.nUserLen, 1, file);
}

RC Qef_Klasse::qef_ParseFile(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, std::int16_t) {
  return Parse(file, automat, root, false);
}

RC Qef_Klasse::Parse(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, bool memory) {
  const char* fn = memory ? "Qef_Klasse::qef_ParseMem" : "Qef_Klasse::qef_ParseFile";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", fn);
  automat.nState = 0;
  automat.nLines = 0;
  // Sums of this block alone: a file appended to by several export calls
  // carries them, one written by one call the running sums.
  std::uint32_t blockCrc = 0, blockAdd = 0;
  auto add = [&](const std::string& v, const std::string& w, std::size_t cut) {
    const std::uint32_t crc = qef_FieldSum(v, cut, true) + qef_FieldSum(w, 0, true);
    m_ulCrc ^= crc;
    blockCrc ^= crc;
    if (!memory) {
      const std::uint32_t a = qef_FieldSum(v, 0, false) + qef_FieldSum(w, 0, false);
      m_ulAdd ^= a;
      blockAdd ^= a;
    }
  };
  t_NdKVRRTab* current = nullptr;
  std::string line, word, value;
  RC rc = RC_OK;
  int pass = 0;
  std::int16_t lastPercent = -1;
  // The stream position of each line, counted rather than asked for.
  long next = std::ftell(file);
  for (;;) {
    const long position = next;
    long consumed = 0;
    const Line got = ReadLine(file, &line, &consumed);
    next = position + consumed;
    if (got == Line::Error) {
      rc = RC_NOLINE;
      break;
    }
    if (got == Line::TooLong) {
      Report("Zeile zu lang");
      rc = rc_From(RC_QEF_TOOLONG);
      break;
    }
    if (got == Line::End) {
      // The end inside a case is a truncated text, not the end of the cases.
      rc = automat.nState != 0 || current ? rc_From(RC_QEF_TRUNCATED) : rc_From(RC_QEF_EOF);
      break;
    }
    if (line.empty()) continue;
    ++automat.nLines;
    bool hasValue = false;
    word = SplitLine(line, &value, &hasValue);
    if (word.empty()) continue;
    const std::int32_t i = qef_FindToken(word.c_str(), automat);
    if (i < 0) {
      if (IsBlockToken(automat, word)) {
        Report("Unerwarteter Block " + word);
        rc = rc_From(RC_QEF_BADTOKEN);
        break;
      }
      // A line this release does not know: skipped, but it counts.
      add(value, word, 0);
      continue;
    }
    const t_QefToken& row = automat.pTokens[i];
    const std::int32_t type = row.nType & 0xFFFF;
    if (type == QEF_START) {
      t_NdKVRRTab* node;
      if (!current) {
        node = qef_GetNode(automat, i, reinterpret_cast<t_NdKVRRTab**>(root));
        if (node && !*root) *root = reinterpret_cast<t_NdKVRRKAKT*>(node);
      } else {
        t_NdKVRRTab** head = qef_Head(current, row.nOffset);
        node = qef_GetNode(automat, i, head);
        if (node) {
          node->pParent = current;
          if (!*head) *head = node;
        }
      }
      if (!node) {
        rc = RC_NOMEM;
        break;
      }
      current = node;
      node->sMark = 1;
      node->lFilePos = static_cast<std::int32_t>(position);
    } else if (type == QEF_END) {
      current = current ? current->pParent : nullptr;
    } else if (row.pfnConvert && current) {
      RC conv = ReadValue(file, row, current->pData, value, memory);
      if (type == QEF_BLOB) next = std::ftell(file);  // in-line bytes were read
      if (!hasValue && memory && conv != RC_OK) conv = RC_OK;
      if (strncasecmp(word.c_str(), "KAKT_AZ", 12) == 0 && word.size() == 7) {
        m_sCaseNumber = value.substr(0, 14);
        m_sCaseNumber.erase(std::remove(m_sCaseNumber.begin(), m_sCaseNumber.end(), '"'), m_sCaseNumber.end());
      }
      if (conv != RC_OK) m_sFailedField = row.pszName;
      if (row.nNullOffset >= 0) {
        const std::int16_t ind = conv == RC_OK ? 0 : -1;
        std::memcpy(static_cast<char*>(current->pData) + row.nNullOffset, &ind, sizeof ind);
      }
      if (conv == RC_OK) {
        add(value, word, type == QEF_BLOB && memory ? value.size() : 0);
      } else {
        if (conv == RC_SIDEREAD) {
          Report("Blob-Datei nicht lesbar: " + value);
          m_bBlobProblem = true;
        }
        // Refusals of hostile values stop the read whatever the caller asked.
        if (!m_bContinueOnError || conv == RC_QEF_TOOLONG || conv == RC_QEF_TRUNCATED || conv == RC_SIDEREAD) {
          rc = conv;
          break;
        }
      }
    }
    automat.nState = automat.Cell(i, automat.nState);
    if (automat.nState == 0) {
      rc = rc_From(RC_QEF_CHECKSUM);
      std::uint32_t sum = 0;
      if (ParseHex(value, &sum) && (sum == m_ulCrc || sum == blockCrc)) rc = RC_OK;
      if (!memory && rc != RC_OK && !value.empty() && value.size() <= 10 &&
          value.find_first_not_of("0123456789") == std::string::npos) {
        const unsigned long decimal = std::strtoul(value.c_str(), nullptr, 10);
        if (decimal == m_ulAdd || decimal == blockAdd) rc = RC_OK;
      }
      break;
    }
    if (m_pProgress && m_lSize > 0 && ++pass % 60 == 0) {
      const auto percent = static_cast<std::int16_t>(static_cast<long long>(position) * 100 / m_lSize);
      if (percent != lastPercent) {
        lastPercent = percent;
        m_pProgress->SetPercent(percent);
        for (int tries = 0; tries < 50 && !m_pProgress->IsRepainted(); ++tries) {
        }
      }
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, RC: %d", fn, static_cast<int>(rc));
  return rc;
}

RC Qef_Klasse::qef_ReadFile(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, std::int16_t* count,
                            std::int16_t) {
  return ReadBlocks(file, automat, root, count, false);
}

RC Qef_Klasse::ReadBlocks(std::FILE* file, t_QefAutomat& automat, t_pNdKVRRKAKT* root, std::int16_t* count,
                          bool memory) {
  if (!file || !automat.states || !root || !count) return RC_PARAM;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_ReadFile Entry");
  RC rc = RC_OK;
  std::int16_t i = 0;
  for (; i < *count; ++i) {
    if (m_pProgress && m_lSize > 0) {
      const auto percent = static_cast<std::int16_t>(static_cast<long long>(std::ftell(file)) * 100 / m_lSize);
      m_pProgress->SetTextPercent("Fall " + std::to_string(i + 1), percent);
      if (m_pProgress->IsCancelled()) {
        Report("Abbruch durch den Benutzer");
        rc = RC_CANCEL;
        break;
      }
    } else if (m_bReportCounter) {
      Report("Fall " + std::to_string(i + 1));
    }
    rc = Parse(file, automat, root, memory);
    // Reading on past a case that fails its checksum is for lists of cases
    // only (continue-on-error); such a case is never stored from them.
    if (rc == RC_QEF_CHECKSUM && m_bContinueOnError) continue;
    if (rc != RC_OK) break;
  }
  if (rc == RC_QEF_EOF) {
    if (i == 0) {
      rc = RC_FAIL;
    } else {
      rc = RC_OK;
      *count = i;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Qef_Klasse::qef_ReadFile Exit, RC: %d", static_cast<int>(rc));
  return rc;
}
