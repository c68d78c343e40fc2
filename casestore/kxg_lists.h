// The concrete lookup lists: each reads one table (sometimes joined with a
// second) with its own clause, or builds fixed entries from resource texts.
// Catalogue lists read the reference database, installation lists the
// customer database. Lists marked "loads" call Load at construction; the
// others are loaded by their owner after setting the parameters.
//
// Values that come from outside the program (a postcode, type-approval key
// parts) enter the clauses quoted by sql_Quote.
#pragma once

#include <cstdint>
#include <string>

#include "casestore/c_base_list.h"
#include "tables/kvrrkfdp.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrmsfb.h"

// 1. Colours: whole KVRRMSFB rows. Loads.
class c_KVRRMSFB_List : public c_Base_List {
 public:
  c_KVRRMSFB_List();
  // The row of the colour code (padded to 3 characters; longer finds nothing).
  t_KVRRMSFB* FindFarbe(const char* farbe);
  const char* GetKuerzelPtr(const char* farbe);
  String GetKuerzel(const char* farbe);
  const char* GetTextPtr(const char* farbe);
  String GetText(const char* farbe);
  // The first row whose name equals the probe (at most 30 characters).
  t_KVRRMSFB* FindByText(const char* text);
  String GetFarbeByText(const char* text);
  bool IsKzM(const char* farbe);
  bool IsKzI(const char* farbe);
  bool IsKzS(const char* farbe);
  bool IsKzH(const char* farbe);
  bool IsKzD(const char* farbe);
  const char* GetNextTextPtr(bool first);
  // Sets an empty string at the end.
  bool GetNextText(String* text, bool first);

 protected:
  RC SqlRead() override;

 private:
  t_KVRRMSFB* Row(void* entry) const { return static_cast<t_KVRRMSFB*>(entry); }
};

// 2. Body types per vehicle kind: key MSAA_FZA_MA, text MSAA_AUFBAUA, extra
// MSAA_BENN (51) and MSAA_AA_KUERZEL (11). Loads.
class c_KVRRMSAA_List : public c_KeyShortChar_Text {
 public:
  c_KVRRMSAA_List();
  String GetBenn(std::int8_t kind, const char* body);
  String GetAaKuerzel(std::int8_t kind, const char* body);

 protected:
  RC SqlRead() override;

 private:
  void* FindBody(std::int8_t kind, const char* body);
};

// 3. Vehicle kinds: key MSFA_FZA_MA, text MSFA_BENN, extra MSFA_KZ_FZA_TYP.
// The clause is the program's own (null: passenger-car kinds below 5). Loads.
class c_kxgKVRRMSFA_List : public c_KeyShortChar_Text {
 public:
  explicit c_kxgKVRRMSFA_List(const char* clause = nullptr);

 protected:
  RC SqlRead() override;

 private:
  std::string m_clause;
  bool m_ownClause;
};

// 4. Makes released for the vehicle kind (0 = all): key HHST_HST, text
// HHST_BENN; only makes whose HHST_KZ_FREI has bit 1 or 4 set.
class c_kxgKVRRHHST_List : public c_KeyShort_Text {
 public:
  explicit c_kxgKVRRHHST_List(std::int8_t kind = 0);
  void SetFahrzeugart(std::int8_t kind) { m_kind = kind; }

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind;
};

// 5. Main types of a make: key MSHT_HT_MA, text "BENN_1 BENN_2", extra the
// row. Years: the type must reach `bisJahr` / have begun by `vonJahr` (0 none).
class c_kxgKVRRMSHT_List : public c_KeyShort_Text {
 public:
  c_kxgKVRRMSHT_List(std::int8_t kind, std::int16_t make, std::int16_t bisJahr, std::int16_t vonJahr);

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind;
  std::int16_t m_make, m_bisJahr, m_vonJahr;
};

// 6. Sub types of a main type: key MSUT_UT_REF_TX, text body type, doors,
// name and special-model name, extra the row.
class c_kxgKVRRMSUT_List : public c_KeyShort_Text {
 public:
  c_kxgKVRRMSUT_List(std::int8_t kind, std::int16_t make, std::int16_t mainType, std::int16_t bisJahr,
                     std::int16_t vonJahr);

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind;
  std::int16_t m_make, m_mainType, m_bisJahr, m_vonJahr;
};

