// The equipment side of the made-up catalogue beyond the codes themselves:
// the logic links between codes, the equipment that defines each variant,
// equipment groups, footnotes with their assignment to models, and the
// postcode directory of the condition and import dialogs.
#include "demo/cat_equipment.h"

#include "demo/cat_vehicles.h"
#include "demo/demo_util.h"
#include "tables/kvrrhtlk.h"
#include "tables/kvrrhtua.h"
#include "tables/kvrrmduf.h"
#include "tables/kvrrmsfg.h"
#include "tables/kvrrmsfn.h"
#include "tables/kvrrxlpo.h"
#include "tables/kvrrxmag.h"
#include "tables/kvrrxmaz.h"

namespace {

// Equipment groups and the codes they hold (engines and gearboxes form the
// drive group).
const struct {
  const char* key;
  const char* name;
  std::int32_t codes[6];
} kGroups[] = {
    {"KLIM", "Klimatisierung", {1001, 1002}},
    {"MULT", "Multimedia", {1003}},
    {"RAED",
     "R\xE4"
     "der und Reifen",
     {1005, 1012}},
    {"LICH", "Licht", {1010}},
    {"KOMF", "Komfort", {1004, 1006, 1007, 1008, 1011}},
    {"LACK", "Lackierung", {1009}},
    {"ANTR", "Antrieb", {}},
};

const char* GroupOf(const t_CatEquipment& item) {
  if (item.klass == 1 || item.klass == 11) return "ANTR";
  for (const auto& group : kGroups)
    for (const std::int32_t code : group.codes)
      if (code == item.code) return group.key;
  return nullptr;
}

// Footnotes of every make and kind; number 10 is a group of 1 and 3.
const struct {
  std::int16_t number;
  const char* text;
  std::int32_t code;  // 0: none
  double price;       // 0: none
  bool group;
} kFootnotes[] = {
    {1, "Nur mit Automatikgetriebe lieferbar", 3002, 0, false},
    {2, "Klimaautomatik ab Modellpflege serienm\xE4\xDFig", 1002, 0, false},
    {3, "Metallic-Lackierung gegen Mehrpreis", 1009, 600, false},
    {10, "Hinweise zur Ausstattung", 0, 0, true},
};
constexpr std::int16_t kGroupMembers[] = {1, 3};

// Whether a make has the footnote under the kind: not when its code is not
// offered under the kind.
bool HasFootnote(const t_CatDescription& cat, std::int8_t kind, std::int16_t number) {
  for (const auto& note : kFootnotes) {
    if (note.number != number) continue;
    if (note.code == 0) return true;
    for (const t_CatEquipment& item : cat.equipment)
      if (item.code == note.code) return demo_CatOffered(item, kind);
  }
  return false;
}

RC FillGroupsAndFootnotes(std::int32_t db, const t_CatDescription& cat) {
  std::int16_t n = 0;
  for (const auto& group : kGroups) {
    t_KVRRXMAG row;
    DEMO_TRY(sql_KVRRXMAG_Init(&row));
    demo_Text(row.XMAG_AV_GRP_KX, group.key);
    demo_Text(row.XMAG_AG_KUERZEL, group.key);
    demo_Text(row.XMAG_BENN, group.name);
    row.XMAG_LNR = ++n;
    DEMO_TRY(sql_KVRRXMAG_Insert(db, &row));
  }
  for (const t_CatMake& make : cat.makes)
    for (const std::int8_t kind : make.kinds) {
      for (const t_CatEquipment& item : cat.equipment) {
        const char* group = GroupOf(item);
        if (group == nullptr || !demo_CatOffered(item, kind)) continue;
        t_KVRRXMAZ member;
        DEMO_TRY(sql_KVRRXMAZ_Init(&member));
        demo_Text(member.XMAZ_AV_GRP_KX, group);
        member.XMAZ_FZA = kind;
        member.XMAZ_HST = make.number;
        member.XMAZ_AV = item.code;
        DEMO_TRY(sql_KVRRXMAZ_Insert(db, &member));
      }
      for (const auto& note : kFootnotes) {
        if (!HasFootnote(cat, kind, note.number)) continue;
        t_KVRRMSFN row;
        DEMO_TRY(sql_KVRRMSFN_Init(&row));
        row.MSFN_FZA_MA = kind;
        row.MSFN_HST = make.number;
        row.MSFN_FN = note.number;
        demo_Text(row.MSFN_FN_ART, "A");
        demo_Text(row.MSFN_FN_GRUPPE, note.group ? "*" : " ");
        demo_Text(row.MSFN_FN_VERWEND, "M");
        demo_Text(row.MSFN_KZ_ZEIT, " ");
        demo_Text(row.MSFN_SKL, " ");
        demo_Text(row.MSFN_KZ_PREIS, " ");
        if (note.price > 0) {
          DEMO_SET(row.MSFN_PREIS_ANG, note.price);
          DEMO_SET(row.MSFN_PREIS_AN_E, note.price);
        }
        demo_Text(row.MSFN_TE, note.text);
        DEMO_SET(row.MSFN_FZA, kind);
        if (note.code != 0) DEMO_SET(row.MSFN_AV, note.code);
        DEMO_TRY(sql_KVRRMSFN_Insert(db, &row));
        if (!note.group) continue;
        std::int16_t sort = 0;
        for (const std::int16_t member : kGroupMembers) {
          if (!HasFootnote(cat, kind, member)) continue;
          t_KVRRMSFG entry;
          DEMO_TRY(sql_KVRRMSFG_Init(&entry));
          entry.MSFG_FZA_MA = kind;
          entry.MSFG_HST = make.number;
          entry.MSFG_FN_GRP = note.number;
          entry.MSFG_FN_ENTH = member;
          entry.MSFG_SORT = ++sort;
          DEMO_TRY(sql_KVRRMSFG_Insert(db, &entry));
        }
      }
    }
  return RC_OK;
}

// Per sub-type: the links of its equipment rows, the engine and gearbox of
// each variant, and footnotes on its first and last build year.
RC FillSubType(std::int32_t db, const t_CatDescription& cat, const t_CatSubType& sub) {
  for (const t_CatLink& link : sub.links) {
    t_KVRRHTLK row;
    DEMO_TRY(sql_KVRRHTLK_Init(&row));
    row.HTLK_FZA = sub.kind;
    row.HTLK_HST = sub.make;
    row.HTLK_HT = sub.mainType;
    row.HTLK_UT = sub.subType;
    row.HTLK_BZ_VON = link.periodFrom;
    row.HTLK_AV = link.code;
    row.HTLK_LNR_BZ = 0;
    row.HTLK_KZ_LOGIK = link.logic;
    row.HTLK_LNR = 1;
    row.HTLK_BED_AV = link.condition;
    DEMO_TRY(sql_KVRRHTLK_Insert(db, &row));
  }
  for (const t_CatVariant& variant : sub.variants)
    for (const std::int32_t code : {sub.engineCode, sub.gearboxCode}) {
      t_KVRRHTUA row;
      DEMO_TRY(sql_KVRRHTUA_Init(&row));
      row.HTUA_FZA = sub.kind;
      row.HTUA_HST = sub.make;
      row.HTUA_HT = sub.mainType;
      row.HTUA_UT = sub.subType;
      row.HTUA_UTV = variant.number;
      row.HTUA_AV = code;
      DEMO_TRY(sql_KVRRHTUA_Insert(db, &row));
    }
  const struct {
    int year;
    std::int16_t footnote;
  } notes[] = {{sub.firstYear, 2}, {sub.lastYear, 10}};
  for (const auto& note : notes) {
    if (!HasFootnote(cat, sub.kind, note.footnote)) continue;
    t_KVRRMDUF row;
    DEMO_TRY(sql_KVRRMDUF_Init(&row));
    row.MDUF_FZA_MA = sub.kind;
    row.MDUF_HST = sub.make;
    row.MDUF_HT_MA = sub.mainType;
    row.MDUF_UT_REF_TX = sub.subType;
    row.MDUF_BJ = static_cast<std::int16_t>(3000 - note.year);
    row.MDUF_FN = note.footnote;
    demo_Text(row.MDUF_KZ_VERWALT, " ");
    DEMO_SET(row.MDUF_FZA, sub.kind);
    DEMO_SET(row.MDUF_HT, sub.mainType);
    DEMO_SET(row.MDUF_UT, sub.subType);
    DEMO_TRY(sql_KVRRMDUF_Insert(db, &row));
  }
  return RC_OK;
}

RC FillPostcodes(std::int32_t db) {
  const struct {
    const char* place;
    const char* postcode;
  } places[] = {{"Musterstadt", "12345"},
                {"Nordstadt", "20001"},
                {"S\xFC"
                 "dheim",
                 "80001"},
                {"Westdorf", "50001"},
                {"Ostheim", "01001"}};
  std::int32_t n = 0;
  for (const auto& place : places) {
    t_KVRRXLPO row;
    DEMO_TRY(sql_KVRRXLPO_Init(&row));
    row.XLPO_LNR_ORT = ++n;
    row.XLPO_SORT = n;
    demo_Text(row.XLPO_ORT, place.place);
    DEMO_SET_TEXT(row.XLPO_PLZ, place.postcode);
    DEMO_TRY(sql_KVRRXLPO_Insert(db, &row));
  }
  return RC_OK;
}

}  // namespace

RC demo_FillEquipment(std::int32_t db, CatSize size) {
  const t_CatDescription& cat = demo_CatalogueDescription(size);
  DEMO_TRY(FillGroupsAndFootnotes(db, cat));
  for (const t_CatSubType& sub : cat.subTypes) DEMO_TRY(FillSubType(db, cat, sub));
  DEMO_TRY(demo_FillRimPictures(db, size));
  return FillPostcodes(db);
}
