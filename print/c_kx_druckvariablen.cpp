// The section-producer object: the variable table, the dispatch, the value
// formats that every producer prints through, the appendix of long texts and
// the valuation step.
#include "print/c_kx_druckvariablen.h"

#include <cmath>
#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_tools.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_datetime.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkare.h"
#include "valuation/c_calcwbf.h"
#include "valuation/kxg_bewertung.h"

namespace {

t_DruckTemplateSeams g_seams;

const std::vector<t_AppVar> kVariablen = {
    {"mitbewertete_ausstattung", 1, 4},
    {"serienausstattung", 2, 4},
    {"sonderausstattung", 3, 4},
    {"zusatzausstattung", 5, 4},
    {"QuerySonderausstattung", 6, 1},
    {"QueryZusatzausstattung", 7, 1},
    {"Ist_VP", 8, 4},
    {"IstMitAufbautenAnhang", 9, 4},
    {"Kundenart", 10, 4},
    {"IST_GFB_ENDWERT_NETTO", 11, 4},
    {"REPARATUR_SOLL_MWST", 12, 4},
    {"S_SONDERMODELL_TEXT", 13, 4},
    {"AMTL_KENNZEICHEN", 14, 4},
    {"ANZAHL_TUEREN", 15, 4},
    {"ANZAHL_SITZPLAETZE", 16, 4},
    {"ANZAHL_ZYLINDER", 17, 4},
    {"DATUM_NAECHSTE_AU", 19, 4},
    {"DATUM_NAECHSTE_HU", 20, 4},
    {"ERSTZULASSUNG", 21, 4},
    {"FAHRZEUG_IDENT_NR", 22, 4},
    {"FAHRZEUGART_MA", 23, 1},
    {"FAHRZEUGART_MA_BENENNUNG", 24, 4},
    {"FARBE", 25, 4},
    {"GESAMT_GEWICHT", 26, 4},
    {"HAUPTTYP_BENENNUNG", 27, 4},
    {"HERSTELLER_BENENNUNG", 28, 4},
    {"KBA_HERSTELLER_SCHLUESSEL_NR", 29, 4},
    {"KBA_TYP_SCHLUESSEL_NR", 30, 4},
    {"KILOWATT", 31, 4},
    {"KILOMETER_STAND_GESCHAETZT", 32, 4},
    {"KILOMETER_STAND_TACHO", 33, 4},
    {"KUBIKCENTIMETER", 34, 4},
    {"MOTORART", 35, 4},
    {"UNTERTYP_BENENNUNG", 37, 4},
    {"fahrzeug_schluessel", 38, 4},
    {"laderaum", 39, 4},
    {"pferdestaerke", 40, 4},
    {"ABZUG_HALTERWECHSEL_PROZENT", 44, 4},
    {"ANZAHL_HALTER", 46, 4},
    {"Ist_IKosten_In_Hs", 47, 4},
    {"BEZUGSFAHRSTRECKE", 48, 4},
    {"KVR_VERKAUFSWERT_BRUTTO", 49, 4},
    {"EINKAUFSWERT_ENDGUELTIG", 50, 4},
    {"KARP_FZ_TYP_SCH", 52, 4},
    {"KENNZEICHEN_UNFALL", 55, 4},
    {"KORREKTUR_FAKTOR_PROZENT", 56, 4},
    {"KORREKTUR_FAKTOR_BESCHREIBUNG", 57, 4},
    {"LISTEN_NEUPREIS", 58, 4},
    {"MWST_SATZ", 59, 4},
    {"TEILE_NICHT_BEWERTET_SV", 60, 4},
    {"VERKAUFSWERT_ENDGUELTIG", 61, 4},
    {"KAFH_MOT_SCHL", 62, 4},
    {"mwst_betrag", 63, 4},
    {"Ist_PG_Prognose", 64, 4},
    {"wert_benennung_sv", 65, 4},
    {"wert_entgueltig_sv", 66, 4},
    {"wert_entgueltig_sv_buchst", 67, 4},
    {"ANZAHL_FOTO", 69, 1},
    {"Rahmenschaden", 70, 4},
    {"KAVE_KM_NKUN", 71, 4},
    {"KVHE_STRASSE", 72, 4},
    {"KVHE_PLZ", 73, 4},
    {"ANWENDUNGS_VERSION", 74, 4},
    {"BENUTZER_NAME", 75, 4},
    {"CD_NR", 76, 4},
    {"STICHTAG_BEWERTUNG_SV", 77, 4},
    {"ZEITPUNKT_ERSTELLUNG", 78, 4},
    {"Ist_Druck_PDF", 79, 4},
    {"KVHE_TELEFON", 80, 4},
    {"KVHE_STEU_ID", 81, 4},
    {"ZEITPUNKT_LETZTE_BEWERTUNG", 82, 4},
    {"Ist_IListe_Cvu", 83, 4},
    {"aktenzeichen", 84, 4},
    {"anhang", 85, 4},
    {"kz_anhang", 86, 4},
    {"kz_urkunde", 87, 4},
    {"mitbewertete_ausstattung_text", 88, 4},
    {"GetCursorPos", 89, 4},
    {"TEILE_NICHT_BEWERTET_SV_text", 90, 4},
    {"nutzlast", 91, 4},
    {"MWST_FAKTOR", 92, 4},
    {"KORREKTUR_FAKTOR_BESCHREIBUNG_text", 93, 4},
    {"WERT", 94, 4},
    {"MWST_text", 95, 4},
    {"KAIB_STATUS_KX", 96, 4},
    {"Radstand", 97, 4},
    {"AUSSTATTUNG_ZUSATZ_TEXT", 98, 4},
    {"QuerySerienausstattung", 99, 1},
    {"QueryWertBeeinflFaktoren", 101, 1},
    {"wert_benennung_gfb", 102, 4},
    {"BESTEUERUNGSART", 103, 4},
    {"BAUJAHR", 104, 4},
    {"PGFB_REIFEN", 105, 4},
    {"KAFZ_FU_SO_WE", 106, 4},
    {"KAFZ_WERT_MIND", 107, 4},
    {"KM_DIFFERENZ_KVR", 108, 4},
    {"MONATS_KM_DIFFERENZ_BETRAG", 109, 4},
    {"MAN_KM_KORREKTUR", 110, 4},
    {"MAN_EZL_KORREKTUR", 111, 4},
    {"MAN_KM_KORREKTUR_PR", 112, 4},
    {"MAN_EZL_KORREKTUR_PR", 113, 4},
    {"SCHADENSHOEHE", 114, 4},
    {"KAFZ_WERT_ERH", 115, 4},
    {"KAFZ_GARANTIE", 116, 4},
    {"KAFZ_RWE_GESAMT", 117, 4},
    {"PGFB_GRUNDWERT", 118, 4},
    {"KORREKTUR_FAKTOR_BETRAG", 119, 4},
    {"ABZUG_HALTERWECHSEL_BETRAG", 120, 4},
    {"HAENDLER_VK1", 121, 4},
    {"REPARATUR_SOLL", 122, 4},
    {"REPARATUR_IST", 123, 4},
    {"QUERY_REPARATUR_SOLL", 124, 1},
    {"QUERY_EINKAUF", 125, 1},
    {"QUERY_REGELBESTEUERUNG", 126, 1},
    {"Waehrung", 127, 4},
    {"HANDELSSPANNE", 128, 4},
    {"VERKAUFSFOERDERUNG", 129, 4},
    {"HAENDLER_EK_MWST", 130, 4},
    {"HAENDLER_EK_NETTO", 131, 4},
    {"KAUFART", 132, 4},
    {"HAENDLER_VK_MWST", 133, 4},
    {"HAENDLER_VK_NETTO", 134, 4},
    {"REPARATUR_PROZENT", 136, 4},
    {"HANDELSSPANNE_MWST", 137, 4},
    {"KAKT_ZP_LAE", 138, 4},
    {"KM_DIFFERENZ_MAN", 139, 4},
    {"S_Sonderausstattung", 140, 4},
    {"S_QuerySonderausstattung", 141, 1},
    {"S_SUMME_Sonderausstattung", 142, 4},
    {"S_Query_Sondermodellpaket", 143, 1},
    {"S_Sondermodellpaket_Name", 144, 4},
    {"S_Query_Sondermodelltext", 145, 1},
    {"S_Zusatzausstattung", 146, 4},
    {"S_QueryZusatzausstattung", 147, 1},
    {"S_SUMME_Zusatzausstattung", 148, 4},
    {"S_SUMME_ausstattung", 149, 4},
    {"S_Count_Zusatzausstattung", 150, 1},
    {"S_CountSerienausstattung", 151, 1},
    {"S_Serienausstattung", 152, 4},
    {"S_QuerySerienausstattung", 153, 1},
    {"S_CountSonderausstattung", 154, 1},
    {"ZEITPUNKT_ERSTE_BEWERTUNG", 155, 4},
    {"ANZAHL_BEWERTUNGEN", 156, 4},
    {"ANZAHL_ACHSEN", 157, 4},
    {"FGST_ZUSTAND", 158, 4},
    {"QUERY_REPARATUR_IST", 159, 1},
    {"KAIB_STATUS_KX_Text", 160, 4},
    {"INIT_KAII_LISTE", 161, 4},
    {"NAECHSTER_KAII", 162, 4},
    {"KAVE_DATUM_VK", 163, 4},
    {"KAVE_GA_KUERZEL", 164, 4},
    {"KAFH_KSTOFF_ART", 165, 4},
    {"KAVE_EINK", 166, 4},
    {"KAFH_MOTORCODE", 167, 4},
    {"KAFH_TYP_KUE", 168, 4},
    {"KAFH_BRIEF_NR", 169, 4},
    {"AUSFUELLMODUS_EIN", 170, 4},
    {"AUSFUELLMODUS_AUS", 171, 4},
    {"KVHE_FIRMA", 172, 4},
    {"KVHE_ORT", 173, 4},
    {"UNTERTYP_BENENNUNG_MA_BENN", 174, 4},
    {"Ist_Art_PKW_Gelw_Kraftr", 175, 4},
    {"KAVE_DATUM_EK", 176, 4},
    {"KAVE_EK", 177, 4},
    {"KAVE_EK_in_buchst", 178, 4},
    {"KAVE_EK_mwst", 179, 4},
    {"KAVE_EK_netto", 180, 4},
    {"S_ZSUMME_Ausstattung", 181, 4},
    {"S_Query_Sondermodellzeilen", 182, 4},
    {"Textliste_Start", 183, 4},
    {"Textliste_Anzahl", 184, 1},
    {"Textliste_Text", 185, 4},
    {"artikel_wertbenennung", 186, 4},
    {"urkundennummer", 187, 4},
    {"honorarschluessel", 188, 4},
    {"sv_name", 189, 4},
    {"DATUM_NAECHSTE_HU_AU_BSU", 190, 4},
    {"DATUM_NAECHSTE_AU_BSU", 191, 4},
    {"TEXT_AU_BSU", 192, 4},
    {"Ist_Az_Manuell", 193, 4},
    {"Aufbauten_Aufzaehlung", 194, 4},
    {"Ist_Art_Lkw", 195, 4},
    {"Ist_Art_Aufbau", 196, 4},
    {"Init_Aufbau_Liste", 197, 4},
    {"Naechster_Aufbau", 198, 4},
    {"KAAB_AZ_ZUSATZ", 199, 4},
    {"KAAB_ERSTZUL", 200, 4},
    {"KAAB_FZA_MA_BEN", 201, 4},
    {"KAAB_Lademasse", 202, 4},
    {"KAAB_HST_BENN", 203, 4},
    {"KAAB_LAD_V", 204, 4},
    {"KAAB_TYP_BENN", 205, 4},
    {"KAAB_UT_MA_BENN", 206, 4},
    {"KAAB_GES_GEW_A", 207, 4},
    {"KAAB_FZ_IDENT", 208, 4},
    {"KAAB_TRAGLAST", 209, 4},
    {"KAAB_MATERIAL", 210, 4},
    {"KAAB_FARBE_FREI", 211, 4},
    {"KAAB_PR_ABWE", 212, 4},
    {"KAAB_KZ_UNF", 213, 4},
    {"Query_KAAB_KOR_FAK_BE", 214, 1},
    {"KAAB_KOR_FAK_BE", 215, 4},
    {"KAAB_Ist_Az_Manuell", 216, 4},
    {"KAAB_Wert_Endgueltig", 217, 4},
    {"KAAB_Wert_Endgueltig_Buchst", 218, 4},
    {"KAAB_DATUM_BESI", 219, 4},
    {"KAAB_SACHVERST", 220, 4},
    {"KAAB_Ist_Ku_Vorhanden", 221, 4},
    {"KAAB_HST_KU_BEN", 222, 4},
    {"KAAB_KUEHL_BENN", 223, 4},
    {"KAAB_KZ_KU_VERW", 224, 4},
    {"KAAB_KU_ANTRIEB", 225, 4},
    {"KAAB_KU_ERSTZUL", 226, 4},
    {"KAAB_QueryAusstattung", 227, 1},
    {"KAAB_Ausstattung", 228, 4},
    {"KAAB_BewAusstattung", 229, 4},
    {"KAAB_NichtBewAusstattung", 230, 4},
    {"KAAB_NP", 231, 4},
    {"KAAB_PR_ABWE_PGFB", 232, 4},
    {"KAAB_FZ_ZUST_BE", 233, 4},
    {"KAAB_FU_SO_WE", 234, 4},
    {"KAAB_KU_NP", 235, 4},
    {"KAAB_KU_PR_ABWE", 236, 4},
    {"KAAB_KU_RW", 237, 4},
    {"KAAB_WERT_ERH", 238, 4},
    {"KAAB_WE_MI_UNF", 239, 4},
    {"KAAB_INS_WE", 240, 4},
    {"KAAB_PGFB_Grundwert", 241, 4},
    {"KAAB_KOR_FAK", 242, 4},
    {"KAAB_KOR_FAK_Wert", 243, 4},
    {"KAAB_WE_MIND_PR", 244, 4},
    {"KAAB_WE_MIND_Wert", 245, 4},
    {"KAAB_KVR_VK", 246, 4},
    {"KAAB_Schluessel", 247, 4},
    {"KAAB_S_Count_Sonderausst", 248, 4},
    {"KAAB_S_Count_Zusatzausst", 249, 4},
    {"KAAB_S_Query_SonZusausst", 250, 4},
    {"KAAB_S_SonZusausst", 251, 4},
    {"KAAB_S_Summe_Sonderausst", 252, 4},
    {"KAAB_S_Summe_Zusatzausst", 253, 4},
    {"KAAB_S_Summe_Ausst", 254, 4},
    {"KAIB_ZP_LBEW", 255, 4},
    {"KAVE_DATUM_LKUN", 256, 4},
    {"KAIV_KM_LINS", 257, 4},
    {"KAIV_KZ_SERVICE", 258, 4},
    {"KAIV_LEAS_NEHM", 259, 4},
    {"KAIV_LEAS_VERTR", 260, 4},
    {"KAIV_SONDERFEST", 261, 4},
    {"KAIV_REP_KOS_KA", 262, 4},
    {"KAIV_VERSCH_KOS", 263, 4},
    {"KAIV_InHewBeruecksichtigt", 264, 4},
    {"Pruefgutachten_Hew", 265, 4},
    {"Pruefgutachten_Hew_Buchst", 266, 4},
    {"Pruefgutachten_Hvw", 267, 4},
    {"Pruefgutachten_Hvw_Buchst", 268, 4},
    {"INIT_KASV_LISTE", 269, 4},
    {"NAECHSTER_KASV", 270, 4},
    {"KASV_GRP_BENN", 271, 4},
    {"KASV_ZEILE", 272, 4},
    {"KASV_BEMERKUNGEN", 273, 4},
    {"Art_Wertangabe", 274, 4},
    {"Ist_Grundpr_Nicht_Leasing", 275, 4},
    {"Sind_Reparaturkosten_Vorh", 276, 4},
    {"KAFZ_KZ_STEU", 277, 4},
    {"Pruefgutachten_InclMwSt", 278, 4},
    {"KAAB_UT_MA_BES", 279, 4},
    {"KAVE_VK", 280, 4},
    {"KAVE_VK_in_buchst", 281, 4},
    {"KAVE_VK_netto", 282, 4},
    {"KAVE_VK_minus_EK", 283, 4},
    {"Ist_PG_mit_Honorarangaben", 284, 4},
    {"KVHE_FAX", 285, 4},
    {"KAKT_HAENDL_NR", 286, 4},
    {"KAIB_VPART_NR", 287, 4},
    {"KAVE_VK_minus_EK_Steuer", 288, 4},
    {"KAVE_VK_minus_EK_netto", 289, 4},
    {"urkundennummer_2", 290, 4},
    {"KAVE_DATUM_EK_P", 291, 4},
    {"KAVE_DATUM_VK_P", 292, 4},
    {"KXILN", 293, 4},
    {"Ist_GFB_Prognose", 294, 4},
    {"KAVE_VERK", 295, 4},
    {"Hauswaehrung", 296, 4},
    {"KAFZ_KF_GRUND", 297, 4},
    {"IstMitZusatzwaehrung", 298, 4},
    {"Schalte_In_Zusatzwaehrung", 299, 4},
    {"Schalte_In_Wunschwaehrung", 300, 4},
    {"Bilde_Werte_Kalkulation", 301, 4},
    {"Bilde_Werte_Provision", 302, 4},
    {"Bilde_Werte_Zukunftsprognose", 303, 4},
    {"INIT_KAWF_LISTE", 304, 4},
    {"KAVE_DATUM_HER", 305, 4},
    {"NAMEFIRMA", 306, 4},
    {"NAMEFIRMA_VORBES", 307, 4},
    {"NAMEFIRMA_KUNDE", 308, 4},
    {"FIRMA_ODER_NAME", 309, 4},
    {"FIRMA_ODER_NAME_VORBES", 310, 4},
    {"FIRMA_ODER_NAME_KUNDE", 311, 4},
    {"NAME_ODER_FIRMA", 312, 4},
    {"NAME_ODER_FIRMA_VORBES", 313, 4},
    {"NAME_ODER_FIRMA_KUNDE", 314, 4},
    {"VORNAMENAME", 315, 4},
    {"VORNAMENAME_KUNDE", 317, 4},
    {"NAECHSTER_KAWF_WK_V", 318, 4},
    {"NAECHSTER_KAWF_EK_V", 319, 4},
    {"FIRMA", 320, 4},
    {"FIRMA_KUNDE", 322, 4},
    {"POSTLEITZAHL", 323, 4},
    {"POSTLEITZAHL_VORBES", 324, 4},
    {"POSTLEITZAHL_KUNDE", 325, 4},
    {"AKTUELLER_BENUTZER", 326, 4},
    {"KAVE_DATUM_NKUN", 327, 4},
    {"ORT", 328, 4},
    {"ORT_VORBES", 329, 4},
    {"ORT_KUNDE", 330, 4},
    {"STRASSE", 331, 4},
    {"STRASSE_VORBES", 332, 4},
    {"STRASSE_KUNDE", 333, 4},
    {"KAIB_DATUM_BESI", 334, 4},
    {"KAVE_AKTE", 335, 4},
    {"TELEFON_GESCHAEFTLICH", 336, 4},
    {"TELEFON_GESCHAEFTLICH_VORBES", 337, 4},
    {"TELEFON_GESCHAEFTLICH_KUNDE", 338, 4},
    {"TELEFON_PRIVAT", 339, 4},
    {"TELEFON_PRIVAT_VORBES", 340, 4},
    {"TELEFON_PRIVAT_KUNDE", 341, 4},
    {"BildeTextlisteKxiln", 342, 4},
    {"Textliste_Loesche", 343, 4},
    {"IST_FZG_ANGEBRAUCHT", 344, 4},
    {"MwStSatz", 345, 4},
    {"sv_honorar_netto", 346, 4},
    {"sv_honorar_mwst", 347, 4},
    {"sv_honorar", 348, 4},
    {"HONORAR_ZUSCHLAG_SV_NETTO", 349, 4},
    {"HONORAR_ZUSCHLAG_SV_MWST", 350, 4},
    {"HONORAR_ZUSCHLAG_SV", 351, 4},
    {"KVR_E_CODE_UQ", 352, 4},
    {"KVR_E_CODE_UQ_AVS", 353, 4},
    {"KVR_E_CODE_FI", 354, 4},
    {"KVR_E_CODE_FI_AVS", 355, 4},
    {"KVR_E_CODE_UNTERSCHIEDLICH", 356, 4},
    {"ABSCHLAG_KVR_PR", 357, 4},
    {"ABSCHLAG_TATSAECHLICH_PR", 358, 4},
    {"VERKAUFSWERT_MANUELL", 359, 4},
    {"Modus_GFB_Bei_Diffbesteuerung", 360, 4},
    {"QUERY_WIEDERBESCH_ODER_ZEITWERT", 361, 4},
    {"VInner_VAusser_VKomb_Emission", 362, 4},
    {"UMWELTPLAKETTE", 363, 4},
    {"KVR_E_CODE_ZUSATZELEMENT1_AKTIV", 364, 4},
    {"KVR_E_CODE_ZUSATZELEMENT1", 365, 4},
    {"EZL_NACH_01012008", 366, 4},
    {"KVHE_EMAIL", 367, 4},
    {"CD_NR_KURZ", 368, 4},
    {"MONATS_DIFFERENZ_BETRAG", 369, 4},
    {"KM_DIFFERENZ_BETRAG", 370, 4},
    {"MODE_KUNDENPROTOKOLL", 371, 4},
    {"TEXT_HU_AU_BSU", 372, 4},
    {"PGA_NUR_SEITE_1", 373, 4},
    {"IST_ART_TRA", 374, 4},
    {"CO2_EFFIZIENZKLASSE", 375, 4},
    {"LNP_VERBERGEN", 376, 4},
    {"Wert_0", 377, 4},
    {"Wert_1", 378, 4},
    {"Wert_2", 379, 4},
    {"Wert_3", 380, 4},
    {"Wert_4", 381, 4},
    {"Wert_5", 382, 4},
    {"Wert_6", 383, 4},
    {"Wert_7", 384, 4},
    {"Wert_8", 385, 4},
    {"Wert_9", 386, 4},
    {"Wert_10", 387, 4},
    {"Wert_11", 388, 4},
    {"Wert_12", 389, 4},
    {"Wert_13", 390, 4},
    {"Wert_14", 391, 4},
    {"Wert_15", 392, 4},
    {"Wert_16", 393, 4},
    {"Wert_17", 394, 4},
    {"Wert_18", 395, 4},
    {"Wert_19", 396, 4},
    {"Wert_20", 397, 4},
    {"Wert_21", 398, 4},
    {"Wert_22", 399, 4},
    {"Wert_23", 400, 4},
    {"Wert_24", 401, 4},
    {"Wert_25", 402, 4},
    {"Wert_26", 403, 4},
    {"Wert_27", 404, 4},
    {"Wert_28", 405, 4},
    {"Wert_29", 406, 4},
    {"Wert_30", 407, 4},
    {"Wert_31", 408, 4},
    {"Wert_32", 409, 4},
    {"Wert_33", 410, 4},
    {"Wert_34", 411, 4},
    {"Wert_35", 412, 4},
    {"Wert_36", 413, 4},
    {"Wert_37", 414, 4},
};

// The program's decimal sign (the German one without a locale).
char DecimalSign() {
  return cv2_pInternational ? cv2_pInternational->Settings().GetNumDecimalSep() : ',';
}

}  // namespace

