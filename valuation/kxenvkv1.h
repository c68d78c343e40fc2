// The energy-label values of a case (remark kinds 46 to 51: efficiency
// class, fuel, alternative fuel, alternative energy carrier, fuel and
// electricity consumption) and the dialog that records them.
//
// The dialog collects edits in its data object; only OK writes them into
// the case tree, and only when something changed. Cancel writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Accelerator;
class Button;

class c_EnvkvDaten {
 public:
  // Reads the case's values (a null tree gives none).
  explicit c_EnvkvDaten(t_NdKVRRKAKT* tree);

  void Laden();
  // Writes the values into the case tree: 0, or 3 without a case. A number
  // below zero removes its row.
  RC Speichern();
  // Opens the outside label page in the browser; failures are silent.
  void OeffneLabelSeite() const;

  const String& GetEffizienzKlasse() const { return m_sKlasse; }
  const String& GetKraftstoff() const { return m_sKraftstoff; }
  const String& GetAltKraftstoff() const { return m_sAltKraftstoff; }
  const String& GetAltEnergietraeger() const { return m_sAltEnergie; }
  double GetVerbrauch() const { return m_dVerbrauch; }
  double GetStromVerbrauch() const { return m_dStrom; }
  void SetEffizienzKlasse(const String& text) { SetText(m_sKlasse, text); }
  void SetKraftstoff(const String& text) { SetText(m_sKraftstoff, text); }
  void SetAltKraftstoff(const String& text) { SetText(m_sAltKraftstoff, text); }
  void SetAltEnergietraeger(const String& text) { SetText(m_sAltEnergie, text); }
  void SetVerbrauch(double value) { m_dVerbrauch = value, m_bGeaendert = true; }
  void SetStromVerbrauch(double value) { m_dStrom = value, m_bGeaendert = true; }
  bool IstGeaendert() const { return m_bGeaendert; }
  const std::vector<std::string>& Klassen() const { return m_aKlassen; }
  // The page's address: the host of the main INI file's "UQ" key
  // ENVKV_HOST and the page's path; empty without a host.
  const String& Adresse() const { return m_sAdresse; }

 private:
  void SetText(String& member, const String& text);

  String m_sAdresse;
  t_NdKVRRKAKT* m_pTree;
  bool m_bGeaendert = false;
  std::vector<std::string> m_aKlassen;
  String m_sKlasse, m_sKraftstoff, m_sAltKraftstoff, m_sAltEnergie;
  double m_dVerbrauch = -1;
  double m_dStrom = -1;
};

class c_Dlg_KXENVKV1 : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_SEITE = 31, ID_KLASSE = 34, ID_KRAFTSTOFF = 36, ID_ALT_KRAFTSTOFF = 38, ID_ALT_ENERGIE = 40, ID_VERBRAUCH = 42,
    ID_STROM = 45, ID_OK = 50, ID_CANCEL = 51, ID_AKTUALISIEREN = 52,
  };
  // Works on the case tree (not owned); read-only disables OK.
  c_Dlg_KXENVKV1(Window* parent, t_NdKVRRKAKT* tree, bool readOnly);
  ~c_Dlg_KXENVKV1() override;
  // 0 after OK, 2 after Cancel.
  std::int16_t Execute() { return ModalDialog::Execute(); }
  Window* Feld(std::uint16_t id) const { return m_controls.FindControl(id); }
  // The field's content into the data object, as when it loses the focus.
  void Uebernehmen(std::uint16_t id);

 private:
  void Kx_UpdateScreen();
  std::int32_t FocusHdl(utc_ControlList* list);
  std::int32_t ClickHdl(Button* button);
  std::int32_t AccelHdl(Accelerator* accel);

  utc_ControlList m_controls;
  Link m_aFocusAlt;
  std::unique_ptr<Accelerator> m_pAccel;
  c_EnvkvDaten m_aDaten;
};