// 7. Catalogue types of a type-approval key (two parts the user typed): key
// and text "kind/make/main/year/sub", extra the row. Loads.
class c_kxgKVRRMDKB_List : public c_KeyText_Text {
 public:
  c_kxgKVRRMDKB_List(const char* hstSc, const char* typSc);

 protected:
  RC SqlRead() override;

 private:
  std::string m_hst, m_typ;
};

// 8. Age deviations of a vehicle kind and deviation class: key
// MBAB_AST_ALTER, text the same number, extra the row. Read through the month
// wrapper, so a chosen valuation month applies. Loads (LadeFuer).
class c_kxgKVRRMBAB_List : public c_KeyShort_Text {
 public:
  c_kxgKVRRMBAB_List(std::int8_t kind, const char* klasse);
  // Empties the list and loads it for the kind and class; nValid.
  RC LadeFuer(std::int8_t kind, const char* klasse);

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind = 0;
  std::string m_klasse;
};

// 9. Fuel kinds: key MSKA_KSTOFF_ART, text MSKA_BENN, extra short name and
// fuel type. Loads.
class c_kxgKVRRMSKA_List : public c_KeyText_Text {
 public:
  c_kxgKVRRMSKA_List();

 protected:
  RC SqlRead() override;
};

// 10. Intervals: key MXBI_LNR_INTERV, text MXBI_BENN, extra MXBI_DAUER. Loads.
class c_kxgKVRRMXBI_List : public c_KeyShortChar_Text {
 public:
  c_kxgKVRRMXBI_List();
  bool GetDauer(char key, std::int16_t* dauer);

 protected:
  RC SqlRead() override;
};

// 11. Equipment groups: key XMAG_AV_GRP_KX, text XMAG_AG_KUERZEL, extra
// XMAG_BENN (40 bytes). Loads.
class c_kxgKVRRXMAG_List : public c_KeyText_Text {
 public:
  c_kxgKVRRXMAG_List();

 protected:
  RC SqlRead() override;
};

// 12. Equipment group names: key XMAG_AV_GRP_KX, text XMAG_BENN. Loads.
class c_kxgKVRRXMAG_Benn_List : public c_KeyText_Text {
 public:
  c_kxgKVRRXMAG_Benn_List();

 protected:
  RC SqlRead() override;
};

// 13. Main-type groups of a make (main type 0: all of the make, else those
// holding the main type): key XMHG_HT_GRP_KX, text XMHG_BENN. Loads.
class c_kxgKVRRXMHG_List : public c_KeyText_Text {
 public:
  c_kxgKVRRXMHG_List(std::int8_t kind, std::int16_t make, std::int16_t mainType);

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind;
  std::int16_t m_make, m_mainType;
};

// 14. Postcodes to places, a cache of the postcodes asked for. Loads (the
// first row of the table).
class c_kxgKVRRXLPO_List : public c_KeyText_Text {
 public:
  c_kxgKVRRXLPO_List();
  // The place of the postcode; read from the table when not cached yet.
  String SucheOrtZuPlz(const String& plz);

 protected:
  RC SqlRead() override;

 private:
  RC ReadOne(const std::string& clause);
};

// 15. Purchase kinds of the pricing system 4. Loads.
class c_kxgKVRRRFKF_List : public c_KeyText_Text {
 public:
  c_kxgKVRRRFKF_List();

 protected:
  RC SqlRead() override;
};

// 16. Lines of a key schema (0: all schemas) that have a short code: key
// XSSL_KUERZEL, text XSSL_BENN, extra the row. Loads.
class c_kxgKVRRXSSL_List : public c_KeyText_Text {
 public:
  explicit c_kxgKVRRXSSL_List(std::int16_t schema);

 protected:
  RC SqlRead() override;

 private:
  std::int16_t m_schema;
};

// Upholstery schema (2010) and upholstery kinds (2011).
class c_kxgPolsterSchemaList : public c_kxgKVRRXSSL_List {
 public:
  c_kxgPolsterSchemaList() : c_kxgKVRRXSSL_List(2010) {}
};
class c_kxgPolsterArtenList : public c_kxgKVRRXSSL_List {
 public:
  c_kxgPolsterArtenList() : c_kxgKVRRXSSL_List(2011) {}
};

// 17. Drive types: key MSAT_ANTRIEB, text MSAT_KUERZEL. Loads.
class c_KVRRMSAT_List : public c_KeyText_Text {
 public:
  c_KVRRMSAT_List();

 protected:
  RC SqlRead() override;
};

