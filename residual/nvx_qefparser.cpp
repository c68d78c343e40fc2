#include "residual/nvx_qefparser.h"

#include <algorithm>
#include <cstdlib>

#include "residual/nvx_log.h"

namespace nvx {

std::string UpperCase(std::string text) {
  for (char& ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) ch = static_cast<char>(c - 32);
    else if (c == 0x9A || c == 0x9C || c == 0x9E) ch = static_cast<char>(c - 16);
    else if (c == 0xFF) ch = static_cast<char>(0x9F);
  }
  return text;
}

namespace {

bool Contains(const std::string& candidate, const std::string& token, int caseFlag) {
  if (caseFlag == 0) return UpperCase(candidate).find(UpperCase(token)) != std::string::npos;
  return candidate.find(token) != std::string::npos;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Pieces of a text cut at the separator; empty pieces kept or dropped.
std::vector<std::string> Split(const std::string& text, char separator, bool keepEmpty) {
  std::vector<std::string> pieces;
  std::string::size_type from = 0;
  while (from < text.size()) {
    const auto at = text.find(separator, from);
    const auto end = at == std::string::npos ? text.size() : at;
    if (keepEmpty || end > from) pieces.push_back(text.substr(from, end - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return pieces;
}

}  // namespace

CQefParser::CQefParser(std::string text, char separator) : separator_(separator) {
  CNvxLog::Write("%s", "CQefParser::Entering ctor");
  lines_.push_back(std::move(text));
  SplitLines();
  CNvxLog::Write("%s", "CQefParser::Leaving ctor");
}

CQefParser::~CQefParser() {
  CNvxLog::Write("%s", "CQefParser::Entering dtor");
  CNvxLog::Write("%s", "CQefParser::Leaving dtor");
}

int CQefParser::SplitLines() {
  const std::vector<std::string> pieces = Split(lines_[0], separator_, false);
  lines_.insert(lines_.end(), pieces.begin(), pieces.end());
  lineCount_ += static_cast<int>(pieces.size());
  return static_cast<int>(pieces.size());
}

std::string CQefParser::FindLine(const std::string& token, int* index, int caseFlag, int start) const {
  for (int i = std::max(start, 0); i <= lineCount_; ++i) {
    if (Contains(lines_[i], token, caseFlag)) {
      if (index) *index = i;
      return lines_[i];
    }
  }
  if (index) *index = -1;
  return {};
}

std::string CQefParser::FindBlockLine(const std::string& token, int* index, int caseFlag) const {
  return FindInArray(blockLines_, token, index, caseFlag);
}

std::string CQefParser::FindInArray(const std::vector<std::string>& lines, const std::string& token, int* index,
                                    int caseFlag) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Contains(lines[i], token, caseFlag)) {
      if (index) *index = static_cast<int>(i);
      return lines[i];
    }
  }
  if (index) *index = -1;
  return {};
}

std::string CQefParser::ExtractValue(const std::string& line, const std::string& token) {
  const auto p = line.find(token);
  if (p == std::string::npos) return {};
  std::string v = line.substr(p + token.size());
  std::size_t b = 0;
  while (b < v.size() && IsSpace(v[b])) ++b;
  while (b < v.size() && v[b] == '"') ++b;
  v.erase(0, b);
  while (!v.empty() && IsSpace(v.back())) v.pop_back();
  while (!v.empty() && v.back() == '"') v.pop_back();
  return v;
}

void CQefParser::SplitBlocks(const std::string& startMarker, const std::string& endMarker) {
  blocks_.clear();
  std::vector<std::string> work(lines_.begin() + 1, lines_.end());
  for (;;) {
    int s = -1, e = -1;
    FindInArray(work, startMarker, &s, 0);
    FindInArray(work, endMarker, &e, 0);
    if (s < 0 || e < 0) break;
    std::string block;
    for (int i = s; i <= e; ++i) block += work[i] + "\n";
    blocks_.push_back(std::move(block));
    work.erase(work.begin(), work.begin() + e + 1);
  }
}

int CQefParser::LoadBlock(int block) {
  blockLines_ = Split(blocks_.at(block), separator_, true);
  return static_cast<int>(blockLines_.size());
}

int CQefParser::RemoveBlocks(const std::vector<int>& drop) {
  std::vector<std::string> kept;
  for (int i = 0; i < static_cast<int>(blocks_.size()); ++i)
    if (std::find(drop.begin(), drop.end(), i) == drop.end()) kept.push_back(std::move(blocks_[i]));
  blocks_ = std::move(kept);
  return static_cast<int>(blocks_.size());
}

int CQefTokenList::Parse(const CQefParser& parser) {
  int ok = 1;
  for (std::size_t i = 0; i < tokens_.size() && ok == 1; ++i) {
    CQefToken& t = tokens_[i];
    const std::string line = parser.FindLine(t.name, nullptr, 0, 1);
    if (line.find(t.name) != std::string::npos) {
      t.found = 1;
      t.value = CQefParser::ExtractValue(line, t.name);
    }
    if (t.optional == 0) ok = t.found;
  }
  return ok;
}

int CQefTokenList::AllMandatoryFound() const {
  for (const CQefToken& t : tokens_)
    if (t.optional == 0 && t.found == 0) return 0;
  return 1;
}

int CQefTokenList::ResetTokens() {
  for (CQefToken& t : tokens_) {
    t.found = 0;
    t.value.clear();
  }
  return Count();
}

CQefKFZTokens::CQefKFZTokens() {
  static const char* const kNames[33] = {
      "KAFH_HST_BENN", "KAFH_HT_BE_1_MA", "KAFH_AUFBAUA",    "KAFH_TYP_KUE",    "KAFH_CCM",
      "KAFH_KILOWATT", "KAFH_PS",         "KAFH_FZA_MA_2",   "KAFH_HST",        "KAFH_HT_MA_2",
      "KAFH_UT_REF_TX", "KAFH_BJ",        "KAFZ_LNP",        "KAFZ_LNP_NET",    "KAFH_KBA_HST_SC",
      "KAFH_KBA_TYP_SC", "KAFH_AZ",       "KAFH_HT_BE_2_MA", "KAFH_HT_BE_3_MA", "KAFH_UT_MA_BENN",
      "KAFH_ANZ_TUE_SI", "KAFH_UT_MA_BE_S", "KAFH_TYP_HAFT", "KAFH_TYP_HAFT_N", "KAFH_TYP_TEIL",
      "KAFH_TYP_TEIL_N", "KAFH_TYP_VOLL", "KAFH_TYP_VOLL_N", "KAFZ_RAB_SO_NP",  "KAFZ_RABATT_NP",
      "KAF2_E_CODE_UQ", "KAF2_BZ_UQ",     "KAF2_CONT_UQ"};
  for (int i = 0; i < 33; ++i) Add(kNames[i], (i <= 2 || (i >= 5 && i <= 13)) ? 0 : 1);
}

CQefSATokens::CQefSATokens() {
  for (const char* name : {"KAAV_KZ_AV_ART", "KAAV_KZ_ABWERT", "KAAV_AV_NP", "KAAV_KZ_PREIS", "KAAV_KZ_ABWE_D"})
    Add(name, 0);
}

int CQefSATokens::ParseBlock(CQefParser& parser, int block) {
  parser.LoadBlock(block);
  int ok = 1;
  for (std::size_t i = 0; i < tokens_.size() && ok == 1; ++i) {
    CQefToken& t = tokens_[i];
    const std::string line = parser.FindBlockLine(t.name, nullptr, 0);
    if (line.find(t.name) != std::string::npos) {
      t.found = 1;
      t.value = CQefParser::ExtractValue(line, t.name);
    }
    ok = (i == 3 || i == 4) ? 1 : t.found;
  }
  return ok;
}

CQefDECTokens::CQefDECTokens() {
  Add("KABE_LNR", 1);
  for (int i = 1; i <= 6; ++i) Add("KABE_BEM", 1);
}

int CQefDECTokens::Parse(const CQefParser& parser) {
  int i = 0;
  while (i >= 0) {
    const std::string line = parser.FindLine("KABE_LNR", &i, 0, i + 1);
    if (i < 0) break;
    if (line.find("KABE_LNR") == std::string::npos) continue;
    const int n = std::atoi(CQefParser::ExtractValue(line, "KABE_LNR").c_str());
    if (n >= 1 && n <= 6) {
      const std::string remark = parser.FindLine("KABE_BEM", &i, 0, i + 1);
      if (i >= 0) {
        tokens_[n].found = 1;
        tokens_[n].value = CQefParser::ExtractValue(remark, "KABE_BEM");
      }
    }
  }
  return 1;
}

}  // namespace nvx
