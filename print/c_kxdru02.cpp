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