void DruckVariablen_SetTemplateSeams(const t_DruckTemplateSeams& seams) { g_seams = seams; }

const std::vector<t_AppVar>& DruckVariablen_Alle() { return kVariablen; }

std::int32_t DruckVariablen_Nummer(std::string_view name) {
  for (const t_AppVar& v : kVariablen) {
    if (name == std::string_view(v.name)) return v.number;
  }
  return -1;
}

c_KX_DruckVariablen::c_KX_DruckVariablen(c_KX_DruckKontext* context) : m_pKontext(context) {
  // The texts of the vehicle-condition grades; in an Austrian installation
  // grade 0 has a text of its own and only grades 0 to 4 exist.
  const bool austria = std::strncmp(cv2_szKdbCountry, "A  ", 3) == 0;
  m_zustandTexte.push_back(ut_ResText(austria ? 4400 : 4461, austria ? 32 : 20));
  for (std::uint16_t grade = 1; grade <= (austria ? 4 : 6); ++grade) {
    m_zustandTexte.push_back(ut_ResText(4461, static_cast<std::uint16_t>(20 + grade)));
  }
}

void c_KX_DruckVariablen::ResetRun() {
  m_bAnhang = false;
  m_sAnhang.clear();
  m_sAnhangTitel.clear();
  m_bAusfuellModus = false;
  m_dMwstBetrag = 0;
}