// 18. Damage kinds of a vehicle kind. Loads.
class c_kxgKVRRKFGA_List : public c_KeyText_Text {
 public:
  explicit c_kxgKVRRKFGA_List(std::int8_t kind);

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind;
};

// 19. Vehicle groups offered for a vehicle kind (0: all groups): key
// KFFG_FG_KUERZEL, text KFFG_BENN. Loads.
class c_kxgKVRRKFFG_List : public c_KeyText_Text {
 public:
  explicit c_kxgKVRRKFFG_List(std::int8_t kind);

 protected:
  RC SqlRead() override;

 private:
  std::int8_t m_kind;
};

// 20. KVRRKFKA: key KFKA_KA_KUERZEL, text KFKA_BENN. Loads.
class c_kxgKVRRKFKA_List : public c_KeyText_Text {
 public:
  c_kxgKVRRKFKA_List();

 protected:
  RC SqlRead() override;
};

// 21. Repricing stages by stock days: key KFDP_LNR_FKL, text the same
// number, extra the row. Loads.
class c_kxgKVRRKFDP_List : public c_KeyShortChar_Text {
 public:
  c_kxgKVRRKFDP_List();
  // From the first entry (first) or the one after the cursor, the next
  // whose row has the kind, tonnage class and class number; its row is
  // copied to *row. False at the end.
  bool Finde(std::int8_t kind, const char* tokl, std::int8_t klasse, t_KVRRKFDP* row, bool first);

 protected:
  RC SqlRead() override;
};

// 22. Stock-day classes: key KFFZ_LNR_FKL, text KFFZ_BENN, extra the row.
// Loads. Names and tonnage classes compare by the locale (upper case)
// unless said otherwise.
class c_kxgKVRRKFFZ_List : public c_KeyShortChar_Text {
 public:
  c_kxgKVRRKFFZ_List();
  // From the first entry (first) or the one after the cursor, the next of
  // the kind and tonnage class: its text (trailing blanks removed) and row.
  bool FindByKindAndText(String* text, std::int8_t kind, const char* tokl, t_KVRRKFFZ* row, bool first);
  // The class number of the entry with that name, kind and tonnage class; 0
  // when none.
  char FindeKlasse(const char* name, std::int8_t kind, const char* tokl);
  // The name of the class of that kind, number and tonnage class (compared
  // byte for byte); empty when none.
  void GetBenn(String* out, std::int8_t kind, const char* tokl, std::int8_t klasse);

 protected:
  RC SqlRead() override;

 private:
  // The row of an entry (copied: the extra part is not aligned).
  t_KVRRKFFZ RowOf(void* entry) const;
};

// 23. Tyre makers (rows with a number of 0 or more). Loads.
class c_kxgKVRRKFHR_List : public c_KeyShort_Text {
 public:
  c_kxgKVRRKFHR_List();

 protected:
  RC SqlRead() override;
};

// 24. Stock-day groups (rows of KVRRKFHR with negative numbers): entries
// "lower - bound Tage" keyed by the bound and a last one from the highest
// bound on, keyed 32767. Creates the default groups 60, 120, 180 (all or
// none) when fewer than 2 entries exist. Loads.
class c_kxgKVRRKFHR_List_StdZGruppen : public c_KeyShort_Text {
 public:
  c_kxgKVRRKFHR_List_StdZGruppen();

 protected:
  RC SqlRead() override;
};

// 25. Accident indicator: N, J, R, U, Y, K. Loads.
class c_kxgKzUnfall_List : public c_KeyText_Text {
 public:
  c_kxgKzUnfall_List();

 protected:
  RC SqlRead() override;
};
bool Kxg_KzUnfallIstNOderK(const char* kz);
bool Kxg_KzUnfallIstU(const char* kz);

// 26. Reasons: fifteen resource texts, each key and text. Loads.
class c_kxgKFGrund_List : public c_KeyText_Text {
 public:
  c_kxgKFGrund_List();

 protected:
  RC SqlRead() override;
};

// 27. Kinds of sales commission 0 to 3. Loads.
class c_VkProvArt_List : public c_KeyShortChar_Text {
 public:
  c_VkProvArt_List();

 protected:
  RC SqlRead() override;
};

// 28. Taxation kinds "R" and "D". Loads without a transaction.
class c_Besteuerung_List : public c_KeyText_Text {
 public:
  c_Besteuerung_List();

 protected:
  RC SqlRead() override;
};
