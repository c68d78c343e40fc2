// The library's reader of the case text (the exchange format's memory form):
// the text as a list of lines with searches for the first line that contains
// a column name, blocks cut between a start and an end marker, and the three
// token lists that name the columns the library takes over (vehicle data,
// one equipment row, the remark rows).
#pragma once

#include <string>
#include <vector>

namespace nvx {

struct CQefToken {
  std::string name;
  std::string value;
  int found = 0;
  int optional = 0;
};

class CQefParser {
 public:
  CQefParser(std::string text, char separator);
  ~CQefParser();

  int SplitLines();
  // First of lines start..n containing the token (compared in upper case with
  // caseFlag 0); empty and index -1 when none does.
  std::string FindLine(const std::string& token, int* index, int caseFlag, int start) const;
  std::string FindBlockLine(const std::string& token, int* index, int caseFlag) const;
  static std::string FindInArray(const std::vector<std::string>& lines, const std::string& token, int* index,
                                 int caseFlag);
  // Everything behind the first occurrence of the token, white space and
  // double quotes taken off both ends (blanks inside quotes stay).
  static std::string ExtractValue(const std::string& line, const std::string& token);
  void SplitBlocks(const std::string& startMarker, const std::string& endMarker);
  int LoadBlock(int block);
  int RemoveBlocks(const std::vector<int>& blocks);

  int LineCount() const { return lineCount_; }
  int BlockCount() const { return static_cast<int>(blocks_.size()); }

 private:
  std::vector<std::string> lines_;  // element 0: the whole text
  std::vector<std::string> blocks_;
  std::vector<std::string> blockLines_;
  int lineCount_ = 0;
  char separator_;
};

class CQefTokenList {
 public:
  virtual ~CQefTokenList() = default;
  // 1 when every mandatory token was found.
  virtual int Parse(const CQefParser& parser);
  int AllMandatoryFound() const;
  int ResetTokens();
  int Count() const { return static_cast<int>(tokens_.size()); }
  CQefToken& Token(int i) { return tokens_.at(i); }
  const CQefToken& Token(int i) const { return tokens_.at(i); }

 protected:
  void Add(const char* name, int optional) { tokens_.push_back({name, "", 0, optional}); }
  std::vector<CQefToken> tokens_;
};

// The vehicle data: 33 tokens, twelve mandatory (0-2, 5-13).
class CQefKFZTokens : public CQefTokenList {
 public:
  CQefKFZTokens();
};

// One equipment row: kind, depreciation letter and new price must be present
// in the block; the price marker and the second letter may be missing.
class CQefSATokens : public CQefTokenList {
 public:
  CQefSATokens();
  int ParseBlock(CQefParser& parser, int block);
};

// The remark rows: slot n (1..6) receives the remark of line number n.
class CQefDECTokens : public CQefTokenList {
 public:
  CQefDECTokens();
  int Parse(const CQefParser& parser) override;
};

// Windows-1252 upper case of a text.
std::string UpperCase(std::string text);

}  // namespace nvx