const t_NdKVRRTab* c_KX_DruckVariablen::First(std::uint16_t head) const {
  return m_pKontext && m_pKontext->pTree ? m_pKontext->pTree->pHeads[head] : nullptr;
}

RC c_KX_DruckVariablen::GetVariable(std::int32_t number, std::string* text) {
  text->clear();
  if (number < 0 || number >= 416 || !m_pKontext || !m_pKontext->pTree) return RC_OK;
  RC rc = RC_OK;
  std::string out;
  (void)(FahrzeugDaten(number, out, &rc) || BewertungsZahlen(number, out, &rc) || PreiseSteuern(number, out, &rc) ||
         DokumentFall(number, out, &rc) || Aufbauten(number, out, &rc) || PruefungReifen(number, out, &rc) ||
         Personen(number, out, &rc) || KalkulationWerte(number, out, &rc) || Ausstattung(number, out, &rc));
  *text = std::move(out);
  return rc;
}

RC c_KX_DruckVariablen::GetVariable(std::string_view name, std::string* text) {
  text->clear();
  const std::int32_t number = DruckVariablen_Nummer(name);
  if (number < 0) return RC_PARAM;
  return GetVariable(number, text);
}

std::string c_KX_DruckVariablen::Placeholder(std::int16_t length) const {
  return m_bAusfuellModus ? std::string(static_cast<std::size_t>(length > 0 ? length : 0), '_') : std::string(" -");
}

