// The vehicle data dialog: the data of the loaded case that the catalogue
// selection does not fix (plate, inspection dates, mileage, power, weights,
// load space, consumption, colour, upholstery, usage kind), with the picture
// and camera buttons.
//
// What always holds:
// - Opening reads the case tree and writes nothing into it; only OK writes,
//   after every check passed, so Cancel leaves the tree as it was.
// - The dialog never writes the database; the opener saves the case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "casestore/c_numfield.h"
#include "casestore/gz_casetree.h"

class Accelerator;
class Button;
class CheckBox;
class Control;
class Edit;
class RadioButton;
class c_KVRRMSFB_List;
class c_MileageExtension;
class c_kxgKVRRMSKA_List;
class c_kxgPolsterArtenList;
class c_kxgPolsterSchemaList;
class utc_ComboBox;
class utc_DateField;
class utc_NumericField;

class c_KXFZG : public c_SpinFieldHdl {
 public:
  enum : std::uint16_t {
    ID_INFO = 21, ID_KENNZ = 32, ID_MOTOR = 34, ID_ERSTZUL = 36, ID_BJ = 38, ID_BJ_KAT = 39, ID_HU = 42,
    ID_AU = 43, ID_BSU = 44, ID_KM = 46, ID_KM_TEXT = 47, ID_KW = 49, ID_PS = 50, ID_CCM = 51, ID_INSP_LETZT = 52,
    ID_INSP_NAECHST = 53, ID_VERBR = 55, ID_LAD_VOL = 57, ID_LAD_MASS = 58, ID_LAD_V = 59, ID_LAD_L = 62,
    ID_LAD_B = 64, ID_LAD_H = 66, ID_TYP_VOLL = 72, ID_TYP_TEIL = 74, ID_TYP_HAFT = 76, ID_GES_GEW = 78,
    ID_SITZE = 81, ID_LEER_GEW = 83, ID_GEWICHT = 85, ID_ZULADUNG = 86, ID_RADSTAND = 89, ID_RADSTAND2 = 91,
    ID_TUEREN = 94, ID_ZYL = 96, ID_KSTOFF = 98, ID_FARBE = 100, ID_FARBTON = 101, ID_METALLIC = 102,
    ID_SONDER = 103, ID_FARBE_FREI = 105, ID_BILDER = 110, ID_KAMERA = 111, ID_OK = 112, ID_CANCEL = 113,
    ID_HELP = 114, ID_TEXT = 116, ID_ACHSEN = 117, ID_STEU_SATZ = 119, ID_STEU_BETR = 121, ID_BRIEF = 126,
    ID_INSP_KM = 131, ID_INSP_DATUM = 132, ID_KM_LETZT = 133, ID_KM_NAECHST = 135, ID_SCHECKHEFT = 137,
    ID_VERBR_ST = 142, ID_VERBR_AO = 144, ID_CO2 = 146, ID_INFO_VERBR = 148, ID_POLSTER = 151,
    ID_POLSTER_TEXT = 153, ID_POLSTERART = 155, ID_POLSTERART_TEXT = 157, ID_NOVA = 159, ID_PKW = 165,
    ID_NUTZUNG = 167,
  };

  // Works on the case tree (not owned); with the change notice a changed
  // fuel or colour is pointed out on OK.
  c_KXFZG(Window* parent, t_NdKVRRKAKT* tree, bool changeNotice);
  ~c_KXFZG() override;

  // The fuel list's load failure without showing the dialog; else 0 after
  // OK (the tree holds the mask) or 2 after Cancel (the tree unchanged).
  std::int16_t Execute();

  // The checks of OK (field -1) or of one field: 0, or 10 after the first
  // failing check's message with the focus on its field.
  RC Kx_CheckMaske(int field);
  // The mask into the case tree.
  void Kx_MaskeInAz();
  // OK as the button runs it: checks, store, change notice, end with 0.
  void Kx_Ok();
  // The message (list 4416) of the last failed check, 0 after none.
  std::uint16_t LetzteMeldung() const { return m_nLetzteMeldung; }

  Window* Feld(std::uint16_t id) const { return const_cast<c_KXFZG*>(this)->Controls().FindControl(id); }

 private:
  void BaueMaske();
  void Kx_AzInMaske();
  void Kx_FahrzeugInMaske();
  void Kx_FarbeInMaske(const char* farbe, const char* lackTyp, const char* farbton);
  void Kx_MaskeInFarbe();
  void Kx_MaskeInPolster();
  void Kx_SichtbarkeitLand();
  void Kx_SichtbarkeitFzgArt();
  void Kx_SperreKatalogwerte();
  void Kx_SetTextLen();
  void Nutzungszeile();
  void Laderaum();
  void Inspektion(bool nachKm);
  void GewichtKnopf();
  void GewichtErgaenzen();
  void Fehler(std::uint16_t item, std::uint16_t field);
  void Zeige(bool show, std::initializer_list<std::uint16_t> ids);
  bool Land(const char* code) const;

  std::int32_t AccelHandler(Accelerator* accel);
  std::int32_t CommonFocusHandler(utc_ControlList* list);
  std::int32_t KwModifyHdl(Edit* edit);
  std::int32_t ModifyHdl(Edit* edit);
  std::int32_t CommonClickHdl(Button* button);
  std::int32_t ComboCloseUpHdl(utc_ComboBox* combo);

  utc_NumericField* Num(std::uint16_t id) const;
  utc_DateField* Datum(std::uint16_t id) const;
  utc_ComboBox* Combo(std::uint16_t id) const;
  bool Checked(std::uint16_t id) const;
  void Check(std::uint16_t id, bool check);
  String Text(std::uint16_t id) const;
  double Wert(std::uint16_t id) const;

  t_NdKVRRKAKT* m_pTree;
  bool m_bAenderung;
  std::unique_ptr<Accelerator> m_pAccel;
  std::unique_ptr<c_kxgKVRRMSKA_List> m_pKstoffe;
  std::unique_ptr<c_KVRRMSFB_List> m_pFarben;
  std::unique_ptr<c_kxgPolsterSchemaList> m_pPolster;
  std::unique_ptr<c_kxgPolsterArtenList> m_pPolsterArten;
  c_MileageExtension* m_pMileage = nullptr;
  std::string m_sKstoffAlt, m_sFarbeAlt;
  String m_sLetzteFarbe;
  bool m_bFarbton = false;
  bool m_bPsFehler = false;
  bool m_bFeldFehler = false;
  bool m_bMetallicMoeglich = false;
  bool m_bImmerMetallic = false;
  bool m_bSonderlack = false;
  bool m_bFertig = false;
  std::uint16_t m_nLetzteMeldung = 0;
  std::uint16_t m_nFehlerFeld = 0;
  Link m_aFocusAlt;
};
