#include "print/c_kxdru03.h"

namespace {

t_VertragDef MakeDef() {
  t_VertragDef d;
  d.resId = 5404;
  d.kauf = false;
  d.id.fill(0);
  auto set = [&d](int rolle, std::uint16_t id) { d.id[static_cast<std::size_t>(rolle)] = id; };
  set(VR_GFB, 46); set(VR_DOK9, 52); set(VR_DOK16, 53); set(VR_DOK10, 55); set(VR_DOK14, 54); set(VR_DOK11, 57);
  set(VR_FREMD, 58); set(VR_DOK12, 59); set(VR_FORM, 61); set(VR_FORMOPT, 62); set(VR_LAYOUT, 65);
  set(VR_WEITER, 80); set(VR_NETTO, 47); set(VR_PROGNOSE, 48); set(VR_ZUSATZ, 73);
  set(VR_WERT_EK, 43); set(VR_WERT_KEINE, 44); set(VR_WERT_BEIDE, 42); set(VR_WERT_WB, 41);
  set(VR_DIFF1, 49); set(VR_DIFF2, 50); set(VR_DIFF3, 51); set(VR_WAEHR_LAND, 71); set(VR_WAEHR_EURO, 72);
  set(VR_LAYOUTLISTE, 66); set(VR_FORMLISTE, 64); set(VR_FORMTEXT, 63); set(VR_KOPIEN, 82);
  set(VR_DRUCKERNAME, 84); set(VR_EINRICHTEN, 83); set(VR_DRUCKEN, 22); set(VR_VORSCHAU, 23); set(VR_PDF, 24);
  set(VR_ABBRUCH, 25); set(VR_HILFE, 26);
  d.texte = {45, 56, 60, 70, 81, 85};
  d.rahmen = {40};
  d.reihenfolge = {{VR_GFB, 21},   {VR_DOK9, 9},   {VR_DOK16, 16}, {VR_DOK10, 10},
                   {VR_DOK14, 14}, {VR_DOK11, 11}, {VR_FREMD, VK_FREMDKALKULATION},
                   {VR_DOK12, 12}, {VR_LAYOUT, 0}, {VR_FORM, VK_FORMULARDRUCK}};
  d.ohneFormular = {9, 10, 11, 12, 14, 16};
  d.zuruecksetzen = {{VR_GFB, true, false},   {VR_NETTO, false, true}, {VR_PROGNOSE, true, true},
                     {VR_DOK9, true, false},  {VR_DOK16, true, true},  {VR_DOK10, true, false},
                     {VR_DOK14, true, false}, {VR_DOK11, true, false}, {VR_FREMD, true, false},
                     {VR_DOK12, true, false}, {VR_LAYOUT, true, false}, {VR_LAYOUTLISTE, false, true},
                     {VR_FORM, true, false},  {VR_FORMOPT, true, false}};
  d.fokusNachLauf = 25;
  d.fokusAlle = {{41, 26, 42, 0, 0}, {42, 41, 43, 0, 0}, {43, 42, 44, 0, 0}, {44, 43, 46, 0, 0},
                {46, 44, 47, 0, 0}, {47, 46, 48, 0, 0}, {48, 47, 49, 0, 0}, {49, 48, 50, 0, 0}, {50, 49, 51, 0, 0},
                {51, 50, 52, 0, 0}, {52, 51, 53, 0, 0}, {53, 52, 54, 0, 0}, {54, 53, 55, 0, 0}, {55, 54, 57, 0, 0},
                {57, 55, 58, 0, 0}, {58, 57, 59, 0, 0}, {59, 58, 61, 0, 0}, {61, 59, 62, 0, 0}, {62, 61, 64, 0, 0},
                {64, 62, 65, 0, 0}, {65, 64, 66, 0, 0}, {66, 65, 71, 0, 0}, {71, 66, 72, 0, 0}, {72, 71, 73, 0, 0},
                {73, 72, 80, 0, 0}, {80, 73, 82, 0, 0}, {82, 80, 22, 0, 0}, {22, 82, 23, 0, 0}, {23, 22, 24, 0, 0},
                {24, 23, 83, 0, 0}, {83, 24, 25, 0, 0}, {25, 83, 26, 0, 0}, {26, 25, 41, 0, 0}, {0, 0, 0, 0, 0}};
  d.fokusKnoepfe = {{22, 26, 23, 26, 23}, {23, 22, 83, 22, 83}, {83, 23, 25, 23, 25}, {25, 83, 26, 83, 26},
                   {26, 25, 22, 25, 22}, {0, 0, 0, 0, 0}};
  return d;
}

}  // namespace

const t_VertragDef& KX_VertragDefBestellung() {
  static const t_VertragDef def = MakeDef();
  return def;
}

c_KXDRU03::c_KXDRU03(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree,
                     const std::int32_t* right)
    : c_KXDRU_Vertrag(KX_VertragDefBestellung(), parent, cases, tree, right) {}