std::string c_KX_DruckVariablen::FormatNullable(const std::string& text, std::int16_t ind, std::int16_t length) const {
  return ind == -1 ? Placeholder(length) : text;
}

std::string c_KX_DruckVariablen::FormatNullableZero(const std::string& text, std::int16_t length) const {
  const std::size_t start = text.find_first_not_of(' ');
  const std::string copy = start == std::string::npos ? std::string() : text.substr(start);
  return copy.empty() || copy == "0" ? Placeholder(length) : copy;
}

std::string c_KX_DruckVariablen::FormatDate(const t_DateTime& value, std::int16_t ind, std::int16_t length,
                                            std::int16_t form) {
  if (ind == -1) return Placeholder(length);
  DateTime dt;
  ut_Tb2Sv_DateTime(dt, value);
  const Date date = dt.GetDatePart();
  if (form >= 28) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d", static_cast<int>(date.GetMonth()),
                  static_cast<int>(date.GetYear() % 100));
    return buffer;
  }
  return utc_String(date, static_cast<std::uint16_t>(form), cv2_pInternational).Std();
}

std::string c_KX_DruckVariablen::FormatAmount(double amount, std::int32_t sourceCurrency) const {
  double converted = amount;
  if (Kxg_UmrechnenWaehrung(amount, &converted, sourceCurrency, m_pKontext->nDruckWaehrung) != RC_OK) {
    converted = amount;
  }
  return utc_String(converted, static_cast<std::int8_t>(m_pKontext->nNachkommastellen), cv2_pInternational, true, 0)
      .Std();
}

