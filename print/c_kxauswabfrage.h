// The common base of the stock evaluation lists: which cases take part (one
// statement over the case tables, narrowed by the list filter), how they are
// read (whole case trees, block by block) and how they reach the report
// (one record per case, or a pre-pass that gathers the cases into groups).
//
// What always holds:
// - A filter reaches SQL only as the clause that the list filter's clause
//   builder makes anew from the stored filter text; a text it does not
//   accept stops the list (RC_PARAM), nothing is appended raw.
// - Every listed case is either handed to AddFall or named in the failure
//   list with its result; a list never drops a case without saying so.
// - The query reads the case trees and never writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/c_kx_listlabel.h"
#include "platform/tools/tl_datetime.h"
#include "valuation/kxg_kalkdruck.h"

struct t_NdKVRRKAKT;
class c_kxgLese_Az_Blockweise;

// What the lists call outside the print layer: the list filter's clause
// builder (stored text in, where part and order part out) and the
// commercial calculation of a case.
struct t_AuswSeams {
  RC (*rebuildFilter)(const std::string& text, bool extended, std::string* where, std::string* order) = nullptr;
  RC (*kalkulation)(const t_NdKVRRKAKT* tree, t_KalkDruck* out) = nullptr;
};
void Ausw_SetSeams(const t_AuswSeams& seams);
RC Ausw_Kalkulation(const t_NdKVRRKAKT* tree, t_KalkDruck* out);

// A case the list could not take as it is, with the result that says why.
struct t_AuswFehler {
  std::string az;
  RC rc = RC_OK;
};

class c_KxAuswAbfrage : public c_KX_ListLabel {
 public:
  // readerMode: the tables the case reader loads (kxg_blockweise.h).
  c_KxAuswAbfrage(Window* parent, std::int32_t readerMode, const String& queryName);
  ~c_KxAuswAbfrage() override;

  // The filter of the dialog: its name, its stored text (empty: none), the
  // text's form, the chosen user (-1 none) and the reference date.
  void SetAbfrageParameter(const String& filterName, const std::string& filterText, bool extended,
                           std::int16_t userNo, const Date& reference);

  // Lists the cases, creates the reader and, for grouped lists, gathers
  // every case: RC_OK; RC_NOCASES when no case matches; RC_PARAM for a
  // filter the clause builder refuses; the reader's or the database's result.
  RC Ausfuehren();
  void Beenden();

  // The statement that lists the case numbers (the filter included).
  virtual std::string GetAzSelect(const std::string& where, const std::string& order) const = 0;
  virtual bool IstGruppiert() const = 0;
  virtual void InitDaten() = 0;
  // Takes one case; for the per-case list true ends the fetch.
  virtual bool AddFall(const t_NdKVRRKAKT* tree) = 0;
  virtual void SchliesseDaten() = 0;
  virtual void FreigebenDaten() = 0;
  virtual std::uint32_t GetAnzahlSaetze() const { return static_cast<std::uint32_t>(m_azNamen.size()); }

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;
  std::uint16_t ProjectHook(String) override { return 0; }

  const std::vector<std::string>& GetAzNamen() const { return m_azNamen; }
  const std::vector<t_AuswFehler>& GetFehler() const { return m_fehler; }
  std::uint32_t GetVerarbeitet() const { return m_nVerarbeitet; }

 protected:
  // The statement of the grouped lists, ordered by the list's column.
  static std::string GruppenSelect(const std::string& where, const char* orderColumn);
  // Notes a case the list could not take as it is.
  void Fehler(const t_NdKVRRKAKT* tree, RC rc);
  // Reports the failure list in one message box; nothing when it is empty.
  void MeldeFehler() const;
  // The next case of the reader into *tree: RC_OK, RC_NOROW at the end, or
  // the reader's result for the case (which is then in the failure list).
  RC NaechsterFall(const t_NdKVRRKAKT** tree, bool first);

  std::int16_t m_nUser = -1;
  Date m_referenz;
  bool m_bErsterAufruf = true;

 private:
  RC LadeAzNamensListe(const std::string& statement);

  std::int32_t m_nReaderMode;
  String m_sFilterName;
  std::string m_sFilterText;
  bool m_bErweitert = false;
  std::vector<std::string> m_azNamen;
  std::vector<t_AuswFehler> m_fehler;
  std::uint32_t m_nVerarbeitet = 0;
  c_kxgLese_Az_Blockweise* m_pReader = nullptr;
};

// Day number of a DATETIME value (days since 1970-01-01); false for NULL.
bool Ausw_Tag(const t_DateTime& value, std::int16_t ind, std::int64_t* day);
std::int64_t Ausw_Tag(const Date& date);
