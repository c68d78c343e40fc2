// The XML converters of the exchange text.
#include "exchange/qef_xml.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/ut_encode.h"
#include "base/ut_trace.h"
#include "casestore/gz_conv.h"
#include "exchange/qef.h"
#include "exchange/qef_token.h"
#include "exchange/qef_util.h"
#include "platform/tools/tl_cp1252.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char kXsd[] = "http://www.w3.org/2001/XMLSchema";
constexpr const char kOwn[] = "urn:kx:qef";

// Kinds of element names: 'e' table, 'a' text, 'd' number, 't' date,
// 's'/'i'/'y' whole numbers of 2, 4, 1 bytes, 'c' bits, 'b' blob.
const std::map<std::string, char>& Kinds() {
  static const std::map<std::string, char> kinds = [] {
    std::map<std::string, char> k;
    const t_QefToken* rows = qefTokCase();
    for (std::int32_t i = 0; (rows[i].nType & 0xFFFF) != QEF_TABLE_END; ++i) {
      const t_QefToken& r = rows[i];
      std::string name = r.pszName;
      switch (r.nType & 0xFFFF) {
        case QEF_START: k[name.substr(0, name.size() - 6)] = 'e'; break;
        case QEF_END: break;
        case QEF_VARCHAR:
        case QEF_CHAR: k[name] = 'a'; break;
        case QEF_DATETIME: k[name] = 't'; break;
        case QEF_DOUBLE: k[name] = 'd'; break;
        case QEF_BITS: k[name] = 'c'; break;
        case QEF_BLOB: k[name] = 'b'; break;
        case QEF_INTEGER: k[name] = r.nUserLen == 1 ? 'y' : r.nUserLen == 2 ? 's' : 'i'; break;
      }
    }
    return k;
  }();
  return kinds;
}

char KindOf(const std::string& name) {
  const auto it = Kinds().find(qef_Upper(name.c_str()));
  return it == Kinds().end() ? 0 : it->second;
}

const char* TypeName(char kind) {
  switch (kind) {
    case 'a': return "string";
    case 'd': return "double";
    case 't': return "datetime";
    case 's': return "int";
    case 'i': return "long";
    case 'y': return "short";
    case 'c': return "hexBinary";
    case 'b': return "base64Binary";
    default: return nullptr;
  }
}

std::string Escape(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#xd;"; break;
      default: out += c;
    }
  }
  return out;
}

// Base64 in lines of 76, each line ending in CR LF.
std::string Base64Lines(const std::string& bytes) {
  char* encoded = nullptr;
  std::size_t length = 0;
  if (!ut_Base64Encode(bytes.size(), &length, reinterpret_cast<const unsigned char*>(bytes.data()), &encoded, false))
    return {};
  std::string text(encoded, length);
  ut_RemoveMallocBlock(encoded);
  std::string out = "\r\n";
  for (std::size_t i = 0; i < text.size(); i += 76) out += text.substr(i, 76) + "\r\n";
  return out;
}

bool DecodeBase64(const std::string& text, std::string* bytes) {
  std::string clean;
  for (char c : text)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') clean += c;
  unsigned char* decoded = nullptr;
  std::size_t size = 0;
  if (!ut_Base64Decode(clean.size(), &size, clean.data(), &decoded)) return false;
  bytes->assign(reinterpret_cast<char*>(decoded), size);
  ut_RemoveMallocBlock(decoded);
  return true;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// The content of a text value: quotes off, stored line ends as "#xA" and
// "#xD" (for a Polish case only the pair, whose single bytes are letters).
std::string TextContent(std::string value, bool polish) {
  if (value.size() > 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (polish) {
      if (c == 0xAE && i + 1 < value.size() && static_cast<unsigned char>(value[i + 1]) == 0x9F) {
        out += "#xD#xA";
        ++i;
        continue;
      }
    } else if (c == 0x9F) {
      out += "#xA";
      continue;
    } else if (c == 0xAE) {
      out += "#xD";
      continue;
    }
    out += static_cast<char>(c);
  }
  return Escape(cp1252_ToUtf8(out));
}

}  // namespace