void c_KX_DruckVariablen::DashZeroCents(std::string& text) {
  const std::string zero = std::string(1, DecimalSign()) + "00";
  const std::size_t at = text.find(zero);
  if (at != std::string::npos) text.replace(at + 1, 2, "--");
}

std::string c_KX_DruckVariablen::FormatSignedAmount(double amount, std::int32_t sourceCurrency,
                                                    std::int16_t signMode, bool manual, bool column) const {
  std::string out;
  if (signMode == 1) {
    out = m_sSpalte;
  } else if (signMode == 3) {
    out = (amount > 0 ? "+" : "-") + m_sSpalte;
  } else if (signMode != 0) {
    out = (amount >= 0 ? "+" : "-") + m_sSpalte;
  }
  if (signMode != 0 && signMode != 1) amount = std::fabs(amount);
  if (manual) out += m_sManuell;
  out += FormatAmount(amount, sourceCurrency);
  DashZeroCents(out);
  if (column) {
    const std::size_t at = m_pKontext->nNachkommastellen > 0 ? out.find(DecimalSign()) : std::string::npos;
    if (at != std::string::npos) {
      out.insert(at + 1, m_sSpalte);
    } else {
      out += m_sSpalte;
    }
  }
  return out;
}

std::string c_KX_DruckVariablen::FormatKm(std::int32_t km) const {
  const t_KVRRKAKT* head = m_pKontext->pTree->pData;
  if (head && std::strcmp(head->KAKT_ERF, "m") == 0) {
    return utc_String(static_cast<double>(km), 0, cv2_pInternational, true, 0).Std();
  }
  std::string out;
  Kxg_FormatiereZahl(out, km, false);
  return out;
}

