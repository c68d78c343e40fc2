// The printable equipment lists of a case: the equipment rows (KVRRKAAV) and
// the body-equipment rows (KVRRKAAA) a printout selects by kind, as texts
// for the text-block language: a count, a comma or two-column list, one
// price line per entry with the layout macros around its name, and the line
// of the column sums. Columns of a line are separated by "~".
//
// The lists read the case's rows and never write them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct t_KVRRKAAA;
struct t_KVRRKAAB;
struct t_KVRRKAAV;
struct t_NdKVRRKAKT;

class Ausstattungen_Basis {
 public:
  virtual ~Ausstattungen_Basis() = default;

  // Empties the selection and the text.
  virtual void Reset();
  // Reset; the currency the amounts are stored in and the one they print in.
  void SetCurrencies(std::int32_t source, std::int32_t target);
  void SetCaseTree(const t_NdKVRRKAKT* tree) { m_pTree = tree; }
  const t_NdKVRRKAKT* GetCaseTree() const { return m_pTree; }
  // The amount in the print currency, its decimals, the locale's decimal
  // sign, no thousands separators.
  std::string FormatAmount(double amount) const;
  void ClearSums();
  // The three sums (new price, value D, value B) and the marker flag.
  void GetSums(double sums[3], bool* marker) const;
  void SetSums(const double sums[3], bool marker);
  std::size_t Count() const { return m_nEintraege; }
  const std::string& GetResultText() const { return m_sText; }

 protected:
  // The printable name of entry i of the selection and its second text.
  virtual std::string GetText(std::size_t i) const = 0;
  virtual std::string GetExtraText(std::size_t i) const = 0;
  // Sorts rows by their names in the locale's order; equal names keep
  // their order.
  template <class Row>
  void Sort(std::vector<const Row*>& rows);
  void AppendListEntry(std::size_t i);
  void AppendColumnEntry(std::size_t i);
  // The name part of a price line: the layout macros around the name.
  std::string NamePart(std::size_t i) const;

  const t_NdKVRRKAKT* m_pTree = nullptr;
  std::string m_sText;
  std::int16_t m_nSpalte = 0;
  std::int32_t m_nQuelle = 1;
  std::int32_t m_nZiel = 1;
  std::uint8_t m_nStellen = 2;
  double m_dNeupreis = 0, m_dWertD = 0, m_dWertB = 0;
  bool m_bMarker = false;
  std::size_t m_nEintraege = 0;
};

class Ausstattungen : public Ausstattungen_Basis {
 public:
  // Selects the case's rows of the kind (0 to 5) and layout flag; sorted
  // unless the kind is 2.
  void Fill(std::int32_t kind, bool flag);
  // Reset, sums cleared, Fill; the count as text (kinds 1 and 4 in running
  // text count the body sentence as one more).
  std::string CountText(std::int32_t kind, bool flag);
  // The selection as text: two columns for kind 0 in print-line form, else
  // a comma list; kinds 1 and 4 in running text end with the body sentence.
  std::string ListText(std::int32_t kind, bool flag);
  // The price line of a row; its amounts go into the sums.
  std::string LineText(const t_KVRRKAAV& row);
  std::string TotalsLine() const;
  // The sentence that names the case's bodies (standard bodies left out).
  std::string BodyText() const;

  void Reset() override;
  const std::vector<const t_KVRRKAAV*>& Auswahl() const { return m_rows; }
  // Takes the first entry out of the selection (null when it is empty).
  const t_KVRRKAAV* Naechster();

 protected:
  std::string GetText(std::size_t i) const override;
  std::string GetExtraText(std::size_t i) const override;

 private:
  std::vector<const t_KVRRKAAV*> m_rows;
};

class AufbauAusstattungen : public Ausstattungen_Basis {
 public:
  // The rows of one body that the body-equipment test accepts; sorted.
  void Fill(const std::vector<const t_KVRRKAAA*>& rows, std::int32_t kind, bool flag);
  std::string CountText(const std::vector<const t_KVRRKAAA*>& rows, std::int32_t kind, bool flag);
  std::string ListText();
  std::string LineText(const t_KVRRKAAA& row);
  void Reset() override;
  std::string TotalsLine() const;
  // The body's remark on one line.
  static std::string RemarkText(const t_KVRRKAAB& row);

 protected:
  std::string GetText(std::size_t i) const override;
  std::string GetExtraText(std::size_t) const override { return {}; }

 private:
  std::vector<const t_KVRRKAAA*> m_rows;
};