RC c_QefXML::SetTransferMode(std::int32_t mode) {
  m_nMode = mode;
  if (mode != 10 && mode != 13 && mode != 20 && mode != 23) return RC_FAIL;
  if (mode == 10 && m_sQefFile.empty()) return RC_PARAM;
  if (mode == 20 && m_sXmlFile.empty()) return RC_PARAM;
  return RC_OK;
}

RC c_QefXML::Transfer() {
  switch (m_nMode) {
    case 10: {
      std::string qef;
      if (!ReadFile(m_sQefFile, &qef)) return rc_From(204);
      std::string xml;
      const RC rc = QefToXml(qef, fs::absolute(m_sQefFile).parent_path().string(), &xml);
      if (rc != RC_OK) return rc;
      return WriteFile(m_sXmlFile, xml) ? RC_OK : RC_SIDEWRITE;
    }
    case 13: return QefToXml(m_sQef, std::string(), &m_sXml);
    case 20: {
      std::string xml;
      if (!ReadFile(m_sXmlFile, &xml)) return rc_From(204);
      std::string qef;
      const RC rc = XmlToQef(xml, &qef);
      if (rc != RC_OK) return rc;
      return WriteFile(m_sQefFile, qef) ? RC_OK : RC_SIDEWRITE;
    }
    case 23: return XmlToQef(m_sXml, &m_sQef);
    default: return RC_FAIL;
  }
}

RC c_QefXML::QefToXml(const std::string& qef, const std::string& folder, std::string* xml) const {
  std::string out;
  if (m_bHeader) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<QEF ";
    if (m_bNamespaces)
      out += std::string("xmlns:s=\"") + kXsi + "\" xmlns:y=\"" + kXsd + "\" xmlns=\"" + kOwn + "\" ";
    out += ">\r\n";
  }
  bool polish = false;
  std::size_t at = 0;
  while (at < qef.size()) {
    std::size_t end = qef.find_first_of("\r\n", at);
    if (end == std::string::npos) end = qef.size();
    const std::string line = qef.substr(at, end - at);
    at = end < qef.size() ? end + 1 : end;
    const std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) continue;
    const std::size_t wordEnd = line.find_first_of(" \t", begin);
    const std::string word = line.substr(begin, wordEnd == std::string::npos ? std::string::npos : wordEnd - begin);
    std::string value;
    if (wordEnd != std::string::npos) {
      const std::size_t v = line.find_first_not_of(" \t", wordEnd + 1);
      if (v != std::string::npos) value = line.substr(v);
    }
    if (word.size() > 6 && word.compare(word.size() - 6, 6, "-START") == 0) {
      out += "<" + word.substr(0, word.size() - 6) + " >\r\n";
      continue;
    }
    if (word.size() > 4 && word.compare(word.size() - 4, 4, "-END") == 0) {
      out += "</" + word.substr(0, word.size() - 4) + ">\r\n";
      continue;
    }
    const char kind = KindOf(word);
    std::string content;
    if (kind == 'b') {
      std::string bytes;
      if (!value.empty() && value.find_first_not_of("0123456789") == std::string::npos) {
        // In-line bytes follow the length line (plain or Base64).
        const std::size_t n = std::strtoul(value.c_str(), nullptr, 10);
        if (n > qef.size() - at) return rc_From(RC_QEF_TRUNCATED);
        bytes = qef.substr(at, n);
        at += n;
        while (at < qef.size() && (qef[at] == '\r' || qef[at] == '\n')) ++at;
        static const char kB64[] = "Content-Transfer-Encoding: base64";
        if (bytes.compare(0, sizeof kB64 - 1, kB64) == 0 &&
            !DecodeBase64(bytes.substr(std::min(bytes.size(), bytes.find('\n') + 1)), &bytes))
          return rc_From(RC_QEF_XML);
      } else {
        // A side file, read only from the exchange file's folder.
        const std::string name = qef_SideFileName(value);
        if (folder.empty() || name.empty()) return RC_SIDEREAD;
        std::error_code ec;
        const fs::path base = fs::weakly_canonical(folder, ec);
        const fs::path side = fs::weakly_canonical(base / name, ec);
        const std::string s = side.string(), b = base.string() + "/";
        if (ec || s.compare(0, b.size(), b) != 0 || !ReadFile(s, &bytes)) return RC_SIDEREAD;
      }
      content = Base64Lines(bytes);
    } else if (kind == 'c') {
      content = Escape(value.size() > 2 ? value.substr(2) : std::string());
    } else {
      if (qef_Upper(word.c_str()) == "KAKT_LKZ") polish = TextContent(value, false) == "PL";
      content = TextContent(value, polish);
    }
    std::string element = "<" + word + " ";
    if (m_bNamespaces && TypeName(kind) && kind != 'e') element += std::string("s:type=\"y:") + TypeName(kind) + "\"";
    element += ">" + content + "</" + word + ">";
    out += kind == 0 || kind == 'e' ? "<!-- not supported! " + element + " -->\r\n" : element + "\r\n";
  }
  if (m_bHeader) out += "</QEF>";
  *xml = out;
  return RC_OK;
}