std::string c_KX_DruckVariablen::FormatTreadDepth(const char* unit, std::int16_t mmInd, std::int16_t mm,
                                                  std::int16_t prInd, std::int16_t pr) {
  if (unit && std::strcmp(unit, "M") == 0) {
    if (mmInd != -1) return utc_String(mm * 0.01, 1, cv2_pInternational, false, 0).Std();
  } else if (prInd != -1) {
    return utc_String(pr * 0.1, 0, cv2_pInternational, false, 0).Std();
  }
  return "--";
}

double c_KX_DruckVariablen::NetFromGross(double gross, double rate) {
  return rate > 0 ? gross / (rate / 100 + 1) : gross;
}

double c_KX_DruckVariablen::TaxFromGross(double gross, double rate) {
  return rate > 0 ? rate / 100 * (gross / (rate / 100 + 1)) : 0;
}

RC c_KX_DruckVariablen::MoveToAppendix(std::string& text) {
  static bool reportedPos = false, reportedHeight = false;
  RC rc = g_seams.getCursorPos ? g_seams.getCursorPos(&m_nCurX, &m_nCurY)
                               : ut_NotWired("TvGetCursorPos", &reportedPos);
  if (rc != RC_OK) return rc;
  rc = g_seams.getTextBlockHeight ? g_seams.getTextBlockHeight(text, &m_nTextHoehe)
                                  : ut_NotWired("TvGetTextBlockHeight", &reportedHeight);
  if (rc != RC_OK) return rc;
  if (m_nTextHoehe > m_nRecY - m_nCurY) {
    if (!m_sAnhang.empty()) m_sAnhang += "\n\n";
    // One resource text at a time: the accessor reuses its buffer.
    m_sAnhang += ut_ResText(4461, 109);
    m_sAnhang += m_sAnhangTitel;
    m_sAnhang += ut_ResText(4461, 108);
    m_sAnhang += "\n" + text;
    m_bAnhang = true;
    text = ut_ResText(4461, 9);
  }
  return RC_OK;
}

