// The price history of one case: every price-history row with its time,
// its four prices and its kind, one line per row, and a plain text print
// of that list. It changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class ListBox;
class cv2_LinePrinter;
struct t_KVRRKAPH;
struct t_NdKVRRKAKT;

class c_KXPRH01 : public ModalDialog {
 public:
  enum : std::uint16_t { ID_DRUCKEN = 21, ID_ABBRECHEN = 22, ID_HILFE = 23, ID_KOPF1 = 30, ID_KOPF2 = 31, ID_LISTE = 40 };

  // The case tree of the caller, or none: then the case of the number is
  // loaded for the used-vehicle part and freed again by the destructor.
  c_KXPRH01(Window* parent, Window* messages, t_NdKVRRKAKT* tree, const std::string& az);
  ~c_KXPRH01() override;

  // True when the case is there and the mask was built.
  bool IstBereit() const { return m_pTree != nullptr; }
  utc_ControlList& GetControls() { return m_controls; }
  ListBox* GetListe() const;

  // One list line of a price-history row: time, the two final sale values,
  // marked price and dealer resale price (17 columns each, with the
  // currency of the row), then the kind of the change.
  static std::string Zeile(const t_KVRRKAPH& row);

  std::int32_t Drucke(Button*);
  std::int32_t GibZeile(cv2_LinePrinter* printer);

 private:
  void FuelleListe();

  std::string m_az;
  utc_ControlList m_controls;
  t_NdKVRRKAKT* m_pTree;
  bool m_bEigenerBaum = false;
  std::uint16_t m_nGedruckt = 0;
  std::uint16_t m_nZeile = 0;
};
