// c_QefXML: the XML form of the exchange text and the converters both ways.
//
// Exchange text to XML works line by line: a START line becomes the table's
// start tag, an END line its end tag (the checksum is not carried), a field
// line one element whose content is the value without its quotes, with the
// stored line-end bytes written as the texts "#xA" and "#xD", in UTF-8 and
// escaped; bit fields without "0x"; blobs in Base64 lines of 76. XML to
// exchange text writes the memory form with the checksums made anew, so
// that the result reads like any exchange text; an XML text that is not
// well formed, names no table, or holds a value that Windows-1252 cannot
// hold is refused (RC_QEF_XML), nothing written.
//
// The kind of each element (table, text, number, date, bits, blob) comes
// from the full case token table, the same definition the reader uses.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

class c_QefXML {
 public:
  void SetQefFile(const std::string& name) { m_sQefFile = name; }
  void SetXmlFile(const std::string& name) { m_sXmlFile = name; }
  void SetQefText(const std::string& text) { m_sQef = text; }
  void SetXmlText(const std::string& text) { m_sXml = text; }
  const std::string& GetQefText() const { return m_sQef; }
  const std::string& GetXmlText() const { return m_sXml; }
  void EnableHeader() { m_bHeader = true; }
  void DisableHeader() { m_bHeader = false; }
  void EnableNamespaces() { m_bNamespaces = true; }
  void DisableNamespaces() { m_bNamespaces = false; }
  // 10 QEF file to XML file, 13 text to XML in memory, 20 XML file to QEF
  // file, 23 XML to text in memory. 3 for another mode.
  RC SetTransferMode(std::int32_t mode);
  // Runs the conversion: 0, 204 a file not readable, 201 not writable,
  // 95 a side file outside the exchange file's folder, RC_QEF_XML.
  RC Transfer();

 private:
  RC QefToXml(const std::string& qef, const std::string& folder, std::string* xml) const;
  static RC XmlToQef(const std::string& xml, std::string* qef);

  std::string m_sQefFile;
  std::string m_sXmlFile;
  std::string m_sQef;
  std::string m_sXml;
  bool m_bHeader = false;
  bool m_bNamespaces = false;
  std::int32_t m_nMode = 0;
};