namespace {

// Writes one table element and its children in the memory form; every
// field's sum goes into *sum as well (the root END carries it).
bool WriteTable(const pugi::xml_node& table, std::string* out, std::uint32_t* sum) {
  const std::string name = table.name();
  *out += name + "-START\r\n";
  std::uint32_t nodeSum = 0;
  for (const pugi::xml_node& child : table.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string field = child.name();
    const char kind = KindOf(field);
    if (kind == 'e') {
      if (!WriteTable(child, out, sum)) return false;
      continue;
    }
    if (kind == 0) return false;
    const std::string text = child.text().get();
    std::string value;
    std::size_t cut = 0;
    if (kind == 'b') {
      std::string bytes;
      if (!DecodeBase64(text, &bytes)) return false;
      value = std::to_string(bytes.size()) + "\n" + bytes + "\n";
      cut = value.find('\n');
    } else if (kind == 'c') {
      value = "0x" + text;
    } else {
      std::string cp;
      if (!cp1252_FromUtf8(text, &cp)) return false;
      std::string stored;
      for (std::size_t i = 0; i < cp.size(); ++i) {
        if (cp.compare(i, 3, "#xA") == 0) {
          stored += static_cast<char>(0x9F);
          i += 2;
        } else if (cp.compare(i, 3, "#xD") == 0) {
          stored += static_cast<char>(0xAE);
          i += 2;
        } else {
          stored += cp[i];
        }
      }
      value = kind == 'a' ? "\"" + stored + "\"" : stored;
    }
    const std::uint32_t s = qef_FieldSum(value, cut, true) + qef_FieldSum(field, 0, true);
    nodeSum ^= s;
    *sum ^= s;
    *out += field + "\t" + value + "\r\n";
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", nodeSum);
  *out += name + "-END\t" + hex + "\n";
  return true;
}

}  // namespace

RC c_QefXML::XmlToQef(const std::string& xml, std::string* qef) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed) return rc_From(RC_QEF_XML);
  pugi::xml_node top = doc;
  if (doc.child("QEF")) top = doc.child("QEF");
  std::string out;
  int cases = 0;
  for (const pugi::xml_node& table : top.children()) {
    if (table.type() != pugi::node_element) continue;
    if (KindOf(table.name()) != 'e') return rc_From(RC_QEF_XML);
    // Each root block carries the sum of its own fields (children included).
    std::uint32_t sum = 0;
    std::string block;
    if (!WriteTable(table, &block, &sum)) return rc_From(RC_QEF_XML);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", sum);
    block.resize(block.rfind('\t') + 1);
    out += block + hex + "\n";
    ++cases;
  }
  if (cases == 0) return rc_From(RC_QEF_XML);
  *qef = out;
  return RC_OK;
}
