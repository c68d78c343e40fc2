// Rim pictures: the rim graphics data of a case's special rim candidates
// (one picture per equipment number from the reference data, its table by
// the main type's archive flag), and the window in which the user marks a
// rim. Picture bytes are reference data and are checked before use: a
// picture that is not a whole, well-formed PNG is refused (the entry keeps
// its name and shows no picture).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "valuation/kxaus01.h"

class Control;
class ListBox;
class PushButton;

// The width and height of a PNG picture: true only for a whole picture
// (signature, chunks within the bytes with their check sums, the header
// first, a picture size of 1 to 4096 each way, the end chunk last).
bool Kx_RimBildGroesse(const std::string& bytes, std::uint32_t* width, std::uint32_t* height);

struct t_AvGrafikEintrag {
  std::string Tabelle;  // "XGRH", "XGRC", "XGR3", "XGR4" or "XGR5"
  std::int32_t Hst = 0;
  double Gra = 0;
  std::string Bild;  // the checked picture bytes; empty when none or refused
  std::uint32_t Breite = 0, Hoehe = 0;
  std::int32_t Av = 0;
  std::string AvBenn;
};

class c_AvGrafik {
 public:
  c_AvGrafik(std::int8_t fza, std::int16_t hst, std::int16_t ht, const t_AvZeiger& candidates);
  // Reads the pictures of the candidates in a read transaction of level 1:
  // RC_OK or the failure of the reads (the entries read before stay).
  RC Kx_LadeGrafiken();
  const std::vector<t_AvGrafikEintrag>& Grafiken() const { return m_grafiken; }
  // The pictures read and accepted; -1 before loading.
  std::int16_t Geladen() const { return m_geladen; }

 private:
  std::int8_t m_fza;
  std::int16_t m_hst, m_ht;
  t_AvZeiger m_elemente;
  std::vector<t_AvGrafikEintrag> m_grafiken;
  std::int16_t m_geladen = -1;
};

// The rim window: the rims by name, a double click marks one or removes
// the mark. Kx_Execute answers the marked equipment number, -1 when none is
// marked, 0 after Cancel.
class c_dlg_kxaug01 : public ModalDialog {
 public:
  static constexpr std::uint16_t ID_GRID = 41;
  static constexpr std::uint16_t ID_OK = 100;
  static constexpr std::uint16_t ID_CANCEL = 101;

  c_dlg_kxaug01(Window* parent, const c_AvGrafik* grafik);
  ~c_dlg_kxaug01() override;
  std::int32_t Kx_Execute(std::int32_t preset);
  // A double click on the rim at the position.
  void Kx_ZelleDoppelklick(std::uint16_t pos);
  std::int32_t Markiert() const { return m_markiert; }
  ListBox* Liste() const { return m_pGrid.get(); }
  PushButton* Button(std::uint16_t id) const;

 private:
  void Fuellen();
  std::int32_t DoppelklickHdl(Control*);
  std::int32_t Kx_ClickButton(Control* button);

  const c_AvGrafik* m_pGrafik;
  std::int32_t m_markiert = 0;
  std::unique_ptr<ListBox> m_pGrid;
  std::unique_ptr<PushButton> m_pOk, m_pCancel;
};
