#include "residual/nvx_restwert.h"

#include <cstring>

#include "residual/cv2db_ta.h"
#include "residual/nvx_exception.h"
#include "residual/nvx_kfz.h"
#include "residual/nvx_kmdifferenz.h"
#include "residual/nvx_log.h"
#include "residual/nvx_matrix.h"
#include "residual/nvx_round.h"
#include "residual/nvx_status.h"
#include "residual/nvx_wbf.h"

namespace nvx {

namespace {

constexpr int kVorgabeAnzahl = 67;  // default mileages for 6 to 72 months

std::string Text(const char* field, std::size_t size) {
  std::string s(field, strnlen(field, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

double Nullable(double value, std::int16_t ind) { return ind == -1 ? 0.0 : value; }

}  // namespace

// ---------------------------------------------------------------------------
// One forecast row

void CRestWertPrognose::SetzeKilometer(CNvxMatrix& matrix, int months, int column) const {
  const double total = Runde(months * (status_->GetLl(row_) / 12.0), 0);
  // A total beyond the 32-bit field is held at its largest value.
  matrix.Zelle(row_, column).SetKm(total >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(total));
}

double CRestWertPrognose::BerechneSonderausstattung(int months, double* neupreise, double pct) {
  const CSonderAusstattungListe& liste = kfz_->Sonderausstattung();
  if (liste.Anzahl() < 1) return 0;
  const int mode = status_->GetSaModus();
  const double d = kfz_->Rabatt();
  double s = 0, r = 0, c = 0;
  for (int i = 0; i < liste.Anzahl(); ++i) {
    const CSonderAusstattung* item = liste.Item(i);
    if (!item) continue;
    double np = item->Brutto().dm;
    s += np;
    char letter = mode == 3 ? 'T' : mode == 4 ? item->GetAbwertungsKz() : 'R';
    if (letter == 'R') {
      r += np / 100 * pct;
      continue;
    }
    if (letter == 'T' || letter == ' ' || letter == '\0') letter = '2';
    if (item->Art() != 'Z') np *= 1 - d;
    if (letter < '0' || letter > '9') letter = '2';
    if (const CSaStuetzStellenKurve* kurve = GetSaKurve(letter)) c += np / 100 * kurve->Wert(months);
  }
  *neupreise = s;
  return r + c;
}

int CRestWertPrognose::BerechneRestwert(CNvxMatrix* matrix, const CRmbhs* rmbhs, double vat, int column,
                                        bool valid) {
  if (!matrix || !rmbhs) return 0;
  const int months = status_->GetLz(column);
  CNvxErgebnis& cell = matrix->Zelle(row_, column);
  cell.fuellzeichen = valid ? ' ' : '*';
  const double p = kfz_->GetListenpreisDm();
  double l = p;
  double pct = GetKurve() ? GetKurve()->Wert(months) : 0;
  SetzeKilometer(*matrix, months, column);
  pct *= c_KmKorrekturErweitert::Instance().Faktor(cell.km);
  double v = p / 100 * pct;
  if (kfz_->Fahrzeugart() == 6) {
    const double g = 1 + vat / 100;
    v *= g;
    l *= g;
  }
  double s = 0;
  const double t = BerechneSonderausstattung(months, &s, pct);
  l += s;
  v += t;
  // The margin of this value; a margin left in the cell by an earlier
  // computation never reduces a new value.
  double m = 0;
  try {
    m = rmbhs->CalcWithVKInDm(v, kfz_->SpannenSchluessel());
  } catch (const CNvxException&) {
    CNvxLog::Write("%s", "CRestWert::ErmittleHandelsSpanne: Handelsspanne konnte nicht ermittelt werden!");
    m = 0;
  }
  matrix->SetSpanneDm(m > 0 ? m : 0, row_, column);
  if (status_->GetPreisBasis() == 2) v -= cell.spanneDm;
  if (status_->GetMwstModus() == 2) {
    const double g = 1 + vat / 100;
    v /= g;
    l /= g;
  }
  matrix->SetWertDm(v, row_, column);
  cell.prozent = l > 0 ? Runde(100 / l * v, 1) : 0;
  SetzeKilometer(*matrix, months, column);
  return 1;
}

CRestWertFunktionPrognose::CRestWertFunktionPrognose(const CNvxStatus* status, const CKfz* kfz, int row,
                                                     const CRestWertKoeffizienten& k,
                                                     const CMapSOAStuetzstellenListe& tabellen)
    : CRestWertPrognose(row, kfz, status) {
  kurve_ = std::make_unique<CKfzFunktionKurve>(k);
  ++SpeicherKontrollZaehler;
  LogCounter("CKfzFunktionKurve angelegt");
  saKurven_ = std::make_unique<CMapSaStuetzStellenKurven>(tabellen);
  ++SpeicherKontrollZaehler;
  LogCounter("CMapSaStuetzStellenKurven angelegt");
}

CRestWertFunktionPrognose::~CRestWertFunktionPrognose() {
  CNvxLog::Write("%s", "Destruktor CRestWertFunktionPrognose - entering");
  if (kurve_) --SpeicherKontrollZaehler;
  if (saKurven_) --SpeicherKontrollZaehler;
  CNvxLog::Write("%s", "Destruktor CRestWertFunktionPrognose - leaving");
}

const CSaStuetzStellenKurve* CRestWertFunktionPrognose::GetSaKurve(char letter) const {
  if (!saKurven_) return nullptr;
  if (letter >= '0' && letter <= '9') return saKurven_->FindeKurve(std::string("T") + letter);
  if (letter == 'T') return saKurven_->FindeKurve("T");
  return nullptr;
}

// ---------------------------------------------------------------------------
// The engine

CRestWert::CRestWert(CKfz* kfz, CNvxStatus* status, double vat, CNvxMatrix* matrix, const std::string& euroKz,
                     const std::string& cdDatum, CRmbhs* rmbhs)
    : kfz_(kfz), status_(status), prognosen_(10), vat_(vat), matrix_(matrix), euroKz_(euroKz), cdDatum_(cdDatum),
      rmbhs_(rmbhs) {
  if (!kfz_ || !status_ || !matrix_ || !rmbhs_) {
    CNvxLog::Write("%s", "Konstruktor CRestWert: Fehler bei Setzen von NvxStatus ");
    throw CNvxException("Konstruktor CRestWert: Fehler bei Setzen von NvxStatus ", 50);
  }
  if (!InitVals()) {
    CNvxLog::Write("%s", "Konstruktor CRestWert: Fehler bei Initialisieren");
    throw CNvxException("Konstruktion CRestWert:init_vals", 55);
  }
}

CRestWert::~CRestWert() {
  for (auto& p : prognosen_)
    if (p) --SpeicherKontrollZaehler;
}

bool CRestWert::InitVals() {
  const std::int32_t session = nvx_Session();
  std::int32_t ta = -1;
  // The valuation base of the vehicle.
  (void)sql_KVRRMDUB_Init(&mdub_);
  mdub_.MDUB_FZA_MA = static_cast<std::int8_t>(kfz_->Fahrzeugart());
  mdub_.MDUB_HST = static_cast<std::int16_t>(kfz_->Hersteller());
  mdub_.MDUB_HT_MA = static_cast<std::int16_t>(kfz_->Haupttyp());
  mdub_.MDUB_UT_REF_TX = static_cast<std::int16_t>(kfz_->Untertyp());
  mdub_.MDUB_BJ = static_cast<std::int16_t>(kfz_->BaujahrGespeichert());
  if (nvx_TaStart(&ta, 1) == 0) {
    mdubLoaded_ = sql_KVRRMDUB_Read(session, &mdub_) == RC_OK;
    (void)nvx_TaAbort(ta);
  }
  if (!mdubLoaded_) return false;
  const std::string tokl = Text(mdub_.MDUB_TOKL, sizeof mdub_.MDUB_TOKL);
  kfz_->SetWertfaktorKlasse(tokl);
  kfz_->SetSpannenSchluessel(mdub_.MDUB_STZ_ind == -1 ? "" : Text(mdub_.MDUB_STZ, sizeof mdub_.MDUB_STZ));
  (void)rmbhs_->Lade(kfz_->Fahrzeugart(), tokl, euroKz_);

  const std::string kwk = Text(mdub_.MDUB_KWK, sizeof mdub_.MDUB_KWK);
  const std::string kmdst = Text(mdub_.MDUB_KMDST, sizeof mdub_.MDUB_KMDST);
  if (!CKorrekturwertListe::Instance().Load(kwk, "G")) return false;
  if (!CKvrKmDifferenz::Instance().Load(kmdst)) return false;

  // The sub type: curve coefficients and the extended mileage correction.
  c_KmKorrekturErweitert::Instance().Reset();
  (void)sql_KVRRMSUT_Init(&msut_);
  msut_.MSUT_FZA_MA = static_cast<std::int8_t>(kfz_->Fahrzeugart());
  msut_.MSUT_HST = static_cast<std::int16_t>(kfz_->Hersteller());
  msut_.MSUT_HT_MA = static_cast<std::int16_t>(kfz_->Haupttyp());
  msut_.MSUT_UT_REF_TX = static_cast<std::int16_t>(kfz_->Untertyp());
  if (nvx_TaStart(&ta, 1) == 0) {
    msutLoaded_ = sql_KVRRMSUT_Read(session, &msut_) == RC_OK;
    (void)nvx_TaAbort(ta);
  }
  if (!msutLoaded_) return false;
  c_KmKorrekturErweitert::Instance().Setze(msut_.MSUT_ABW_Z_1, msut_.MSUT_ABW_Z_1_ind, msut_.MSUT_ABW_Z_1_KM,
                                           msut_.MSUT_ABW_Z_1_KM_ind, msut_.MSUT_ABW_Z_2,
                                           msut_.MSUT_ABW_Z_2_ind);
  return CKvrVorgabeStuetzstellenListe::Instance().Load(kmdst, kVorgabeAnzahl) == 1;
}

int CRestWert::Ermittle() {
  switch (status_->GetRunMode()) {
    case 1:
    case 3:
      (void)ProcessBatchRequest();
      return 0;
    case 2:
      switch (status_->GetInputKind()) {
        case 2: return ProcessLzRequest(2);
        case 3: return ProcessLlRequest(3);
        case 4: return ProcessOptRequest();
        default: return 0;
      }
    default:
      return 0;
  }
}

int CRestWert::ProcessBatchRequest() {
  if (status_->GetAenderung() != 2) return 0;
  for (int row = 0; row < 10; ++row) {
    if (status_->GetLl(row) <= 0) continue;
    status_->SetAktLlIndex(row);
    AktualisierePrognose();
  }
  return DoPrognoseOpt();
}

int CRestWert::ProcessLlRequest(int kind) {
  if (kind != 3) return 0;
  switch (status_->GetAenderung()) {
    case 2:
      AktualisierePrognose();
      return DoPrognoseLl();
    case 3:
      LoescheLl();
      AktualisierePrognose();
      return DoPrognoseLl();
    case 4:
      LoescheLl();
      return 1;
    default:
      return 0;
  }
}

int CRestWert::ProcessLzRequest(int kind) {
  if (kind != 2) return 0;
  switch (status_->GetAenderung()) {
    case 2:
    case 3:
      return DoPrognoseLz();
    case 4:
      return LoescheLz();
    default:
      return 0;
  }
}

int CRestWert::ProcessOptRequest() {
  for (int row = 0; row < 10; ++row) {
    if (status_->GetLl(row) <= 0) continue;
    status_->SetAktLlIndex(row);
    AktualisierePrognose();
  }
  return DoPrognoseOpt();
}

bool CRestWert::AktualisierePrognose() {
  const int row = status_->GetAktLlIndex();
  if (row < 0 || row >= 10) return false;
  std::unique_ptr<CRestWertPrognose> neu = ErstellePrognose();
  if (prognosen_[row]) {
    prognosen_[row].reset();
    --SpeicherKontrollZaehler;
    LogCounter("Restwertprognose gel\xF6scht");
  }
  prognosen_[row] = std::move(neu);
  return prognosen_[row] != nullptr;
}

int CRestWert::DoPrognoseLl() {
  int result = 0;
  for (int column = 0; column < 10; ++column) {
    if (status_->GetLz(column) == 0) continue;
    status_->SetAktLzIndex(column);
    result = BerechneZelle(status_->GetAktLlIndex(), column);
  }
  return result;
}

int CRestWert::DoPrognoseLz() {
  int result = 0;
  const int column = status_->GetAktLzIndex();
  for (int row = 0; row < 10; ++row)
    if (status_->GetLl(row) > 0 && status_->GetLz(column) > 0) result = BerechneZelle(row, column);
  return result;
}

int CRestWert::DoPrognoseOpt() {
  int result = 0;
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 10; ++column)
      if (status_->GetLl(row) > 0 && status_->GetLz(column) > 0) result = BerechneZelle(row, column);
  return result;
}

int CRestWert::BerechneZelle(int row, int column) {
  const int months = status_->GetLz(column);
  const int annual = status_->GetLl(row);
  const double vorgabe = BerechneKvrVorgabeLl(months, column);
  if (row < 0 || row >= 10) return 0;
  if (vorgabe < 0) {
    // A duration without a default mileage has no forecast.
    matrix_->Zelle(row, column).Loesche();
    return 0;
  }
  const bool valid = IsLzValid(annual, months, vorgabe);
  CRestWertPrognose* p = prognosen_[row].get();
  if (!p || p->Row() != row) return 0;
  return p->BerechneRestwert(matrix_, rmbhs_, vat_, column, valid);
}

int CRestWert::LoeschePrognose(int row) {
  if (row < 0 || row >= 10 || !prognosen_[row] || prognosen_[row]->Row() != row) return 0;
  prognosen_[row].reset();
  --SpeicherKontrollZaehler;
  return 1;
}

int CRestWert::LoescheLl() {
  if (!LoeschePrognose(status_->GetAktLlIndex())) return 0;
  LoescheMatrixRow(status_->GetAktLlIndex());
  return 1;
}

int CRestWert::LoescheLz() {
  LoescheMatrixCol(status_->GetAktLzIndex());
  return 1;
}

void CRestWert::LoescheMatrixRow(int row) { matrix_->LoescheZeile(row); }
void CRestWert::LoescheMatrixCol(int column) { matrix_->LoescheSpalte(column); }

double CRestWert::GetDm(int row, int column) const { return matrix_->Zelle(row, column).dm; }
double CRestWert::GetEuro(int row, int column) const { return matrix_->Zelle(row, column).euro; }
double CRestWert::GetProzent(int row, int column) const { return matrix_->Zelle(row, column).prozent; }
int CRestWert::GetKm(int row, int column) const { return matrix_->Zelle(row, column).km; }
int CRestWert::GetTkm(int row, int column) const { return matrix_->Zelle(row, column).tkm; }
char CRestWert::GetFuellzeichen(int row, int column) const { return matrix_->Zelle(row, column).fuellzeichen; }
double CRestWert::GetKvrKm(int column) const { return matrix_->Spalte(column).Km(); }
double CRestWert::GetKvrTkm(int column) const { return matrix_->Spalte(column).Tkm(); }

int CRestWert::GetKvrVorgabeKilometer(int position) const {
  const auto& list = CKvrVorgabeStuetzstellenListe::Instance();
  if (position < 0 || position >= list.Anzahl()) return -1;
  return list.Punkt(position).wert;
}

int CRestWert::GetMaxKvrKm() const {
  const auto& list = CKvrVorgabeStuetzstellenListe::Instance();
  int m = -1;
  for (int i = 0; i < list.Anzahl(); ++i) m = std::max(m, list.Punkt(i).wert);
  return m;
}

double CRestWert::BerechneKvrVorgabeLl(int months, int column) {
  const int entry = GetKvrVorgabeKilometer(months - 6);
  const double vorgabe = entry < 0 ? -1.0 : entry * 1000.0;
  if (column >= 0 && column < 10) matrix_->Spalte(column).SetVorgabeLl(vorgabe < 0 ? 0 : vorgabe);
  return vorgabe;
}

bool CRestWert::IsLzValid(int annual, int months, double vorgabe) const {
  if (vorgabe < 0) return false;
  const double limit = CKvrKmDifferenz::Instance().GroessteKmDifferenz() + vorgabe;
  const double total = annual * (months / 12.0);
  return limit >= total;
}

std::string CRestWert::BuildPrintHeader() const {
  const char* dm = "Prognostizierte Restwerte vom akt. LNP in DM";
  const char* eur = "Prognostizierte Restwerte vom akt. LNP in EUR";
  std::string first;
  switch (status_->GetAnzeige()) {
    case 2: first = dm; break;
    case 3: first = eur; break;
    case 4: first = "Prognostizierte Restwerte vom akt. LNP in %"; break;
    case 5:
    case 6: first = status_->GetWaehrung() == 2 ? dm : status_->GetWaehrung() == 3 ? eur : ""; break;
    default: break;
  }
  std::string second;
  if (status_->GetPreisBasis() == 2) second += "(H\xE4ndlereinkauf ";
  if (status_->GetPreisBasis() == 3) second += "(H\xE4ndlerverkauf ";
  if (status_->GetMwstModus() == 2) second += "ohne USt. ";
  if (status_->GetMwstModus() == 3) second += "mit USt. ";
  if (status_->GetKurve() == 2) second += "- Werte: Min)";
  if (status_->GetKurve() == 3) second += "- Werte: KVR)";
  if (status_->GetKurve() == 4) second += "- Werte: Max)";
  return first + "\n" + second;
}

// ---------------------------------------------------------------------------
// The function model

CRestWertFunktion::CRestWertFunktion(CKfz* kfz, CNvxStatus* status, double vat, CNvxMatrix* matrix,
                                     const std::string& euroKz, const std::string& cdDatum, CRmbhs* rmbhs)
    : CRestWert(kfz, status, vat, matrix, euroKz, cdDatum, rmbhs) {
  tabellen_.Load(kfz->Fahrzeugart());
}

std::unique_ptr<CRestWertPrognose> CRestWertFunktion::ErstellePrognose() {
  const double p = kfz_->GetListenpreisDm();
  // Without a list price the curve has no base: the row gets no forecast
  // and its cells stay empty.
  if (!(p > 0)) return nullptr;
  const double a = msutLoaded_ ? EuroInDm(Nullable(msut_.MSUT_RW_KOEFF_A, msut_.MSUT_RW_KOEFF_A_ind)) : 0;
  const double b = msutLoaded_ ? Nullable(msut_.MSUT_RW_KOEFF_B, msut_.MSUT_RW_KOEFF_B_ind) : 0;
  const double baseA = a / p * 100;
  CRWKoeffizientenFactory factory(baseA, b, baseA, 0);
  ++SpeicherKontrollZaehler;
  LogCounter("CRWKoeffizientenFactory angelegt");
  const char* letter = "A";
  switch (status_->GetKurve()) {
    case 2: letter = "B"; break;
    case 4: letter = "C"; break;
    default: break;
  }
  std::unique_ptr<CRestWertPrognose> prognose;
  CRestWertKoeffizienten k;
  if (factory.Get(letter, &k)) {
    k.jahresLl = status_->GetAktLl();
    prognose = std::make_unique<CRestWertFunktionPrognose>(status_, kfz_, status_->GetAktLlIndex(), k, tabellen_);
    ++SpeicherKontrollZaehler;
    LogCounter("Restwertprognose angelegt");
  }
  --SpeicherKontrollZaehler;
  LogCounter("CRWKoeffizientenFactory geloescht");
  return prognose;
}

}  // namespace nvx