RC c_KX_DruckVariablen::RecordCursorPos() {
  static bool reported = false;
  return g_seams.getCursorPos ? g_seams.getCursorPos(&m_nRecX, &m_nRecY) : ut_NotWired("TvGetCursorPos", &reported);
}

void c_KX_DruckVariablen::ComputeValuationFigures() {
  if (m_pKontext->bBewertungBerechnet) return;
  t_KxgBewertungErgebnis result;
  kxg_AzBewertung(m_pKontext->pTree, &result);
  m_dGrundwert = result.dZwischensumme;
  m_dKorrektur = result.dAnpassung;
  m_dHalterAbzug = result.dBesitzerAbzug;
  m_dHaendlerVk = result.dBewertungsergebnis;
  const auto* values = Row<t_KVRRKAFZ>(GZ_KVRRKAFZ);
  const auto* state = Row<t_KVRRKAIB>(GZ_KVRRKAIB);
  double base = m_dHaendlerVk;
  double repair = 0;
  if (values) {
    if (values->KAFZ_VWE_END_LB_ind != -1) base = values->KAFZ_VWE_END_LB;
    if (state && std::strcmp(state->KAIB_KZ_INST_HS, "J") == 0) {
      repair = values->KAFZ_PR_INS_WE / 100 * values->KAFZ_INS_WE_S;
    }
  }
  // The calculator fills the target stock days into the valuation row it is
  // given; it gets a scratch root whose valuation row is a copy, so that the
  // printed case stays as it was.
  double margin = 0;
  {
    t_NdKVRRKAKT scratch = *m_pKontext->pTree;
    t_KVRRKAFZ row{};
    t_NdKVRRTab node{};
    if (values) {
      row = *values;
      node.pData = &row;
      scratch.pHeads[GZ_KVRRKAFZ] = &node;
    }
    c_CalcWbf calc(&scratch);
    calc.GetHandelsspanne(base, &margin, true, repair);
  }
  m_dHandelsspanne = Kxg_RundeBetragAktWaehrung(std::fabs(margin - repair), 1);
  m_pKontext->bBewertungBerechnet = true;
}

std::int32_t c_KX_DruckVariablen::ZaehleAchsen() const {
  std::int32_t count = 0;
  for (const t_NdKVRRTab* n = First(GZ_KVRRKARE); n; n = n->pNext) {
    const auto* tyre = gz_Row<t_KVRRKARE>(n);
    if (tyre && tyre->KARE_LNR_ACHSE < 50 && tyre->KARE_LNR_ACHSE != 99) ++count;
  }
  return count;
}

const void* c_KX_DruckVariablen::FirstData(std::uint16_t head) const { return First(head)->pData; }
