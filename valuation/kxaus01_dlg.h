// The equipment selection window: the series equipment of the case's
// vehicle (double click marks it missing or present), the possible and the
// chosen special equipment with the move buttons between them (a choice the
// rules exclude is refused with the reason in the heading), the free
// additions typed in, and Continue: the rules run, their changes are shown,
// and the value dialog opens over the chosen equipment; when it is
// confirmed the window ends with 0 and the case holds the new equipment.
// Cancel ends with 2 and leaves the case as it was. The lists and rules are
// the equipment engine's (c_DLG_KXAUS01).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "valuation/kxaus01.h"

class Control;
class Edit;
class FixedText;
class ListBox;
class PushButton;
class c_AvGrafik;
class c_KXAUB01_Dlg;
struct t_KVRRKAAV;
struct t_KVRRKAFZ;
struct t_NdKVRRTab;

class c_KXAUS01_Dlg : public ModalDialog {
 public:
  static constexpr std::uint16_t ID_TITEL = 85;
  static constexpr std::uint16_t ID_SERIE = 120;
  static constexpr std::uint16_t ID_MOEGLICH = 122;
  static constexpr std::uint16_t ID_GEWAEHLT = 123;
  static constexpr std::uint16_t ID_ZUSATZ = 124;
  static constexpr std::uint16_t ID_EINGABE = 100;
  static constexpr std::uint16_t ID_WAEHLEN = 140;
  static constexpr std::uint16_t ID_ABWAEHLEN = 141;
  static constexpr std::uint16_t ID_DAZU = 142;
  static constexpr std::uint16_t ID_WEG = 143;
  static constexpr std::uint16_t ID_FELGEN = 24;
  static constexpr std::uint16_t ID_WEITER = 27;
  static constexpr std::uint16_t ID_ABBRECHEN = 28;

  // `caseOnly`: the case's equipment is shown without changing it; `bz`
  // the build-period override (0 none).
  c_KXAUS01_Dlg(Window* parent, t_NdKVRRKAKT* tree, bool caseOnly, std::int16_t bz);
  ~c_KXAUS01_Dlg() override;

  // The list build's failure without showing anything; else the modal
  // result: 0 when the value dialog was confirmed, 2 after Cancel (the case
  // then as before).
  std::int16_t Execute();

  c_DLG_KXAUS01& Engine() { return m_engine; }
  ListBox* Liste(std::uint16_t id) const;
  PushButton* Button(std::uint16_t id) const;
  Edit* Eingabe() const { return m_pEingabe.get(); }
  String Titel() const;
  // The value dialog while Continue runs it, else null.
  c_KXAUB01_Dlg* WerteDialog() const { return m_pWerte; }
  // Double click on an entry of the series list.
  void SerieUmschalten(std::uint16_t pos);
  // The rims' pictures of the special rim candidates (null without any).
  const c_AvGrafik* Felgen() const { return m_pGrafik.get(); }
  // Takes the rim window's answer: the rim with that equipment number is
  // fitted, -1 the series rim; the other rims go.
  void FelgeUebernehmen(std::int32_t answer);
  // The special rim in effect, 0 when none.
  std::int32_t AktuelleFelge() const;

  // The printouts' texts of a list (the window need not be shown): per
  // entry its text followed by its detail text, and its series-missing mark.
  using t_AvDruckTexte = std::vector<std::pair<std::string, char>>;
  void Kx_GetSonderAvTexte(t_AvDruckTexte* out) const;
  void Kx_GetSonderGewaehltTexte(t_AvDruckTexte* out) const;
  void Kx_GetSerieTexte(t_AvDruckTexte* out) const;
  void Kx_GetZusatzTexte(t_AvDruckTexte* out) const;
  // The case's special-model texts.
  std::string Kx_GetSomoText() const;

  // The end-logic message of the last Continue (empty when nothing changed).
  const std::string& LetzteEndLogikMeldung() const { return m_endLogik; }

 private:
  void Fuellen();
  void Waehlen(ListBox* from, char mark);
  std::string EndLogikMeldung();
  std::int32_t PbWaehlenHdl(Control*);
  std::int32_t PbAbwaehlenHdl(Control*);
  std::int32_t LbSerieDoubleClickHdl(Control*);
  std::int32_t PbDazuHdl(Control*);
  std::int32_t PbWegHdl(Control*);
  std::int32_t PbWeiterClickHdl(Control*);
  std::int32_t PbCancelClickHdl(Control*);
  std::int32_t PbFelgengrafikClickHdl(Control*);
  bool Vorhanden(const t_AvElement& e) const;
  void Kx_GetAvTexteFuerDruck(t_AvDruckTexte* out, const ListBox* list) const;

  t_NdKVRRKAKT* m_pTree;
  bool m_caseOnly;
  bool m_avLogik = false;
  c_DLG_KXAUS01 m_engine;
  RC m_nRc = RC_OK;
  std::string m_endLogik;
  c_KXAUB01_Dlg* m_pWerte = nullptr;
  t_AvZeiger m_felgenSonder, m_felgenSonst;
  std::unique_ptr<c_AvGrafik> m_pGrafik;
  // The case as it was when the window opened, put back unless confirmed.
  std::unique_ptr<t_KVRRKAFZ> m_kafzVorher;
  std::vector<std::pair<t_NdKVRRTab*, std::unique_ptr<t_KVRRKAAV>>> m_kaavVorher;
  std::unique_ptr<FixedText> m_pTitel;
  std::unique_ptr<ListBox> m_pSerie, m_pMoeglich, m_pGewaehlt, m_pZusatz;
  std::unique_ptr<Edit> m_pEingabe;
  std::unique_ptr<PushButton> m_pWaehlen, m_pAbwaehlen, m_pDazu, m_pWeg, m_pFelgen, m_pWeiter, m_pAbbrechen;
};
