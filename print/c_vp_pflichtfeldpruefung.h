// The mandatory-field check before a valuation is printed: tests a fixed set
// of columns of the case and collects errors (data that must be present)
// and warnings (data that should be present), each as its message text.
#pragma once

#include <string>
#include <vector>

struct t_NdKVRRKAKT;

class c_VP_Pflichtfeldpruefung {
 public:
  // Every finding is also appended to `combined` when one is given.
  explicit c_VP_Pflichtfeldpruefung(std::vector<std::string>* combined);
  virtual ~c_VP_Pflichtfeldpruefung() = default;

  void AddError(const std::string& text);
  void AddWarning(const std::string& text);
  // Checks the case and appends its findings (nothing is cleared); 1.
  int Check(const t_NdKVRRKAKT* tree);

  std::size_t ErrorCount() const { return m_errors.size(); }
  std::size_t WarningCount() const { return m_warnings.size(); }
  std::size_t MessageCount() const { return ErrorCount() + WarningCount(); }
  const std::vector<std::string>& GetErrorList() const { return m_errors; }
  const std::vector<std::string>& GetWarningList() const { return m_warnings; }

  // A finding as the confirmation dialog lists it: the first TAB-separated
  // part padded to 70 characters, every further part followed by a blank.
  static std::string DialogLine(const std::string& entry);

 private:
  std::vector<std::string> m_errors;
  std::vector<std::string> m_warnings;
  std::vector<std::string>* m_pCombined;
};
