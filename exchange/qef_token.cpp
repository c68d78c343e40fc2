// Token tables made from the table descriptions, built once per run.
#include "exchange/qef_token.h"

#include <cstring>
#include <deque>
#include <set>
#include <sstream>
#include <string>

#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/tab_catalogue.h"
#include "tables/tab_module.h"

namespace {

// One block of a token table: the table, the list head it fills in its
// parent (-1 for the root), its depth, and which columns it carries:
// "*" every column, "-A B" every column but A and B, else the columns named
// (without the table's prefix), in that order.
struct BlockSpec {
  const char* table;
  std::int32_t head;
  int depth;
  const char* columns;
};

// The character columns written as variable text (type 1); every other
// character column of the full case is fixed text (type 9).
struct VarcharSpec {
  const char* table;
  const char* columns;
};

constexpr VarcharSpec kVarchar[] = {
    {"KVRRKAKT", "BESCHR HAENDL_NR"},
    {"KVRRKAAB",
     "HST_BENN HST_BENN_B FZA_MA_BEN HT_BE_1_MA HT_BE_2_MA HT_BE_3_MA UT_MA_BENN TYP_BENN_B FZ_IDENT MATERIAL "
     "MATERIAL_B FARBE_FREI HST_KU_BEN KUEHL_BENN KU_ANTRIEB UT_MA_BES BESCHR KOR_FAK_BE HT_BEZ_1_M HT_BEZ_2_M "
     "VERK_BE_MA UT_BENN UT_BENN_ZU WM_GRUND KF_GRUND HT_BE_3_MK"},
    {"KVRRKAAA", "AG_KUERZEL AV_BENN AV_BENN_LA AV_CODE FN_TE"},
    {"KVRRKAAI", "BENN"},
    {"KVRRKAAL", "@FELD_"},
    {"KVRRKAAS", "BENN"},
    {"KVRRKAAU",
     "KBA_HST_SC KBA_TYP_SC KA_KUERZEL PRUEFUNG KUNDENNAME BET_NAME_1 BET_NAME_2 URK_STR URK_LKZ URK_PLZ URK_ORT "
     "AMTL_KZ FZA_BENN HST_BENN HT_BENN MODELL HT_MERK_1 HT_MERK_2 KBA_HST_BE KBA_TYP_BE VERK_BEZ KBA_MERK_1 "
     "KBA_MERK_2 MOTORCODE FZ_IDENT HST_E_PUMP TYP_E_PUMP HST_E_DUES TYP_E_DUES HST_VERT TYP_VERT HST_ZK_1 HST_ZK_2 "
     "ZUENDFOLGE ZUENDART VERBRENN SICHT_BEM PRUEF_BEM PRG_HST_TY PRG_VERS PRG MT_ORT_TE HT_BENN_ZU TYP_ZUEND"},
    {"KVRRKAAV",
     "AG_KUERZEL AV_BENN AV_BENN_LA AV_CODE FN_TE UMFASST_TE RESERVE_1 RESERVE_2 RESERVE_3 ANZ_GAE_A"},
    {"KVRRKABE", "BEM"},
    {"KVRRKADK", "FELD_1 FELD_3 FELD_4 FELD_5 FELD_7 FELD_9 RC_KUERZEL ZUS_INFO"},
    {"KVRRKADV",
     "RC_KUERZEL ZU_BES_DVN ME_SC BEM SCHADENA RESERVE_1 RESERVE_2 RESERVE_3 RESERVE_4 RESERVE_5 ANIA_FN_VE "
     "RESERVE_6 RESERVE_7 RESERVE_8 ME_SC_KUE"},
    {"KVRRKAEX", "INFO"},
    {"KVRRKAFA", "RS_BENN"},
    {"KVRRKAFH",
     "AA_KUERZEL AA_KUE_FH AA_FH_ALT KBA_HST_SC KBA_TYP_SC FB_KUERZEL KA_KUERZEL FZA_BENN FZA_BENN_K HST_BENN "
     "HST_BENN_K HT_BENN HT_BENN_K UT_BENN UT_BENN_K LA_BENN KBA_HST_BE KBA_TYP_BE VERK_BEZ KBA_MERK_1 KBA_MERK_2 "
     "MODELL HT_MERK_1 HT_MERK_2 MOTCODE_AU AUFTRAG_NR VERS_NR VERS AMTL_KZ FZ_IDENT MOTORCODE BAUART BRIEF_NR "
     "FZ_CODE PR_BENN_MA FZA_MA_BEN HT_BE_1_MA HT_BE_2_MA HT_BE_3_MA UT_MA_BENN HG_BENN FZ_ID_INF FARBE_FREI "
     "UT_MA_BES POLSTER BAUMUSTER TYPISIER HT_BEZ_1_M HT_BEZ_2_M UT_MA_BE_S MOT_SCHL HT_BENN_ZU UT_BENN_ZU "
     "AMTL_KZ_VK VERK_BE_MA AUSF_BEN_M TYPSCHEIN STEU_BENN TYP_KUE VUNT_NR LKZ_AKZ LKZ_AKZ_VK LKZ_AKZ_VN "
     "AMTL_KZ_VN AUF_BH AUF_FBH AUF_FABH KBA_TYP_BK VERK_BEZ_1 VERK_BEZ_2 VERK_BEZ_3 MSAT_KUE HT_BE_3_MK "
     "TYP_KUE_KB"},
    {"KVRRKAFZ", "KOR_FAK_BE WM_GRUND KF_GRUND"},
    {"KVRRKAHA",
     "KUN_NR ANREDE NAME VORNAME STRASSE PLZ_STR POSTFACH PLZ_POSTF ORT FIRMA TEL_PRIVAT TEL_GESCH TEL_FAX ADR_LKZ "
     "TEL_MOBIL E_MAIL ORT_GEB NAME_GEB BERUF KFKA_BENN ISO_SPR STEU_ID KB_NA_DSE"},
    {"KVRRKAIA", "RC_BENN POS_BENN"},
    {"KVRRKAIB",
     "HON_AGR_SV STELLE_LKZ STELLE_NR VPART_NR ASSIST_NR MONAT_URK JAHR_URK ART_NR_SV GRB_NR_SV AUF_NR_SV A_2_NR_SV "
     "STELLE_L_2 STELLE_N_2 VPART_NR_2 ASSIST_N_2 MONAT_UR_2 JAHR_URK_2 UNTERZ_NA SIEGEL_NR KVR_AUFTR ORT_BESI"},
    {"KVRRKAIE", "DVN_BENN"},
    {"KVRRKAII", "BENN RECH_NR"},
    {"KVRRKAIL", "DVN_BENN RC_BENN"},
    {"KVRRKAIS",
     "SCHADEN_NR SACHBEARB ZUS_BESCHR RESERVE_1 RESERVE_2 RESERVE_3 RESERVE_4 RESERVE_5 RESERVE_6 RESERVE_7"},
    {"KVRRKAIV", "LEAS_NEHM LEAS_VERTR SONDERFEST KUN_NR_EXT IDENT_EXT"},
    {"KVRRKALZ", "LA_ZU_BENN"},
    {"KVRRKANA", "NAME_AZ"},
    {"KVRRKAPE", "TE"},
    {"KVRRKAPG", "READ_UNT READ_DG ST_OBD HST_TYP_ST VERS_ST"},
    {"KVRRKAPM",
     "MT_MANU ZZ_MANU BD_MANU W_MANU WP_MANU D_MANU CO_MANU COH_MANU COH_MANU_I LA_MANU LL_MANU LL_MANU_IS"},
    {"KVRRKARE", "GROESSE ART HST_RE_BEN MRRA_KUE"},
    {"KVRRKARP",
     "MELD FZ_TYP_SCH MODELL_BEN KAROSSA_BE MOTORA_BEN GETRA_BENN DACHA_BENN FARBA_BENN RADIOA_BEN HEREINA_BE "
     "KAUFA_BENN FZ_TYP_S_G GGESCHA_BE"},
    {"KVRRKASO", "SOMO_TE"},
    {"KVRRKASV", "GRP_BENN AGG_BENN AGG_BEM BPB_BENN"},
    {"KVRRKAVE",
     "FILIALE AKTE STANDORT FZA_MA_B_F HST_BENN_F HT_MA_BE_F UT_MA_BE_F RGARANT GARANT_BEN GARANT_NR GARANT_FOR "
     "KUN_DIENST EG_LAND BEM_RUEC HT_M_BEZ_F KBA_HST_F KBA_TYP_F FZ_IDENT_F VE_BE_MA_F VV_ZVEREIN VV_UNF_BEM "
     "UT_BENN_F UT_BENNZ_F TYPISIER_F TYP_KUE_F PLZ_STAND TYP_KU_K_F"},
    {"KVRRKAVP", "PROV_Z1_BE PROV_Z2_BE PROV_Z3_BE"},
    {"KVRRKAWF", "BENN"},
    {"KVRRKAWH", "HAENDL_NR"},
    {"KVRRKBKI", "KVR_ID_NA KVR_ID_BE"},
    {"KVRRKBKU", "KVR_KUN_NA KVR_KUN_BE HAENDL_NR"},
    {"KVRRKFAA", "NR"},
    {"KVRRKFAD",
     "FIRMA ANREDE NAME VORNAME STRASSE PLZ_STR POSTFACH PLZ_POSTF ORT TEL_PRIVAT TEL_GESCH TEL_FAX ISO_SPR "
     "TEL_MOBIL E_MAIL STEU_ID ORT_GEB NAME_GEB KFKA_BENN KUN_NR BERUF BEM"},
    {"KVRRKFRV", "BENN"},
    {"KVRRKFFF", "AZ_FZ_OBJ"},
    {"KVRRKTBA", "BES"},
    {"KVRRKTVI", "NAME BESCHR PFAD STATION_NA"},
};

// The blocks of the full case in file order, with the list head each fills.
constexpr BlockSpec kCase[] = {
    {"KVRRKAKT", -1, 0, "*"},          {"KVRRKAAB", GZ_KVRRKAAB, 1, "*"}, {"KVRRKAAA", 0, 2, "*"},
    {"KVRRKAAI", GZ_KVRRKAAI, 1, "*"}, {"KVRRKAAL", GZ_KVRRKAAL, 1, "*"}, {"KVRRKAAN", GZ_KVRRKAAN, 1, "*"},
    {"KVRRKAAS", GZ_KVRRKAAS, 1, "*"}, {"KVRRKAAU", GZ_KVRRKAAU, 1, "*"}, {"KVRRKAAV", GZ_KVRRKAAV, 1, "*"},
    {"KVRRKABE", GZ_KVRRKABE, 1, "*"}, {"KVRRKADA", GZ_KVRRKADA, 1, "*"}, {"KVRRKADK", GZ_KVRRKADK, 1, "*"},
    {"KVRRKADV", GZ_KVRRKADV, 1, "*"}, {"KVRRKAEX", GZ_KVRRKAEX, 1, "*"}, {"KVRRKAFA", GZ_KVRRKAFA, 1, "*"},
    {"KVRRKAFE", GZ_KVRRKAFE, 1, "*"}, {"KVRRKAFH", GZ_KVRRKAFH, 1, "*"}, {"KVRRKAF2", GZ_KVRRKAF2, 1, "*"},
    {"KVRRKAFL", GZ_KVRRKAFL, 1, "*"}, {"KVRRKAFZ", GZ_KVRRKAFZ, 1, "*"}, {"KVRRKAHA", GZ_KVRRKAHA, 1, "*"},
    {"KVRRKAIA", GZ_KVRRKAIA, 1, "*"}, {"KVRRKAIB", GZ_KVRRKAIB, 1, "*"}, {"KVRRKAIE", GZ_KVRRKAIE, 1, "*"},
    {"KVRRKAII", GZ_KVRRKAII, 1, "*"}, {"KVRRKAIL", GZ_KVRRKAIL, 1, "*"}, {"KVRRKAIS", GZ_KVRRKAIS, 1, "*"},
    {"KVRRKAIV", GZ_KVRRKAIV, 1, "*"}, {"KVRRKALI", GZ_KVRRKALI, 1, "*"}, {"KVRRKALZ", GZ_KVRRKALZ, 1, "*"},
    {"KVRRKANA", GZ_KVRRKANA, 1, "*"}, {"KVRRKAPB", GZ_KVRRKAPB, 1, "*"}, {"KVRRKAPD", GZ_KVRRKAPD, 1, "*"},
    {"KVRRKAPE", GZ_KVRRKAPE, 1, "*"}, {"KVRRKAPG", GZ_KVRRKAPG, 1, "*"}, {"KVRRKAPH", GZ_KVRRKAPH, 1, "*"},
    {"KVRRKAPM", GZ_KVRRKAPM, 1, "*"}, {"KVRRKAPU", GZ_KVRRKAPU, 1, "*"}, {"KVRRKARE", GZ_KVRRKARE, 1, "*"},
    {"KVRRKARI", GZ_KVRRKARI, 1, "*"}, {"KVRRKARP", GZ_KVRRKARP, 1, "*"}, {"KVRRKARW", GZ_KVRRKARW, 1, "*"},
    {"KVRRKASO", GZ_KVRRKASO, 1, "*"}, {"KVRRKASV", GZ_KVRRKASV, 1, "*"}, {"KVRRKAVE", GZ_KVRRKAVE, 1, "*"},
    {"KVRRKAVP", GZ_KVRRKAVP, 1, "*"}, {"KVRRKAWF", GZ_KVRRKAWF, 1, "*"}, {"KVRRKAWH", GZ_KVRRKAWH, 1, "*"},
    {"KVRRKBKI", GZ_KVRRKBKI, 1, "*"}, {"KVRRKBKU", GZ_KVRRKBKU, 1, "*"}, {"KVRRKFAA", GZ_KVRRKFAA, 1, "*"},
    {"KVRRKFAD", GZ_KVRRKFAD, 1, "*"}, {"KVRRKFAR", GZ_KVRRKFAR, 1, "*"}, {"KVRRKFRV", GZ_KVRRKFRV, 1, "*"},
    {"KVRRKFFF", GZ_KVRRKFFF, 1, "*"}, {"KVRRKFHA", GZ_KVRRKFHA, 1, "*"}, {"KVRRKTAV", GZ_KVRRKTAV, 1, "*"},
    {"KVRRKTBA", GZ_KVRRKTBA, 1, "*"}, {"KVRRKTVI", GZ_KVRRKTVI, 1, "*"}, {"KVRRKTVV", GZ_KVRRKTVV, 1, "*"},
    {"KVRRKTVL", GZ_KVRRKTVL, 1, "*"},
};

constexpr BlockSpec kCaseHeader[] = {
    {"KVRRKAKT", -1, 0, "AZ LKZ SPR ZP_LAE"}, {"KVRRKAFH", GZ_KVRRKAFH, 1, "AMTL_KZ"},
    {"KVRRKAVE", GZ_KVRRKAVE, 1, "AKTE"},     {"KVRRKFAA", GZ_KVRRKFAA, 1, "DATEN"},
    {"KVRRKFHA", GZ_KVRRKFHA, 1, "DATEN_AZ"}, {"KVRRKTBA", GZ_KVRRKTBA, 1, "TE"},
    {"KVRRKTVI", GZ_KVRRKTVI, 1, "DATEN"},    {"KVRRKTVV", GZ_KVRRKTVV, 1, "DATEN"},
};

// Tables whose node holds one row.
bool SingleRow(const char* table) {
  static const std::set<std::string> kSingle = {"KVRRKAKT", "KVRRKAAB", "KVRRKAAA", "KVRRKAAL", "KVRRKAFE",
                                                "KVRRKAFH", "KVRRKAF2", "KVRRKAFL", "KVRRKAFZ", "KVRRKAIB",
                                                "KVRRKAIS", "KVRRKAIV", "KVRRKARP", "KVRRKARW", "KVRRKAVE"};
  return kSingle.count(table) != 0;
}

const tab_Entry* Entry(const char* table) {
  for (int i = 0; i < tab_CatalogueCount; ++i)
    if (std::strcmp(tab_Catalogue[i].module->table->name, table) == 0) return &tab_Catalogue[i];
  return nullptr;
}

std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsVarchar(const std::string& table, const std::string& column) {
  for (const VarcharSpec& v : kVarchar) {
    if (table != v.table) continue;
    if (v.columns[0] == '@') return column.rfind(v.columns + 1, 0) == 0;
    for (const std::string& w : Words(v.columns))
      if (w == column) return true;
  }
  return false;
}

std::int32_t MemberWidth(const tab_Column& c) {
  switch (c.type) {
    case TAB_TINYINT: return 1;
    case TAB_SMALLINT: return 2;
    case TAB_INTEGER: return 4;
    case TAB_NUMERIC: return 8;
    case TAB_CHAR:
    case TAB_VARCHAR: return c.width + 1;
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: return static_cast<std::int32_t>(sizeof(t_DateTime));
    case TAB_BLOB: return static_cast<std::int32_t>(sizeof(t_BlobValue));
    case TAB_BITS: return static_cast<std::int32_t>(sizeof(t_Bits));
  }
  return 0;
}

// The field row of a column.
t_QefToken FieldRow(const std::string& table, const tab_Column& c) {
  t_QefToken t{};
  t.pszName = c.name;
  t.nOffset = static_cast<std::int32_t>(c.offset);
  t.nUserLen = MemberWidth(c);
  t.nNullOffset = c.indOffset;
  switch (c.type) {
    case TAB_TINYINT: t.nType = QEF_INTEGER; t.pfnConvert = gz_ConvByte; break;
    case TAB_SMALLINT: t.nType = QEF_INTEGER; t.pfnConvert = gz_ConvShort; break;
    case TAB_INTEGER: t.nType = QEF_INTEGER; t.pfnConvert = gz_ConvLong; break;
    case TAB_NUMERIC: t.nType = QEF_DOUBLE; t.pfnConvert = gz_ConvNumeric; break;
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: t.nType = QEF_DATETIME; t.pfnConvert = gz_ConvDateTime; break;
    case TAB_BLOB: t.nType = QEF_BLOB; t.pfnConvert = gz_ConvBlob; break;
    case TAB_BITS: t.nType = QEF_BITS; t.pfnConvert = gz_ConvBits; break;
    case TAB_CHAR:
    case TAB_VARCHAR: {
      const std::string bare = std::string(c.name).substr(5);
      const bool var = IsVarchar(table, bare);
      t.nType = var ? QEF_VARCHAR : QEF_CHAR;
      t.pfnConvert = var ? gz_ConvString : gz_ConvChar;
      break;
    }
  }
  return t;
}

// Names of START and END rows live as long as the tables.
const char* Keep(const std::string& name) {
  static std::deque<std::string> names;
  names.push_back(name);
  return names.back().c_str();
}

template <std::size_t N>
std::vector<t_QefToken> Build(const BlockSpec (&blocks)[N]) {
  std::vector<t_QefToken> rows;
  std::vector<std::string> open;  // tables of the open blocks
  auto close = [&](std::size_t depth) {
    while (open.size() > depth) {
      t_QefToken end{};
      end.nType = QEF_END;
      end.pszName = Keep(open.back() + "-END");
      rows.push_back(end);
      open.pop_back();
    }
  };
  for (const BlockSpec& b : blocks) {
    close(static_cast<std::size_t>(b.depth));
    const tab_Entry* e = Entry(b.table);
    if (!e) continue;  // a table this build does not define
    const tab_Table& t = *e->module->table;
    t_QefToken start{};
    start.nType = QEF_START;
    start.pszName = Keep(std::string(b.table) + "-START");
    start.nRep = SingleRow(b.table) ? 1 : 2;
    start.nOffset = b.head < 0 ? 0 : b.head;
    start.nNodeLen = static_cast<std::int32_t>(b.head < 0                              ? sizeof(t_NdKVRRKAKT)
                                               : std::strcmp(b.table, "KVRRKAAB") == 0 ? GZ_NODE_SIZE_KAAB
                                                                                       : GZ_NODE_SIZE);
    start.nUserLen = static_cast<std::int32_t>(t.recordSize);
    start.pfnInit = e->ops->Init;
    rows.push_back(start);
    open.push_back(b.table);
    const std::string choice = b.columns;
    const std::vector<std::string> named = Words(choice[0] == '-' ? choice.c_str() + 1 : choice.c_str());
    auto has = [&](const char* column) {
      for (const std::string& n : named)
        if (n == column + 5) return true;
      return false;
    };
    if (choice == "*" || choice[0] == '-') {
      for (int i = 0; i < t.columnCount; ++i)
        if (choice == "*" || !has(t.columns[i].name)) rows.push_back(FieldRow(b.table, t.columns[i]));
    } else {
      for (const std::string& n : named)
        for (int i = 0; i < t.columnCount; ++i)
          if (n == t.columns[i].name + 5) rows.push_back(FieldRow(b.table, t.columns[i]));
    }
  }
  close(0);
  t_QefToken last{};
  last.nType = QEF_TABLE_END;
  last.pszName = "";
  rows.push_back(last);
  return rows;
}

}  // namespace

t_QefToken* qefTokCase() {
  static std::vector<t_QefToken> rows = Build(kCase);
  return rows.data();
}

t_QefToken* qefTokCaseHeader() {
  static std::vector<t_QefToken> rows = Build(kCaseHeader);
  return rows.data();
}

std::vector<t_QefToken> qef_TableTokens(const char* table, const char* columns) {
  const BlockSpec block[] = {{table, -1, 0, columns}};
  return Build(block);
}

bool qef_IsBuiltIn(const t_QefToken* table) { return table == qefTokCase() || table == qefTokCaseHeader(); }

bool qef_IsCaseTable(const t_QefToken* table) {
  return table && table[0].pszName && std::strcmp(table[0].pszName, "KVRRKAKT-START") == 0;
}

std::int32_t qef_TokenRows(const t_QefToken* table) {
  std::int32_t n = 0;
  while (table && (table[n].nType & 0xFFFF) != QEF_TABLE_END) ++n;
  return n;
}
