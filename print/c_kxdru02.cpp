#include "print/c_kxdru02.h"

namespace {

t_VertragDef MakeDef() {
  t_VertragDef d;
  d.resId = 4362;
  d.kauf = true;
  d.id.fill(0);
  auto set = [&d](int rolle, std::uint16_t id) { d.id[static_cast<std::size_t>(rolle)] = id; };
  set(VR_GFB, 40); set(VR_DOK9, 41); set(VR_DOK16, 88); set(VR_DOK17, 90); set(VR_DOK10, 43); set(VR_DOK14, 42);
  set(VR_DOK11, 44); set(VR_FREMD, 45); set(VR_K50, 48); set(VR_K51, 49); set(VR_K52, 50); set(VR_K53, 51);
  set(VR_ANKAUF, 52); set(VR_BESTELL, 53); set(VR_DOK23, 54); set(VR_FORM, 55); set(VR_FORMOPT, 73);
  set(VR_LAYOUT, 56); set(VR_WEITER, 60); set(VR_NETTO, 83); set(VR_PROGNOSE, 87); set(VR_EXTRA1, 91);
  set(VR_EXTRA2, 92); set(VR_ZUSATZ, 82);
  set(VR_WERT_EK, 68); set(VR_WERT_KEINE, 69); set(VR_WERT_BEIDE, 70); set(VR_WERT_WB, 71);
  set(VR_VERTRAG_MIT, 84); set(VR_VERTRAG_OHNE, 85); set(VR_WAEHR_LAND, 80); set(VR_WAEHR_EURO, 81);
  set(VR_LAYOUTLISTE, 57); set(VR_FORMLISTE, 75); set(VR_FORMTEXT, 74); set(VR_KOPIEN, 62);
  set(VR_DRUCKERNAME, 77); set(VR_EINRICHTEN, 76); set(VR_DRUCKEN, 24); set(VR_VORSCHAU, 64); set(VR_PDF, 89);
  set(VR_ABBRUCH, 22); set(VR_HILFE, 23);
  d.texte = {46, 61, 72, 78, 79, 86};
  d.rahmen = {47, 58, 59};
  d.reihenfolge = {{VR_GFB, 21},  {VR_DOK9, 9},   {VR_DOK17, 17}, {VR_DOK16, 16},
                   {VR_DOK10, 10}, {VR_DOK14, 14}, {VR_DOK11, 11}, {VR_FREMD, VK_FREMDKALKULATION},
                   {VR_K50, 50},  {VR_K51, 51},   {VR_K52, 52},   {VR_K53, 53},
                   {VR_DOK23, 23}, {VR_ANKAUF, 54}, {VR_BESTELL, 55}, {VR_LAYOUT, 0},
                   {VR_FORM, VK_FORMULARDRUCK}};
  d.ohneFormular = {9, 10, 11, 14, 16, 17, 23, 50, 51, 52, 53};
  d.zuruecksetzen = {{VR_GFB, true, false},       {VR_EXTRA1, true, true},  {VR_EXTRA2, true, true},
                     {VR_NETTO, false, true},     {VR_PROGNOSE, true, true}, {VR_DOK9, true, false},
                     {VR_DOK17, true, false},     {VR_DOK16, true, true},   {VR_DOK10, true, false},
                     {VR_DOK14, true, false},     {VR_DOK11, true, false},  {VR_FREMD, true, false},
                     {VR_K50, true, false},       {VR_K51, true, false},    {VR_K52, true, false},
                     {VR_K53, true, false},       {VR_ANKAUF, true, false}, {VR_BESTELL, true, false},
                     {VR_VERTRAG_MIT, false, true}, {VR_VERTRAG_OHNE, false, true}, {VR_DOK23, true, false},
                     {VR_LAYOUT, true, false},    {VR_LAYOUTLISTE, false, true}, {VR_FORM, true, false},
                     {VR_FORMOPT, true, false}};
  d.fokusNachLauf = 22;
  d.fokusAlle = {{40, 23, 83, 0, 0}, {83, 40, 87, 0, 0}, {87, 83, 91, 0, 0}, {91, 87, 92, 0, 0},
                {92, 91, 90, 0, 0}, {68, 43, 69, 0, 0}, {69, 68, 70, 0, 0}, {70, 69, 71, 0, 0}, {71, 70, 90, 0, 0},
                {90, 71, 41, 0, 0}, {41, 90, 88, 0, 0}, {88, 41, 42, 0, 0}, {42, 88, 43, 0, 0}, {43, 42, 44, 0, 0},
                {44, 43, 45, 0, 0}, {45, 44, 48, 0, 0}, {48, 45, 49, 0, 0}, {49, 48, 50, 0, 0}, {50, 49, 51, 0, 0},
                {51, 50, 52, 0, 0}, {52, 51, 85, 0, 0}, {85, 52, 84, 0, 0}, {84, 85, 53, 0, 0}, {53, 84, 54, 0, 0},
                {54, 53, 56, 0, 0}, {56, 54, 57, 0, 0}, {57, 56, 55, 0, 0}, {55, 57, 73, 0, 0}, {73, 55, 75, 0, 0},
                {75, 73, 80, 0, 0}, {80, 75, 81, 0, 0}, {81, 80, 82, 0, 0}, {82, 81, 60, 0, 0}, {60, 82, 62, 0, 0},
                {62, 60, 24, 0, 0}, {24, 62, 64, 0, 0}, {64, 24, 89, 0, 0}, {89, 64, 76, 0, 0}, {76, 89, 22, 0, 0},
                {22, 76, 23, 0, 0}, {23, 22, 40, 0, 0}, {0, 0, 0, 0, 0}};
  d.fokusKnoepfe = {{24, 23, 64, 23, 64}, {64, 24, 76, 24, 76}, {76, 64, 22, 64, 22}, {22, 76, 23, 76, 23},
                   {23, 22, 24, 22, 24}, {0, 0, 0, 0, 0}};
  return d;
}

}  // namespace

const t_VertragDef& KX_VertragDefKauf() {
  static const t_VertragDef def = MakeDef();
  return def;
}

c_KXDRU02::c_KXDRU02(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree,
                     const std::int32_t* right)
    : c_KXDRU_Vertrag(KX_VertragDefKauf(), parent, cases, tree, right) {}

RC c_KXDRU02::Drucken() { return DruckeAlsPdf(); }
